// Rows for appended records put in their place, and where the rows already listed go.

#include "faxlist/Chronologie.h"
#include "faxlist/Insertion.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FaxRecu Fiche(const std::string& nom, const std::string& date, const std::string& heure = "10:00",
              std::uint16_t present = 1) {
    return FaireFiche({.emetteur = nom, .date = date, .heure = heure, .present = present});
}

std::vector<std::string> Emetteurs(const std::vector<LigneFax>& lignes) {
    std::vector<std::string> noms;
    for (const auto& l : lignes)
        noms.push_back(l.Texte(0));
    return noms;
}

TEST(Insertion, EachNewRowTakesThePlaceAFullSortWouldGiveIt) {
    struct Cas {
        const char* quoi;
        std::vector<FaxRecu> nouvelles;
        std::vector<std::string> ordre;
        std::vector<std::size_t> positions;
    };
    const Cas cas[] = {
        {"la plus récente", {Fiche("N", "05/01/24")}, {"N", "C", "B", "A"}, {0}},
        {"la plus ancienne", {Fiche("N", "01/01/20")}, {"C", "B", "A", "N"}, {3}},
        {"au milieu", {Fiche("N", "02/01/24", "12:00")}, {"C", "N", "B", "A"}, {1}},
        {"même date et heure : après celles listées", {Fiche("N", "02/01/24")}, {"C", "B", "N", "A"}, {2}},
        {"l'heure départage", {Fiche("N", "02/01/24", "09:59")}, {"C", "B", "N", "A"}, {2}},
        {"plusieurs, dans l'ordre du journal",
         {Fiche("N1", "05/01/24"), Fiche("N2", "01/01/20"), Fiche("N3", "05/01/24")},
         {"N1", "N3", "C", "B", "A", "N2"},
         {0, 1, 5}},
        {"effacée (Present à 0) : pas de ligne", {Fiche("N", "05/01/24", "10:00", 0)}, {"C", "B", "A"}, {}},
        {"date illisible : à la fin", {Fiche("N", "xx/01/24")}, {"C", "B", "A", "N"}, {3}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::vector<LigneFax> lignes;
        for (const auto& f : {Fiche("C", "03/01/24"), Fiche("B", "02/01/24"), Fiche("A", "01/01/24")})
            lignes.emplace_back(f);
        EXPECT_EQ(InsererLignes(lignes, c.nouvelles), c.positions);
        EXPECT_EQ(Emetteurs(lignes), c.ordre);
    }
}

TEST(Insertion, RowsAlreadyListedMoveDownByTheNewRowsAboveThem) {
    struct Cas {
        std::vector<std::size_t> anciennes, inserees, nouvelles;
    };
    const Cas cas[] = {
        {{0, 1, 2}, {}, {0, 1, 2}},
        {{0, 1, 2}, {0}, {1, 2, 3}},
        {{0, 1, 2}, {3}, {0, 1, 2}},
        {{0, 2}, {1}, {0, 3}},
        {{0, 1, 2}, {0, 1, 5}, {2, 3, 4}},
        {{1, 3}, {0, 2, 4}, {3, 6}},
        {{}, {0}, {}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(PositionsApresInsertion(c.anciennes, c.inserees), c.nouvelles);
}

} // namespace
