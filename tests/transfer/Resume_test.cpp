// The band's summary: sizes in French units, the selection's text, and the sizes of the
// rows' files measured once from their folder.

#include "transfer/words/Resume.h"
#include "transfer/disks/Espace.h"
#include "transfer/disks/Chemins.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the words and numbers of the band that sums up a selection. TexteTaille writes one size,
// TexteResume joins the count, the total and the target's room, and FaireLigneResume puts the news
// of a transfer before that and decides on the warning sign. The numbers come from the other half:
// TaillesLignes weighs the rows' files in their folder, while EspaceLibre and MesurerPlace ask the
// disk for its room. The text tests use made-up figures, and the measuring tests work on real
// files in a temporary folder.
struct CasTaille {
    unsigned long long octets;
    const char* texte;
};

TEST(Resume, SizesReadInFrenchUnitsWithADecimalComma) {
    constexpr unsigned long long Ko = 1024, Mo = Ko * 1024, Go = Mo * 1024;
    // Ko are rounded to a whole number: 300 bytes over 412 Ko are dropped, 600 make it 413. Mo and
    // Go keep one decimal while small and lose it by 250. The unit is chosen after rounding, so
    // one byte less than a Mo reads "1,0 Mo" and not "1 024 Ko". Zero takes the singular, as
    // French has it.
    for (const CasTaille& c : {CasTaille{0, "0 octet"},
                               CasTaille{1, "1 octet"},
                               CasTaille{2, "2 octets"},
                               CasTaille{1023, "1 023 octets"},
                               CasTaille{Ko, "1 Ko"},
                               CasTaille{412 * Ko + 300, "412 Ko"},
                               CasTaille{412 * Ko + 600, "413 Ko"},
                               CasTaille{Mo - Ko, "1 023 Ko"},
                               CasTaille{Mo - 1, "1,0 Mo"},
                               CasTaille{1457664, "1,4 Mo"}, // an empty 1.44 MB floppy
                               CasTaille{Mo + Mo / 10, "1,1 Mo"},
                               CasTaille{99 * Mo + Mo * 9 / 10, "99,9 Mo"},
                               CasTaille{250 * Mo, "250 Mo"},
                               CasTaille{Go - 1, "1,0 Go"},
                               CasTaille{5 * Go / 2, "2,5 Go"},
                               CasTaille{1234 * Go, "1 234 Go"}})
        EXPECT_EQ(TexteTaille(c.octets), c.texte) << c.octets;
}

struct CasResume {
    std::size_t nombre;
    unsigned long long octets;
    // Empty means that there is no disk to ask, which is not the same as 0, a disk that is full.
    std::optional<unsigned long long> libres;
    const char* texte;
    // How many of the first chosen faxes fit. It is counted elsewhere and handed over, because the
    // text cannot work it out from the two sizes.
    std::size_t tiennent = 0;
};

TEST(Resume, TextCountsTheSelectionAndTellsTheFloppysRoom) {
    // The last case has exactly as many bytes as the room and gets no warning: the total alone
    // does not make the text say that the selection is too large.
    for (const CasResume& c :
         {CasResume{0, 0, 1457664, "Aucun fax sélectionné ; 1,4 Mo libres sur la disquette A"},
          CasResume{1, 12 * 1024, 1457664, "1 fax sélectionné, 12 Ko ; 1,4 Mo libres sur la disquette A"},
          CasResume{3, 412 * 1024, 1153434, "3 fax sélectionnés, 412 Ko ; 1,1 Mo libres sur la disquette A"},
          CasResume{3, 412 * 1024, std::nullopt, "3 fax sélectionnés, 412 Ko ; pas de disquette dans le lecteur A"},
          CasResume{0, 0, std::nullopt, "Aucun fax sélectionné ; pas de disquette dans le lecteur A"},
          CasResume{2, 0, 0, "2 fax sélectionnés, 0 octet ; 0 octet libre sur la disquette A"},
          CasResume{3, 1457664, 1457664, "3 fax sélectionnés, 1,4 Mo ; 1,4 Mo libres sur la disquette A"}})
        EXPECT_EQ(TexteResume(c.nombre, c.octets, c.libres), c.texte);
}

