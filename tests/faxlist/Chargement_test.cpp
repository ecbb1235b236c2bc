// Loading the rows from a journal file: which records become rows, in which order, and
// what stays when the journal fails.

#include "faxlist/Chargement.h"
#include "journal/EInOutError.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Chargement : public ::testing::Test {
protected:
    // Writes the journal in the test's folder and gives its path.
    std::string Journal(const std::vector<FaxRecu>& fiches, const std::string& reste = "") {
        const std::string chemin = dossier.Chemin() + "Recu.jrn";
        EcrireOctets(chemin, OctetsJournal(fiches) + reste);
        return chemin;
    }
    static FaxRecu Fiche(const std::string& fichier, const std::string& date, std::uint16_t present, unsigned graine) {
        ChampsFiche champs;
        champs.date = date;
        champs.fichier = fichier;
        champs.present = present;
        return FaireFiche(champs, graine);
    }
    static std::vector<std::string> Fichiers(const std::vector<LigneFax>& lignes) {
        std::vector<std::string> noms;
        for (const auto& l : lignes)
            noms.push_back(l.FichierAffiche());
        return noms;
    }

    DossierTemporaire dossier;
    std::vector<LigneFax> lignes;
};

} // namespace

TEST_F(Chargement, ListsEveryPresentRecordInJournalOrderUnsorted) {
    const std::vector<FaxRecu> fiches{Fiche("A.DAT", "01/01/95", 1, 1), Fiche("B.DAT", "01/01/99", 0, 2),
                                      Fiche("C.DAT", "01/01/97", 65535, 3)};
    RemplirLignes(lignes, Journal(fiches));
    ASSERT_EQ(Fichiers(lignes), (std::vector<std::string>{"A.DAT", "C.DAT"}));
    EXPECT_EQ(lignes[0].Fiche().octets, fiches[0].octets);
    EXPECT_EQ(lignes[1].Fiche().octets, fiches[2].octets);
}

TEST_F(Chargement, JournalWithoutListedRecordsGivesNoRows) {
    RemplirLignes(lignes, Journal({}));
    EXPECT_TRUE(lignes.empty());
    RemplirLignes(lignes, Journal({Fiche("A.DAT", "01/01/95", 0, 1), Fiche("B.DAT", "01/01/96", 0, 2)}));
    EXPECT_TRUE(lignes.empty());
}

TEST_F(Chargement, SecondLoadReplacesTheRowsOfTheFirst) {
    const std::string journal = Journal({Fiche("A.DAT", "01/01/95", 1, 1), Fiche("B.DAT", "01/01/96", 1, 2)});
    RemplirLignes(lignes, journal);
    RemplirLignes(lignes, journal);
    EXPECT_EQ(Fichiers(lignes), (std::vector<std::string>{"A.DAT", "B.DAT"}));

    RemplirLignes(lignes, Journal({Fiche("C.DAT", "01/01/97", 1, 3)}));
    EXPECT_EQ(Fichiers(lignes), std::vector<std::string>{"C.DAT"});
}

TEST_F(Chargement, TornJournalListsEveryWholeRecordAndSaysHowLongItsTornTailIs) {
    const std::vector<FaxRecu> fiches{Fiche("A.DAT", "01/01/95", 1, 1), Fiche("B.DAT", "01/01/99", 0, 2),
                                      Fiche("C.DAT", "01/01/97", 1, 3)};
    const std::string partielle = OctetsJournal({Fiche("D.DAT", "01/01/98", 1, 4)}).substr(0, 100);
    const JournalLu lu = RemplirLignes(lignes, Journal(fiches, partielle));
    EXPECT_EQ(Fichiers(lignes), (std::vector<std::string>{"A.DAT", "C.DAT"}));
    EXPECT_EQ(lu.octetsIncomplets, 100u);
    EXPECT_EQ(lu.octets, static_cast<long long>(3 * FaxRecu::Longueur));
}

TEST_F(Chargement, JournalThatCannotBeOpenedLeavesNoRows) {
    RemplirLignes(lignes, Journal({Fiche("A.DAT", "01/01/95", 1, 1)}));
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_THROW(RemplirLignes(lignes, dossier.Chemin() + "Absent.jrn"), EInOutError);
    EXPECT_TRUE(lignes.empty());
}

// Room for the records appended while the list is shown, so that they never move it to a larger block.
TEST_F(Chargement, TheRowsHaveRoomForAppendedRecordsBeyondTheJournal) {
    std::vector<FaxRecu> fiches;
    for (unsigned i = 0; i < 5000; ++i) {
        std::string nom = std::to_string(i);
        nom += ".DAT"; // one append at a time: GCC 12 warns falsely of "F" + ... + ".DAT"
        fiches.push_back(Fiche(nom, "01/01/95", 1, i));
    }
    RemplirLignes(lignes, Journal(fiches));
    ASSERT_EQ(lignes.size(), 5000u);
    EXPECT_GE(lignes.capacity(), 5000u + MargeAjouts(5000));
    EXPECT_GE(MargeAjouts(1000000), 250000u) << "a quarter of a large list";
}

TEST(RaisonTropGrand, TheThirtyTwoBitProgramNamesTheSixtyFourBitOneForAJournalAnOfficeCouldHave) {
    struct Cas {
        unsigned long long octets;
        int bits;
        const char* raison;
    };
    const Cas cas[] = {
        {1500000000ULL, 32,
         "Le journal A:\\Recu.jrn est trop grand pour que la version 32 bits de Tramel le liste en mémoire : "
         "ouvrez-le avec la version 64 bits de Tramel."},
        {1ULL << 40, 32,
         "Le journal A:\\Recu.jrn est trop grand pour que Tramel le liste en mémoire : ce n'est sans doute pas un "
         "journal de fax ; vérifiez le disque."},
        {1500000000ULL, 64,
         "Le journal A:\\Recu.jrn est trop grand pour que Tramel le liste en mémoire : ce n'est sans doute pas un "
         "journal de fax ; vérifiez le disque."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(RaisonTropGrand("A:\\Recu.jrn", c.octets, c.bits), c.raison) << c.octets << " " << c.bits;
}
