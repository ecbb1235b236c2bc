// Finding the remembered disk again among the drives, and what the disk list shows.

#include "transfer/disks/Disques.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a ready disk; a drive that is not ready has to be spelled out with false, as the tests do
// for A:.
Disque Pret(char lettre, DWORD serie, const std::string& etiquette) {
    return {lettre, true, serie, etiquette};
}

TEST(Disques, TheRememberedDiskIsFoundByItsVolumeUnderWhateverLetterElseA) {
    const Disque a{'A', false, 0, ""};
    // E and F share a label while E and G share a serial number, so matching on one field alone
    // would pick the wrong drive: 0x1234 with an empty label must pass over E and give G.
    const std::vector<Disque> disques{a, Pret('E', 0x1234, "CLE"), Pret('F', 0x5678, "CLE"), Pret('G', 0x1234, "")};
    struct Cas {
        const char* quoi;
        DisqueRetenu retenu;
        char lettre;
    };
    // A volume that matches no drive, such as 0x9999, falls back to A, even though A is not ready
    // here.
    const Cas cas[] = {
        {"A: retenu", {}, 'A'},
        {"même volume, même étiquette", {false, 0x1234, "CLE"}, 'E'},
        {"même étiquette, autre numéro", {false, 0x5678, "CLE"}, 'F'},
        {"même numéro, autre étiquette", {false, 0x1234, ""}, 'G'},
        {"absent", {false, 0x9999, "CLE"}, 'A'},
        {"la disquette dans A: n'est jamais le disque retenu", {false, 0, ""}, 'A'},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(RetrouverDisque(disques, c.retenu), c.lettre);
    }
    // Not ready any more: a stick being taken out is not the disk.
    EXPECT_EQ(RetrouverDisque({a, Disque{'E', false, 0x1234, "CLE"}}, {false, 0x1234, "CLE"}), 'A');
}

TEST(Disques, RememberingKeepsAAsTheDriveAndAnotherDiskAsItsVolume) {
    const DisqueRetenu a = Retenir(Disque{'A', true, 0x42, "DISQUETTE"});
    EXPECT_TRUE(a.lecteurA);
    // The serial number and label kept from E are what later find the same disk at H.
    const DisqueRetenu e = Retenir(Pret('E', 0x1234, "CLE"));
    EXPECT_FALSE(e.lecteurA);
    EXPECT_EQ(e.serie, 0x1234u);
    EXPECT_EQ(e.etiquette, "CLE");
    // Found again under another letter.
    EXPECT_EQ(RetrouverDisque({Pret('H', 0x1234, "CLE")}, e), 'H');
}

TEST(Disques, TheListShowsTheLetterAndTheLabelOfADiskOtherThanA) {
    // A: hides its label even when it has one; elsewhere an empty label must leave no trailing
    // space, so F gives "F:".
    const std::pair<Disque, std::string> cas[] = {
        {Disque{'A', true, 1, "DISQUETTE"}, "A:"},
        {Disque{'A', false, 0, ""}, "A:"},
        {Pret('E', 1, "CLE USB"), "E: CLE USB"},
        {Pret('F', 1, ""), "F:"},
    };
    for (const auto& [disque, texte] : cas)
        EXPECT_EQ(TexteDisque(disque), texte);
}

} // namespace
