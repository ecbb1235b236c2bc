// The history's pieces: SHA-256 against the NIST examples, the CSV fields a French
// spreadsheet reads, and the file itself: its byte-order mark and headings once, a line per
// fax, and a failure to write kept to be told once per transfer.

#include "transfer/history/Historique.h"

#include "tests/support/Csv.h"
#include "tests/support/Fichiers.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"
#include "tests/support/Sha256Texte.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct CasSha {
    std::string message;
    std::string empreinte;
};

// FIPS 180-4 examples (NIST's "SHA256.pdf" and the one-million-"a" test of the SHA-2 vectors).
const CasSha ExemplesNist[] = {
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, MatchesTheNistExamplesWhateverThePiecesItIsFedIn) {
    // Pieces that straddle the 64-byte blocks and the 56-byte padding limit.
    const std::size_t morceaux[] = {1, 3, 55, 56, 63, 64, 65, 1000, 1 << 20};
    for (const auto& c : ExemplesNist) {
        SCOPED_TRACE(c.message.substr(0, 20) + " (" + std::to_string(c.message.size()) + " octets)");
        EXPECT_EQ(Sha256Texte(c.message), c.empreinte);
        for (const std::size_t morceau : morceaux) {
            Sha256 sha;
            for (std::size_t i = 0; i < c.message.size(); i += morceau)
                sha.Ajouter(c.message.data() + i, std::min(morceau, c.message.size() - i));
            EXPECT_EQ(sha.Fin(), c.empreinte) << "par morceaux de " << morceau;
        }
    }
}

TEST(ChampCsv, ConvertsWindows1252ToUtf8AndQuotesOnlyWhatASpreadsheetWouldSplitOrEvaluate) {
    const std::pair<std::string, std::string> cas[] = {
        {"Dupont SA", "Dupont SA"},
        {"", ""},
        {"Société \x80", "Soci\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}, // é and the euro sign of Windows-1252
        {"\x9C\x9F", "\xC5\x93\xC5\xB8"},                       // œ, Ÿ: the 0x80-0x9F range is not Latin-1
        // Each side of that range and of the one-byte code points: the no-break space of French
        // names, the last ASCII byte, the last of the code page.
        {"\xA0", "\xC2\xA0"},
        {"\x7F\xA0\xFF", "\x7F\xC2\xA0\xC3\xBF"},
        {"Durand; fils", "\"Durand; fils\""},
        {"dit \"le grand\"", "\"dit \"\"le grand\"\"\""},
        {"deux\r\nlignes", "\"deux\r\nlignes\""},
        {"1,5 Mo", "1,5 Mo"},  // a French decimal comma is no separator here
        {"=1+1", "\"'=1+1\""}, // a formula is text behind an apostrophe, in every column
        {"-", "\"'-\""},
        {"@\"a\"", "\"'@\"\"a\"\"\""},
        {"a=1", "a=1"},
    };
    for (const auto& [texte, champ] : cas) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(ChampCsv(texte), champ);
    }
}

class FichierHistoriqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        AttenteHistorique = 60000; // each check reads what the writing thread has done
    }
    void TearDown() override {
        AttenteHistorique = attenteAvant_;
    }
    void Exporter() { direction_ = DirectionExport(direction_); }
    void Importer() { direction_ = DirectionImport(direction_); }
    void ChoisirDisque(char lettre) { direction_.RepDisquette = RacineDe(lettre); }
    // One fax's line, as a transfer of that fax alone writes it.
    void NoterFax(const FaxHistorique& fax) { NoterTransfert(direction_, {fax}); }

    Direction direction_ = SansDirection("C:\\TELVIO\\", 'A');
    DossierTemporaire dossier;
    const DWORD attenteAvant_ = AttenteHistorique;
};

const char EnteteUtf8[] =
    "Date et heure;Utilisateur;Ordinateur;Direction;Lecteur;\xC3\x89tiquette du disque;N\xC2\xB0 de s\xC3\xA9rie du "
    "disque;\xC3\x89metteur;Re\xC3\xA7u le;Pages;Remarque;Fichier avant;Fichier apr\xC3\xA8s;Taille (octets);SHA-256;"
    "R\xC3\xA9sultat;Raison";
