// Rows for appended records put in their place, and where the rows already listed go.

#include "faxlist/Chronologie.h"
#include "faxlist/Insertion.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// The merge against a full sort of the whole journal: a listed journal with runs of equal
// dates, then appended records older, newer, equal or among them, as one look hands them over.
TEST(Insertion, AppendedRecordsMergedInOnePassGiveTheOrderOfAFullSort) {
    const std::vector<FaxRecu> listees = {
        Fiche("A1", "01/01/24"), Fiche("B1", "02/01/24"), Fiche("A2", "01/01/24"), Fiche("C1", "03/01/24"),
        Fiche("B2", "02/01/24"), Fiche("D1", "04/01/24"), Fiche("B3", "02/01/24")};
    struct Cas {
        const char* quoi;
        std::vector<FaxRecu> nouvelles;
    };
    const Cas cas[] = {
        {"une plus récente", {Fiche("N", "05/01/24")}},
        {"une plus ancienne", {Fiche("N", "01/01/23")}},
        {"une égale à une série", {Fiche("N", "02/01/24")}},
        {"plusieurs égales, entre elles dans l'ordre du journal",
         {Fiche("N1", "02/01/24"), Fiche("N2", "02/01/24"), Fiche("N3", "02/01/24")}},
        {"plus récentes, dans le désordre",
         {Fiche("N1", "06/01/24"), Fiche("N2", "05/01/24"), Fiche("N3", "07/01/24"), Fiche("N4", "05/01/24")}},
        {"de part et d'autre de chaque ligne",
         {Fiche("N1", "01/01/23"), Fiche("N2", "03/01/24", "09:00"), Fiche("N3", "09/01/24"), Fiche("N4", "04/01/24"),
          Fiche("N5", "01/01/24"), Fiche("N6", "02/01/24", "10:01")}},
        {"avec une effacée et une date illisible",
         {Fiche("N1", "05/01/24"), Fiche("X", "03/01/24", "10:00", 0), Fiche("N2", "zz/01/24"),
          Fiche("N3", "01/01/24")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::vector<LigneFax> lignes;
        for (const auto& f : listees)
            lignes.emplace_back(f);
        TrierLignes(lignes);
        const std::vector<std::string> avant = Emetteurs(lignes);
        const std::vector<std::size_t> positions = InsererLignes(lignes, c.nouvelles);

        // The whole journal sorted, rows without a date put last in journal order.
        std::vector<LigneFax> attendues, sansDate;
        for (const auto& f : listees)
            attendues.emplace_back(f);
        for (const auto& f : c.nouvelles)
            if (f.EstListe())
                (f.DateRecu().starts_with("zz") ? sansDate : attendues).emplace_back(f);
        TrierLignes(attendues);
        attendues.insert(attendues.end(), sansDate.begin(), sansDate.end());
        EXPECT_EQ(Emetteurs(lignes), Emetteurs(attendues));

        // The positions given are those of the new rows, and the old rows keep their order.
        std::vector<std::string> auxPositions, anciennes;
        for (std::size_t i = 0, k = 0; i < lignes.size(); ++i) {
            if (k < positions.size() && positions[k] == i) {
                auxPositions.push_back(lignes[i].Texte(0));
                ++k;
            } else {
                anciennes.push_back(lignes[i].Texte(0));
            }
        }
        EXPECT_EQ(anciennes, avant);
        EXPECT_EQ(positions.size(), LignesAjoutees(c.nouvelles));
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
        for (const auto& nom : auxPositions)
            EXPECT_EQ(nom.substr(0, 1), "N") << nom;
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
