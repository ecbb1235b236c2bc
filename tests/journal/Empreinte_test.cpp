// The listed state's fingerprint: any change of a record's bytes, wherever it falls and
// however several changes combine, gives another value.

#include "journal/Empreinte.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t L = FaxRecu::Longueur;

// Starts from a new Empreinte at each call, so two values can differ only through the records
// given and their order.
std::uint64_t Valeur(const std::vector<FaxRecu>& fiches) {
    Empreinte empreinte;
    empreinte.Ajouter(fiches);
    return empreinte.Valeur();
}

// Works on its own copy and flips bits with XOR, so any mask other than 0 is sure to change the
// byte, whatever it held. Naming one position twice with the same mask would undo the change.
FaxRecu Changee(FaxRecu fiche, std::initializer_list<std::pair<std::size_t, unsigned char>> changements) {
    for (const auto& [position, masque] : changements)
        fiche.octets[position] ^= masque;
    return fiche;
}

} // namespace

TEST(Empreinte, SeesOneByteChangedAtTheFirstAMiddleAndTheLastOffsetOfARecord) {
    const std::vector<FaxRecu> journal = {FaireFiche({}, 1), FaireFiche({}, 2), FaireFiche({}, 3)};
    const std::uint64_t avant = Valeur(journal);
    // The last offsets lie behind the last whole 8-byte word (283 = 35 x 8 + 3).
    const std::size_t positions[] = {0, 7, L / 2, L - 4, L - 3, L - 1};
    const unsigned char masques[] = {0x01, 0x80, 0xFF};
    for (std::size_t fiche = 0; fiche < journal.size(); ++fiche)
        for (const std::size_t position : positions)
            for (const unsigned char masque : masques) {
                SCOPED_TRACE("fiche " + std::to_string(fiche) + ", octet " + std::to_string(position) + ", masque " +
                             std::to_string(masque));
                // Copied afresh for each combination, so that exactly one byte differs from the
                // journal behind avant.
                std::vector<FaxRecu> change = journal;
                change[fiche] = Changee(change[fiche], {{position, masque}});
                EXPECT_NE(Valeur(change), avant);
            }
}

// Read little-endian, bytes 7, 15, 23 and so on hold the top bits of the 8-byte words. Modulo
// 2^64, 2^63 times any odd number is 2^63 again, so a multiplication alone carries such a flip
// along unchanged and a second flip in a later word can cancel it. The cases therefore flip top
// bits in pairs or fours.
TEST(Empreinte, SeesChangesThatCancelledOutInTheOldMultiplyOnlyStep) {
    struct Cas {
        const char* quoi;
        FaxRecu a, b;
    };
    ChampsFiche martin, maotin;
    martin.emetteur = "Ets Martin et Fils";
    // In Windows-1252 "r" is 72 hex and "ò" F2, "F" is 46 and "Æ" C6: each pair differs by 80 hex,
    // the top bit alone.
    maotin.emetteur = "Ets Maòtin et Æils"; // the top bits of bytes 7 and 15 of the record flipped
    const FaxRecu fiche = FaireFiche({}, 4);
    const Cas cas[] = {
        {"two senders a top bit apart in two words", FaireFiche(martin), FaireFiche(maotin)},
        {"top bits of two neighbouring words", fiche, Changee(fiche, {{7, 0x80}, {15, 0x80}})},
        {"top bits of the first and the last whole word", fiche, Changee(fiche, {{7, 0x80}, {279, 0x80}})},
        {"top bits of four words", fiche, Changee(fiche, {{39, 0x80}, {47, 0x80}, {55, 0x80}, {63, 0x80}})},
        {"a top bit and the tail's last byte", fiche, Changee(fiche, {{279, 0x80}, {L - 1, 0x80}})},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Guards the case itself: if the two records were equal, the comparisons below would say
        // nothing about the fingerprint.
        ASSERT_NE(c.a.octets, c.b.octets);
        EXPECT_NE(Valeur({c.a}), Valeur({c.b}));
        // Within a journal as well, whatever record follows.
        EXPECT_NE(Valeur({fiche, c.a, fiche}), Valeur({fiche, c.b, fiche}));
    }
}

TEST(Empreinte, SeesRecordsSwappedAndGoesOnFromAValueAsIfItsRecordsCameFirst) {
    const FaxRecu a = FaireFiche({}, 5), b = FaireFiche({}, 6);
    EXPECT_NE(Valeur({a, b}), Valeur({b, a}));
    EXPECT_NE(Valeur({a}), Valeur({a, a}));
    // The value is all the state there is to carry over, so a journal can be taken in several
    // batches of whole records.
    Empreinte suite(Valeur({a}));
    suite.Ajouter(std::vector<FaxRecu>{b});
    EXPECT_EQ(suite.Valeur(), Valeur({a, b}));
}
