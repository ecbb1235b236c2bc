// The four paths of each direction, and the rule that tells a copy from a move.

#include "transfer/disks/Chemins.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Chemins : public ::testing::Test {
protected:
    void TearDown() override {
        ChoisirLecteur('A');
        RepFax.clear();
        JournalSource.clear();
        JournalCible.clear();
        RepSource.clear();
        RepCible.clear();
    }
};

struct CasChemins {
    std::string repFax;
    std::string journalFax, recus;
};

TEST_F(Chemins, DirectionsJoinTheFaxFolderAsReadWithTheFloppy) {
    const CasChemins cas[] = {
        {"C:\\TELVIO\\", "C:\\TELVIO\\Recu.jrn", "C:\\TELVIO\\Recus\\"},
        {"C:\\FAX", "C:\\FAXRecu.jrn", "C:\\FAXRecus\\"}, // no closing backslash: joined as it stands
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.repFax);
        RepFax = c.repFax;

        FixerCheminsExport();
        EXPECT_EQ(JournalSource, c.journalFax);
        EXPECT_EQ(JournalCible, "A:\\Recu.jrn");
        EXPECT_EQ(RepSource, c.recus);
        EXPECT_EQ(RepCible, "A:\\");

        FixerCheminsImport();
        EXPECT_EQ(JournalSource, "A:\\Recu.jrn");
        EXPECT_EQ(JournalCible, c.journalFax);
        EXPECT_EQ(RepSource, "A:\\");
        EXPECT_EQ(RepCible, c.recus);
    }
}

TEST_F(Chemins, FilesAreCopiedOnlyIntoAFolderStartingWithCapitalA) {
    const std::pair<std::string, bool> cas[] = {
        {"A:\\", true}, {"A:\\TELVIO\\Recus\\", true}, {"a:\\", false}, {"C:\\TELVIO\\Recus\\", false}, {"", false}};
    for (const auto& [repCible, copie] : cas) {
        SCOPED_TRACE(repCible);
        RepCible = repCible;
        EXPECT_EQ(ModeCopie(), copie);
    }
}

TEST_F(Chemins, ExportCopiesAndImportMovesUnlessTheFaxFolderIsOnCapitalA) {
    RepFax = "C:\\TELVIO\\";
    FixerCheminsExport();
    EXPECT_TRUE(ModeCopie());
    FixerCheminsImport();
    EXPECT_FALSE(ModeCopie());

    RepFax = "A:\\TELVIO\\";
    FixerCheminsImport();
    EXPECT_TRUE(ModeCopie());

    RepFax = "a:\\telvio\\";
    FixerCheminsImport();
    EXPECT_FALSE(ModeCopie());
}

// Another disk takes A:'s place in every path; its letter says nothing of the direction, so
// an export always copies and an import always moves, wherever the fax folder is.
TEST_F(Chemins, AnotherDiskTakesThePlaceOfAAndExportCopiesImportMovesWhateverTheLetters) {
    struct Cas {
        char lecteur;
        std::string repFax;
        bool exportCopie, importCopie;
    };
    const Cas cas[] = {
        {'E', "C:\\TELVIO\\", true, false},
        {'E', "A:\\TELVIO\\", true, false}, // with A:, this import would copy
        {'E', "E:\\TELVIO\\", true, false},
        {'F', "F:\\", true, false},
        {'A', "C:\\TELVIO\\", true, false},
        {'A', "A:\\TELVIO\\", true, true}, // A: keeps its rule on the capital letter
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(1, c.lecteur) + " " + c.repFax);
        ChoisirLecteur(c.lecteur);
        const std::string racine = std::string(1, c.lecteur) + ":\\";
        EXPECT_EQ(RepDisquette, racine);
        EXPECT_EQ(Lecteur(), racine.substr(0, 2));
        RepFax = c.repFax;

        FixerCheminsExport();
        EXPECT_EQ(JournalCible, racine + "Recu.jrn");
        EXPECT_EQ(RepCible, racine);
        EXPECT_EQ(ModeCopie(), c.exportCopie);

        FixerCheminsImport();
        EXPECT_EQ(JournalSource, racine + "Recu.jrn");
        EXPECT_EQ(RepSource, racine);
        EXPECT_EQ(ModeCopie(), c.importCopie);
    }
}

} // namespace
