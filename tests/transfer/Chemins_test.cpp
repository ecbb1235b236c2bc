// The four paths of each direction, and the rule that tells a copy from a move.

#include "transfer/Chemins.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Chemins : public ::testing::Test {
protected:
    void TearDown() override {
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

} // namespace
