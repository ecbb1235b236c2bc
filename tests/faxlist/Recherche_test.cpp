// The search as the user types: the next row whose sender starts with the typed text.

#include "faxlist/Recherche.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

namespace {

std::vector<LigneFax> Lignes(std::initializer_list<const char*> emetteurs) {
    std::vector<LigneFax> lignes;
    for (const char* e : emetteurs)
        lignes.emplace_back(FaireFiche({.emetteur = e}));
    return lignes;
}

TEST(Recherche, FindsTheNextSenderStartingWithTheTypedTextFromTheStartRow) {
    const auto lignes = Lignes({"Dupont", "Durand", "petit", "Martin", "Émile", "Du"});
    struct Cas {
        int depart;
        const char* debut;
        bool boucler;
        int attendu;
    };
    const Cas cas[] = {
        {0, "du", true, 0},        // the start row itself counts
        {1, "du", true, 1},        // from the start row on
        {0, "DUR", true, 1},       // capitals and small letters alike
        {0, "P", true, 2},         // a small first letter in the row
        {3, "p", true, 2},         // past the end, round from the top
        {3, "p", false, -1},       // without wrapping, nothing after the start
        {0, "é", true, 4},         // accented letters of the ANSI code page
        {0, "Dupontel", true, -1}, // longer than every sender
        {0, "x", true, -1},        // no sender
        {0, "", true, -1},         // nothing typed
        {9, "Mar", false, 3},      // a start outside the rows starts at the top
        {-1, "du", true, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ChercherEmetteur(lignes, c.depart, c.debut, c.boucler), c.attendu)
            << "\"" << c.debut << "\" from " << c.depart << (c.boucler ? " wrapping" : "");
    EXPECT_EQ(ChercherEmetteur({}, 0, "a", true), -1) << "an empty list";
}

} // namespace