constexpr std::size_t Colonnes = 17;

TEST_F(FichierHistoriqueTest, StartsWithTheMarkAndHeadingsThenAppendsOneLinePerFax) {
    const std::string chemin = dossier.Chemin() + "Tramel\\Historique.csv"; // its folder made on the way
    direction_.FichierHistorique = chemin;
    const FaxRecu fiche =
        FaireFiche({.emetteur = "Mairie", .date = "12/05/98", .heure = "08:15", .pages = 3, .remarque = "urgent"});
    const FaxRecu recent = FaireFiche({.emetteur = "Mairie", .date = "02/01/07", .heure = "18:00", .pages = 12});

    Exporter();
    NoterFax({fiche, "FAX00001.DAT", "FAX00002.DAT", 1234, std::string(64, 'a'), IssueFax::Transfere, ""});
    Importer();
    NoterFax({recent, "FAX00002.DAT", "", 99, "", IssueFax::Reste,
              "La disquette a été retirée ou ne répond plus : remettez-la puis relancez le transfert."});
    NoterFax({fiche, "FAX00004.DAT", "", 7, "", IssueFax::DejaPresent, ""});
    ChoisirDisque('E');
    Exporter();
    NoterFax({fiche, "FAX00003.DAT", "", 5, "", IssueFax::DejaPresent, ""});
    NoterRefus(direction_, "Le journal de la disquette n'est plus celui listé : relisez la liste.\nDeuxième ligne");
    // Only the " : " that goes on to explain cuts a reason short, not a drive's colon.
    NoterRefus(direction_, "Le dossier (C:\\TELVIO\\ et A:\\) est refusé : rien.");
    ChoisirDisque('A');

    const std::string octets = LireOctets(chemin);
    ASSERT_EQ(octets.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_EQ(octets.substr(octets.size() - 2), "\r\n");
    const auto lignes = LignesCsv(octets);
    ASSERT_EQ(lignes.size(), 7u);
    EXPECT_EQ(lignes[0], EnteteUtf8);
    // Direction, drive, sender, received, pages, remark, names, size, digest, result, reason.
    const std::vector<std::vector<std::string>> attendus = {
        {"Export", "A", "Mairie", "12/05/1998 08:15", "3", "urgent", "FAX00001.DAT", "FAX00002.DAT", "1234",
         std::string(64, 'a'), "transf\xC3\xA9r\xC3\xA9", ""},
        {"Import", "A", "Mairie", "02/01/2007 18:00", "12", "", "FAX00002.DAT", "", "99", "", "rest\xC3\xA9",
         "la disquette a \xC3\xA9t\xC3\xA9 retir\xC3\xA9" "e ou ne r\xC3\xA9pond plus"},
        {"Import", "A", "Mairie", "12/05/1998 08:15", "3", "urgent", "FAX00004.DAT", "", "7", "",
         "d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent", "d\xC3\xA9j\xC3\xA0 dans Telvio"},
        {"Export", "E", "Mairie", "12/05/1998 08:15", "3", "urgent", "FAX00003.DAT", "", "5", "",
         "d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent", "d\xC3\xA9j\xC3\xA0 sur le disque E"},
        {"Export", "E", "", "", "", "", "", "", "", "", "refus\xC3\xA9",
         "le journal de la disquette n'est plus celui list\xC3\xA9"},
        {"Export", "E", "", "", "", "", "", "", "", "", "refus\xC3\xA9",
         "le dossier (C:\\TELVIO\\ et A:\\) est refus\xC3\xA9"},
    };
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        SCOPED_TRACE(lignes[i + 1]);
        const auto champs = ChampsCsv(lignes[i + 1]);
        ASSERT_EQ(champs.size(), Colonnes);
        EXPECT_EQ(champs[0].size(), std::string("16/12/2026 10:42:05").size()); // day/month/year time
        EXPECT_EQ(champs[0][2], '/');
        EXPECT_FALSE(champs[1].empty());
        EXPECT_FALSE(champs[2].empty());
        const auto& a = attendus[i];
        EXPECT_EQ(champs[3], a[0]);
        EXPECT_EQ(champs[4], a[1]);
        for (std::size_t k = 2; k < a.size(); ++k)
            EXPECT_EQ(champs[k + 5], a[k]) << "column " << k + 5;
    }
    EXPECT_EQ(EchecsHistorique(), std::vector<EchecLot>{});
}