// A selection of which fewer fit than are chosen is told before anything is sent, with how
// many of the first ones would (counted by Contenance, the transfer's rule).
TEST(Resume, ASelectionLargerThanTheRoomSaysSoAndHowManyFit) {
    // The warning depends on fewer faxes fitting than are chosen, not on the bytes: 1 000 Ko is
    // less than 1,4 Mo and is still too much when only 2 of 3 fit. The ending follows that number,
    // none, one or several, and is left out for a single fax, where it would add nothing. The ull
    // in 50ull matters, as 51,200,000,000 does not fit in an int.
    for (const CasResume& c :
         {CasResume{33, 1001ull * 1024 * 1024, 1457664,
                    "33 fax sélectionnés, 1 001 Mo : trop pour les 1,4 Mo libres sur la disquette A, seuls les 2 "
                    "premiers y tiendront", 2},
          CasResume{2, 3 * 1024 * 1024, 1457664,
                    "2 fax sélectionnés, 3,0 Mo : trop pour les 1,4 Mo libres sur la disquette A, seul le premier y "
                    "tiendra", 1},
          CasResume{2, 3 * 1024 * 1024, 1457664,
                    "2 fax sélectionnés, 3,0 Mo : trop pour les 1,4 Mo libres sur la disquette A, aucun n'y tiendra", 0},
          CasResume{1, 3 * 1024 * 1024, 1457664, "1 fax sélectionné, 3,0 Mo : trop pour les 1,4 Mo libres sur la disquette A"},
          CasResume{1000000, 50ull * 1024 * 1000000, 1000,
                    "1 000 000 fax sélectionnés, 47,7 Go : trop pour les 1 000 octets libres sur la disquette A, aucun "
                    "n'y tiendra"},
          CasResume{3, 10, 0, "3 fax sélectionnés, 10 octets : trop pour 0 octet libre sur la disquette A, aucun n'y tiendra"},
          // Fewer bytes than the room, but whole clusters and the journal's growth leave one out.
          CasResume{3, 1000 * 1024, 1457664,
                    "3 fax sélectionnés, 1 000 Ko : trop pour les 1,4 Mo libres sur la disquette A, seuls les 2 "
                    "premiers y tiendront", 2}})
        EXPECT_EQ(TexteResume(c.nombre, c.octets, c.libres, "A:\\", c.tiennent), c.texte);
    EXPECT_EQ(TexteResume(3, 1457664, 1457664, "A:\\", 3), "3 fax sélectionnés, 1,4 Mo ; 1,4 Mo libres sur la disquette A")
        << "all fit: the room is told";
    // None fit here, but with no disk the missing disk is told instead of a lack of room.
    EXPECT_EQ(TexteResume(3, 5, std::nullopt, "A:\\", 0), "3 fax sélectionnés, 5 octets ; pas de disquette dans le lecteur A")
        << "no disk: said otherwise";
}

