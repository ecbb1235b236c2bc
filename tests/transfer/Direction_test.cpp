// The four paths of each direction, and the rule that tells a copy from a move.

#include "transfer/disks/Direction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasChemins {
    std::string repFax;
    std::string journalFax, recus;
};

TEST(Direction, DirectionsJoinTheFaxFolderAsReadWithTheFloppy) {
    const CasChemins cas[] = {
        {"C:\\TELVIO\\", "C:\\TELVIO\\Recu.jrn", "C:\\TELVIO\\Recus\\"},
        {"C:\\FAX", "C:\\FAXRecu.jrn", "C:\\FAXRecus\\"}, // no closing backslash: joined as it stands
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.repFax);
        Direction choix = SansDirection(c.repFax, 'A');
        choix.FichierHistorique = "C:\\Historique.csv";
        const Direction exporter = DirectionExport(choix);
        EXPECT_EQ(exporter.JournalSource, c.journalFax);
        EXPECT_EQ(exporter.JournalCible, "A:\\Recu.jrn");
        EXPECT_EQ(exporter.RepSource, c.recus);
        EXPECT_EQ(exporter.RepCible, "A:\\");
        EXPECT_EQ(exporter.RepFax, c.repFax);
        EXPECT_EQ(exporter.FichierHistorique, "C:\\Historique.csv");
        EXPECT_TRUE(exporter.VersDisque());

        const Direction importer = DirectionImport(exporter);
        EXPECT_EQ(importer.JournalSource, "A:\\Recu.jrn");
        EXPECT_EQ(importer.JournalCible, c.journalFax);
        EXPECT_EQ(importer.RepSource, "A:\\");
        EXPECT_EQ(importer.RepCible, c.recus);
        EXPECT_EQ(importer.RepFax, c.repFax);
        EXPECT_EQ(importer.FichierHistorique, "C:\\Historique.csv");
        EXPECT_FALSE(importer.VersDisque());
    }
}

TEST(Direction, FilesAreCopiedOnlyIntoAFolderStartingWithCapitalA) {
    const std::pair<std::string, bool> cas[] = {
        {"A:\\", true}, {"A:\\TELVIO\\Recus\\", true}, {"a:\\", false}, {"C:\\TELVIO\\Recus\\", false}, {"", false}};
    for (const auto& [repCible, copie] : cas) {
        SCOPED_TRACE(repCible);
        Direction d = SansDirection("C:\\TELVIO\\", 'A');
        d.RepCible = repCible;
        EXPECT_EQ(d.ModeCopie(), copie);
    }
}

TEST(Direction, ExportCopiesAndImportMovesUnlessTheFaxFolderIsOnCapitalA) {
    EXPECT_TRUE(DirectionExport(SansDirection("C:\\TELVIO\\", 'A')).ModeCopie());
    EXPECT_FALSE(DirectionImport(SansDirection("C:\\TELVIO\\", 'A')).ModeCopie());
    EXPECT_TRUE(DirectionImport(SansDirection("A:\\TELVIO\\", 'A')).ModeCopie());
    EXPECT_FALSE(DirectionImport(SansDirection("a:\\telvio\\", 'A')).ModeCopie());
}

// Another disk takes A:'s place in every path; its letter says nothing of the direction, so
// an export always copies and an import always moves, wherever the fax folder is.
TEST(Direction, AnotherDiskTakesThePlaceOfAAndExportCopiesImportMovesWhateverTheLetters) {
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
        const Direction choisi = SansDirection(c.repFax, c.lecteur);
        const std::string racine = std::string(1, c.lecteur) + ":\\";
        EXPECT_EQ(choisi.RepDisquette, racine);
        EXPECT_EQ(choisi.Lecteur(), racine.substr(0, 2));
        EXPECT_EQ(choisi.JournalSource, "") << "no direction chosen yet";

        const Direction exporter = DirectionExport(choisi);
        EXPECT_EQ(exporter.JournalCible, racine + "Recu.jrn");
        EXPECT_EQ(exporter.RepCible, racine);
        EXPECT_EQ(exporter.ModeCopie(), c.exportCopie);

        const Direction importer = DirectionImport(choisi);
        EXPECT_EQ(importer.JournalSource, racine + "Recu.jrn");
        EXPECT_EQ(importer.RepSource, racine);
        EXPECT_EQ(importer.ModeCopie(), c.importCopie);
    }
}

// A fax is "dans Telvio" under the fax program's folder, whatever the case of its letters, and
// on its disk elsewhere; the disk's side is the chosen drive's.
TEST(Direction, TheFaxProgramsSideAndTheDisksSide) {
    const Direction d = DirectionImport(SansDirection("C:\\TELVIO\\", 'E'));
    EXPECT_EQ(d.Lieu("C:\\TELVIO\\Recus\\"), "dans Telvio");
    EXPECT_EQ(d.Lieu("c:\\telvio\\Recus\\"), "dans Telvio");
    EXPECT_EQ(d.Lieu("E:\\"), "sur le disque E");
    EXPECT_EQ(d.Lieu("A:\\"), "sur la disquette A");
    EXPECT_TRUE(d.SurDisque("E:\\Recu.jrn"));
    EXPECT_FALSE(d.SurDisque("A:\\Recu.jrn"));
    EXPECT_FALSE(d.SurDisque("C:\\TELVIO\\Recu.jrn"));
}

} // namespace