// A file begun by the version before, with its own columns, is kept as it is and continued:
// our heading comes once, on a line of its own, before our first line, and never again, even
// where it lies across two of the blocks the file is read in.
TEST_F(FichierHistoriqueTest, AnEarlierVersionsFileIsContinuedUnderOneNewHeading) {
    const std::string chemin = dossier.Chemin() + "Historique.csv";
    const std::string ancien = "\xEF\xBB\xBF" "Date et heure;Utilisateur;Ordinateur;Direction;\xC3\x89metteur;Re\xC3\xA7u le;"
                               "Fichier avant;Fichier apr\xC3\xA8s;Taille (octets);SHA-256;R\xC3\xA9sultat\r\n"
                               "01/02/2026 10:00:00;jean;PC1;Export vers A:;Mairie;12/05/98 08:15;F.DAT;F.DAT;1;;transf\xC3\xA9r\xC3\xA9";
    // Our heading starting 100 bytes before the end of the first 64 KB.
    const std::string bourrage(64 * 1024 - 100 - ancien.size() - 4, 'x');
    struct Cas {
        const char* quoi;
        std::string avant;  // the file before our lines
        std::size_t entete; // the line our heading is on
    };
    const Cas cas[] = {
        {"ends with a line end", ancien + "\r\n", 2},
        {"ends without one", ancien, 2},
        {"our heading across the first two blocks", ancien + "\r\n" + bourrage + "\r\n" + EnteteUtf8 + "\r\n", 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        {
            HANDLE h = CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            DWORD ecrits = 0;
            WriteFile(h, c.avant.data(), static_cast<DWORD>(c.avant.size()), &ecrits, nullptr);
            CloseHandle(h);
        }
        direction_.FichierHistorique = chemin;
        Exporter();
        const FaxRecu fiche = FaireFiche({.emetteur = "Nord", .date = "03/04/05", .heure = "06:07"});
        NoterFax({fiche, "FAX00001.DAT", "FAX00001.DAT", 1, "", IssueFax::Transfere, ""});
        NoterFax({fiche, "FAX00002.DAT", "FAX00002.DAT", 1, "", IssueFax::Transfere, ""});

        const std::string octets = LireOctets(chemin);
        ASSERT_EQ(octets.rfind(c.avant, 0), 0u) << "the earlier lines stay as they were";
        const auto lignes = LignesCsv(octets);
        ASSERT_EQ(lignes.size(), c.entete + 3);
        EXPECT_EQ(lignes[c.entete], EnteteUtf8);
        EXPECT_EQ(std::count(lignes.begin(), lignes.end(), EnteteUtf8), 1) << "our heading once";
        EXPECT_EQ(ChampsCsv(lignes[c.entete + 1]).size(), Colonnes);
        EXPECT_EQ(ChampsCsv(lignes[c.entete + 2]).size(), Colonnes);
        EXPECT_EQ(ChampsCsv(lignes[c.entete + 2])[8], "03/04/2005 06:07");
        direction_.FichierHistorique = "";
        DeleteFileA(chemin.c_str());
    }
}

TEST_F(FichierHistoriqueTest, ASpreadsheetReadsEveryHostileFieldAsTextOnItsOwnLine) {
    const std::string chemin = dossier.Chemin() + "Historique.csv";
    direction_.FichierHistorique = chemin;
    Importer();
    // What a sending machine may call itself, and the cell a spreadsheet shows for it: text
    // behind an apostrophe, a control character made visible ("\xC2\xA4" is the sign in UTF-8).
    const std::pair<const char*, std::string> emetteurs[] = {
        {"=2+3", "'=2+3"},
        {"+4+5", "'+4+5"},
        {"-6+7", "'-6+7"},
        {"@SUM(1;1)", "'@SUM(1;1)"},
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"\tTab", "\xC2\xA4Tab"},
        {"Nord\r\n=1+1", "Nord\xC2\xA4\xC2\xA4=1+1"},
        {"Dupont SA", "Dupont SA"},
    };
    for (const auto& [emetteur, cellule] : emetteurs)
        NoterFax({FaireFiche({.emetteur = emetteur, .date = "-1/05/98", .heure = "08:15", .remarque = "=remarque"}),
                  "=A1.DAT", "+B2\n.DAT", 7,
                  "", IssueFax::Reste, "-disque plein"});

    const auto lignes = ImportTableur(LireOctets(chemin));
    ASSERT_EQ(lignes.size(), 1 + std::size(emetteurs)) << "a field made a row of its own";
    for (std::size_t i = 0; i < std::size(emetteurs); ++i) {
        const auto& cellules = lignes[i + 1];
        SCOPED_TRACE(emetteurs[i].first);
        ASSERT_EQ(cellules.size(), Colonnes);
        for (const std::string& cellule : cellules)
            EXPECT_TRUE(cellule.empty() || std::string("=+-@\t\r").find(cellule[0]) == std::string::npos) << cellule;
        EXPECT_EQ(cellules[7], emetteurs[i].second);
        EXPECT_EQ(cellules[8], "'-1/05/1998 08:15");
        EXPECT_EQ(cellules[10], "'=remarque");
        EXPECT_EQ(cellules[11], "'=A1.DAT");
        EXPECT_EQ(cellules[12], "'+B2\xC2\xA4.DAT");
        EXPECT_EQ(cellules[16], "'-disque plein");
    }
}