// The band's whole line and its warning sign: what a transfer did, a protected disk and the
// faxes left to send go before the count, each part after a ";" in lower case; the sign warns
// of what is chosen now only.
TEST(Resume, TheBandsLineJoinsItsPartsAndWarnsOfWhatIsChosenNow) {
    // Each fax counts for exactly 1 Mo, so the number chosen can be read straight off the expected
    // sizes: 3 faxes give "3,0 Mo".
    const auto etat = [](std::size_t nombre, std::optional<unsigned long long> libres, std::size_t tiennent) {
        EtatResume e;
        e.charge = true;
        e.nombre = nombre;
        e.octets = nombre * 1024ull * 1024;
        e.libres = libres;
        e.tiennent = tiennent;
        return e;
    };
    const unsigned long long deuxMo = 2 * 1024 * 1024;
    struct Cas {
        const char* quoi;
        EtatResume etat;
        const char* texte;
        bool alerte;
    };
    // Both a protected disk and a selection that does not fit are set, to show that before a
    // direction is chosen neither reaches the line or the sign.
    EtatResume avant = etat(3, deuxMo, 1);
    avant.charge = false;
    avant.protection = "La disquette A est protégée en écriture";
    EtatResume fait = etat(0, deuxMo, 0);
    fait.fait = "3 fax copiés sur la disquette A à 10:42";
    // What is left to send takes the place of the count and the room, so the line does not say
    // "trop pour" although only 2 of 3 fit.
    EtatResume reprise = etat(3, deuxMo, 2);
    reprise.fait = "2 fax copiés sur la disquette A à 10:42";
    reprise.reprise = "3 fax restent choisis : changez de disquette puis appuyez sur Copier";
    // Both faxes fit, so the warning can only come from the protection.
    EtatResume protegee = etat(2, deuxMo, 2);
    protegee.protection = "La disquette A est protégée en écriture";
    // The first part keeps its capital and those after a semicolon lose theirs: "Aucun fax"
    // becomes "aucun fax" once a finished transfer comes before it. An unknown room raises no sign
    // even with a fitting count of 0, since nothing is known to be too large.
    const Cas cas[] = {
        {"no direction yet", avant, "Choisissez Exporter (Ctrl+E) ou Importer (Ctrl+I).", false},
        {"all fit", etat(2, deuxMo, 2), "2 fax sélectionnés, 2,0 Mo ; 2,0 Mo libres sur la disquette A", false},
        {"fewer fit", etat(3, deuxMo, 2),
         "3 fax sélectionnés, 3,0 Mo : trop pour les 2,0 Mo libres sur la disquette A, seuls les 2 premiers y tiendront",
         true},
        {"room unknown", etat(3, std::nullopt, 0), "3 fax sélectionnés, 3,0 Mo ; pas de disquette dans le lecteur A",
         false},
        {"after a transfer", fait,
         "3 fax copiés sur la disquette A à 10:42 ; aucun fax sélectionné ; 2,0 Mo libres sur la disquette A", false},
        {"faxes left", reprise,
         "2 fax copiés sur la disquette A à 10:42 ; 3 fax restent choisis : changez de disquette puis appuyez sur "
         "Copier",
         true},
        {"protected", protegee,
         "La disquette A est protégée en écriture ; 2 fax sélectionnés, 2,0 Mo ; 2,0 Mo libres sur la disquette A",
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const LigneResume ligne = FaireLigneResume(c.etat);
        EXPECT_EQ(ligne.texte, c.texte);
        EXPECT_EQ(ligne.alerte, c.alerte);
    }
}

// The disk side and the fax side are named in words, never by a drive's colon.
TEST(Resume, TheTargetIsNamedByItsKind) {
    // The largest count there is, so no selection can exceed what fits and only the naming of the
    // target is tested.
    constexpr std::size_t Tous = std::numeric_limits<std::size_t>::max();
    // The fourth argument is the target folder and the last one the removable disk. When they
    // agree, a missing room means an empty drive. The 2 000 bytes are 1,95 Ko, hence "2 Ko".
    EXPECT_EQ(TexteResume(1, 10, 2000, "E:\\", Tous, "E:\\"), "1 fax sélectionné, 10 octets ; 2 Ko libres sur le disque E");
    EXPECT_EQ(TexteResume(1, 10, std::nullopt, "E:\\", Tous, "E:\\"),
              "1 fax sélectionné, 10 octets ; pas de disque dans le lecteur E");
    EXPECT_EQ(TexteResume(1, 10, 2000, "C:\\TELVIO\\Recus\\", Tous, "E:\\"),
              "1 fax sélectionné, 10 octets ; 2 Ko libres sur le disque C");
    // The target is now the fax program's folder on C, not the disk side, so a missing room is
    // told as a disk that does not answer rather than as a drive with nothing in it.
    EXPECT_EQ(TexteResume(1, 10, std::nullopt, "C:\\TELVIO\\Recus\\", Tous, "E:\\"),
              "1 fax sélectionné, 10 octets ; le disque C ne répond pas");
}

// The row is made from a full record, as in a real list, with the fields not set here left at
// their defaults.
LigneFax Ligne(const std::string& fichier) {
    ChampsFiche champs;
    champs.fichier = fichier;
    champs.taille = 999999; // the record's own count, which the summary must not use
    return LigneFax(FaireFiche(champs));
}

TEST(Resume, RowsWeighTheirFilesOnDiskWhateverTheCaseOfTheName) {
    DossierTemporaire dossier;
    EcrireOctets(dossier.Chemin() + "FAX00001.DAT", std::string(1500, 'a'));
    EcrireOctets(dossier.Chemin() + "fax00002.dat", std::string(70, 'b'));
    EcrireOctets(dossier.Chemin() + "été.tif", std::string(30, 'c')); // accented capitals are one file too
    CreateDirectoryA((dossier.Chemin() + "FAX00004.DAT").c_str(), nullptr); // a folder is no file
    // FAX00003 has no file and FAX00004 is a folder, so both weigh 0. FAX00001 is listed twice and
    // counts twice, which gives 1500 + 70 + 1500 + 30 = 3100.
    const std::vector<LigneFax> lignes{Ligne("FAX00001.DAT"), Ligne("FAX00002.DAT"), Ligne("FAX00003.DAT"),
                                       Ligne("FAX00004.DAT"), Ligne("FAX00001.DAT"), Ligne("ÉTÉ.TIF")};

    TaillesLignes tailles;
    tailles.Mesurer(lignes, dossier.Chemin());
    // Asserted so that the sizes are not compared one by one when there are not as many as there
    // are rows.
    ASSERT_EQ(tailles.Nombre(), 6u);
    const std::vector<unsigned long long> attendues{1500, 70, 0, 0, 1500, 30};
    for (std::size_t i = 0; i < attendues.size(); ++i)
        EXPECT_EQ(tailles.Taille(i), attendues[i]) << lignes[i].FichierAffiche();
    EXPECT_EQ(tailles.Total(), 3100u);
    EXPECT_EQ(tailles.Taille(6), 0u) << "past the rows";

    // The same object is measured again: the new weights replace the old ones, and each row keeps
    // its place with a weight of 0.
    tailles.Mesurer(lignes, dossier.Chemin() + "absent\\");
    EXPECT_EQ(tailles.Total(), 0u) << "a missing folder weighs nothing";
    EXPECT_EQ(tailles.Nombre(), 6u);
}

// Rows inserted into a measured list weigh what a measure of the whole list gives them, a
// few new files looked up one by one, many through the folder's listing.
TEST(Resume, InsertedRowsWeighWhatAWholeMeasureGivesThem) {
    DossierTemporaire dossier;
    EcrireOctets(dossier.Chemin() + "FAX00001.DAT", std::string(1500, 'a'));
    EcrireOctets(dossier.Chemin() + "fax00002.dat", std::string(70, 'b'));
    CreateDirectoryA((dossier.Chemin() + "FAX00004.DAT").c_str(), nullptr);
    std::vector<std::string> beaucoup; // past the count looked up one by one, in small letters
    // Each file is as many bytes long as its number, so a weight given to the wrong row shows up.
    // The names are in capitals on disk and in small letters in the rows, so the lookup must
    // ignore case here too.
    for (int i = 0; i < 300; ++i) {
        std::string nom = dossier.Chemin();
        nom += std::to_string(i);
        nom += "N.TIF";
        EcrireOctets(nom, std::string(static_cast<std::size_t>(i), 'n'));
        std::string petit = std::to_string(i);
        petit += "n.tif";
        beaucoup.push_back(petit);
    }
    beaucoup.push_back("FAX00002.DAT");

    struct Cas {
        const char* quoi;
        std::vector<std::string> nouveaux;
        // Each position is the row's index in the finished list. With {0, 2, 5} the three rows
        // grow to six, and the last new one lands at the end. Ascending order is what makes this
        // hold: a later insertion never moves an earlier one.
        std::vector<std::size_t> positions; // where they go among 3 rows, ascending
    };
    const Cas cas[] = {
        {"une en tête", {"FAX00002.DAT"}, {0}},
        {"une à la fin", {"FAX00001.DAT"}, {3}},
        {"absentes, un dossier, un chemin", {"FAX00003.DAT", "FAX00004.DAT", "..\\FAX00001.DAT"}, {0, 2, 5}},
        {"beaucoup, au milieu", beaucoup, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::vector<LigneFax> lignes{Ligne("FAX00001.DAT"), Ligne("FAX00002.DAT"), Ligne("FAX00009.DAT")};
        TaillesLignes tailles;
        tailles.Mesurer(lignes, dossier.Chemin());
        std::vector<std::size_t> positions = c.positions;
        // The large case gives no positions and gets 1, 2, 3 and so on, which puts the whole block
        // between the first row and the second.
        if (positions.empty())
            for (std::size_t i = 0; i < c.nouveaux.size(); ++i)
                positions.push_back(1 + i);
        for (std::size_t i = 0; i < positions.size(); ++i)
            lignes.insert(lignes.begin() + static_cast<std::ptrdiff_t>(positions[i]), Ligne(c.nouveaux[i]));
        // The rows are inserted in the list first: Inserer receives the list already grown, with
        // the positions that tell which of its rows are new.
        tailles.Inserer(lignes, positions, dossier.Chemin());

        // A fresh measure of the grown list serves as the expected answer, so the test needs no
        // sizes of its own, even for the row that names a path.
        TaillesLignes entieres;
        entieres.Mesurer(lignes, dossier.Chemin());
        ASSERT_EQ(tailles.Nombre(), lignes.size());
        for (std::size_t i = 0; i < lignes.size(); ++i)
            EXPECT_EQ(tailles.Taille(i), entieres.Taille(i)) << i << " " << lignes[i].FichierAffiche();
        // Compared as well as the rows, because a total could miss the inserted files while each
        // row is right.
        EXPECT_EQ(tailles.Total(), entieres.Total());
    }
}

TEST(Resume, FreeSpaceOfAFolderAndNoneWhereThereIsNoDisk) {
    DossierTemporaire dossier;
    const auto libres = EspaceLibre(dossier.Chemin());
    ASSERT_TRUE(libres.has_value());
    EXPECT_GT(*libres, 0u);
    // A folder that does not exist gives an empty optional and not 0, which the band would tell as
    // a full disk.
    EXPECT_FALSE(EspaceLibre(dossier.Chemin() + "absent\\").has_value());
}

// What the rule needs of the target, measured once: its room, its unit, its journal's length.
TEST(Resume, PlaceOfATargetHasItsUnitAndItsJournalsLength) {
    DossierTemporaire dossier;
    // 859 bytes, not a multiple of 283, so a length rounded to whole blocks of that size would be
    // noticed.
    EcrireOctets(dossier.Chemin() + "Recu.jrn", std::string(283 * 3 + 10, 'j'));
    const auto place = MesurerPlace(dossier.Chemin(), dossier.Chemin() + "Recu.jrn");
    ASSERT_TRUE(place.has_value());
    EXPECT_GT(place->libres, 0u);
    EXPECT_GE(place->grappe, 512u) << "a disk's unit is at least a sector";
    // Subtracting 1 flips the lowest set bit and those below it, so the result is 0 only when a
    // single bit is set: 4096 & 4095 is 0, while 6144 & 6143 is 4096.
    EXPECT_EQ(place->grappe & (place->grappe - 1), 0u) << "a power of two";
    EXPECT_EQ(place->journal, 283u * 3 + 10);
    // A missing journal in a folder that exists still gives a place, with a length of 0. Only a
    // missing folder, as in the next check, gives none.
    EXPECT_EQ(MesurerPlace(dossier.Chemin(), dossier.Chemin() + "Absent.jrn")->journal, 0u) << "no journal yet";
    EXPECT_FALSE(MesurerPlace(dossier.Chemin() + "absent\\", dossier.Chemin() + "absent\\Recu.jrn").has_value());
}

} // namespace