// A history that cannot be written is told for each transfer that met it, once, whatever its
// number of lines: the window asks after every transfer.
TEST_F(FichierHistoriqueTest, AFileThatCannotBeWrittenIsToldOncePerTransferAndNeverThrows) {
    struct Cas {
        const char* quoi;
        DWORD partage; // of the spreadsheet holding the file; unused for the folder
        bool dossier;  // a folder where the file should be
    };
    const Cas cas[] = {
        {"a folder in its place", 0, true},
        {"held by a spreadsheet that lets others read only", FILE_SHARE_READ, false},
        {"held by a program that shares nothing", 0, false},
    };
    const FaxRecu fiche = FaireFiche({});
    Exporter();
    const std::vector<FaxHistorique> troisFax(3, {fiche, "FAX00001.DAT", "", 1, "", IssueFax::Reste, "essai"});
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::string chemin = dossier.Chemin() + c.quoi + ".csv";
        HANDLE tenu = INVALID_HANDLE_VALUE;
        if (c.dossier) {
            ASSERT_TRUE(CreateDirectoryA(chemin.c_str(), nullptr));
        } else {
            tenu = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, c.partage, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
        }
        direction_.FichierHistorique = chemin;
        for (int transfert = 1; transfert <= 2; ++transfert) {
            SCOPED_TRACE("transfert " + std::to_string(transfert));
            NoterTransfert(direction_, troisFax);
            const auto echecs = EchecsHistorique();
            ASSERT_EQ(echecs.size(), 1u);
            EXPECT_TRUE(echecs[0].quoi.starts_with("Export vers la disquette A du ")) << echecs[0].quoi;
            EXPECT_TRUE(echecs[0].quoi.ends_with(" (3 fax)")) << echecs[0].quoi;
            EXPECT_FALSE(echecs[0].pourquoi.empty());
            EXPECT_EQ(EchecsHistorique(), std::vector<EchecLot>{});
        }
        if (tenu != INVALID_HANDLE_VALUE) {
            CloseHandle(tenu);
            // Let go of, the file takes the next transfer's lines, and nothing is told.
            NoterTransfert(direction_, troisFax);
            EXPECT_EQ(EchecsHistorique(), std::vector<EchecLot>{});
            EXPECT_EQ(LignesCsv(LireOctets(chemin)).size(), 4u);
        }
    }
}

} // namespace
