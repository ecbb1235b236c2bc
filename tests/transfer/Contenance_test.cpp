// What fits on the target: the one rule of the band's forecast and of the transfer. Files
// take whole allocation units, the journal grows by one record per fax and takes a unit more
// when it crosses into one, and the first fax that does not fit ends the count.

#include "transfer/disks/Contenance.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <tuple>
#include <string>
#include <vector>

namespace {

// How many of these files, taken in order, fit: the transfer's rule over a selection.
std::size_t Tiennent(const std::vector<unsigned long long>& tailles, const PlaceCible& place) {
    Contenance contenance(place);
    std::size_t n = 0;
    while (n < tailles.size() && contenance.Prendre(tailles[n]))
        ++n;
    return n;
}

constexpr unsigned long long Max = std::numeric_limits<unsigned long long>::max();

struct Cas {
    const char* quoi;
    std::vector<unsigned long long> tailles;
    PlaceCible place; // libres, grappe, journal
    std::size_t tiennent;
};

TEST(Contenance, TheFirstFaxesThatFitWithTheirRecordsInWholeUnits) {
    const Cas cas[] = {
        {"two units of file, two of journal: exactly the room", {512, 512}, {2048, 512, 0}, 2},
        {"one byte short for the second record's unit", {512, 512}, {2047, 512, 0}, 1},
        {"bytes alone would fit, a unit each does not", {100, 100, 100}, {1000, 512, 0}, 0},
        {"bytes only, the records counted", {100, 100, 100}, {1000, 1, 0}, 2},
        {"the journal's unit has room for the record", {4096}, {4096, 4096, 283}, 1},
        {"a first record takes a unit of its own", {4096}, {4096, 4096, 0}, 0},
        {"a torn tail is written over, not added to", {0}, {266, 1, 300}, 1},
        {"one byte fewer than that", {0}, {265, 1, 300}, 0},
        {"a file of 0 bytes takes no unit, its record one", {0}, {512, 512, 0}, 1},
        {"the first that does not fit ends it, smaller ones after too", {500, 10}, {400, 1, 0}, 0},
        {"in order: the big one last", {10, 10, 5000}, {4096 * 3, 4096, 0}, 2},
        {"an unknown unit counts bytes", {100}, {383, 0, 0}, 1},
        {"a size past any disk", {Max}, {Max, 4096, 0}, 0},
        {"nothing chosen", {}, {0, 512, 0}, 0},
        {"a 1.44 MB floppy, 3 faxes of 500 KB: two fit", {512000, 512000, 512000},
         {1457664, 512, 0}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(Tiennent(c.tailles, c.place), c.tiennent);
        // Fax by fax as the transfer asks: the same answer, and none after the first refused.
        Contenance contenance(c.place);
        std::size_t pris = 0;
        bool refuse = false;
        for (const unsigned long long taille : c.tailles) {
            const bool tient = contenance.Prendre(taille);
            EXPECT_FALSE(tient && refuse) << "a fax taken after one refused";
            refuse = refuse || !tient;
            pris += tient;
        }
        EXPECT_EQ(pris, c.tiennent);
    }
}

TEST(Contenance, UnitsAreWhole) {
    const std::tuple<unsigned long long, unsigned long long, unsigned long long> cas[] = {
        {0, 512, 0}, {1, 512, 512}, {512, 512, 512}, {513, 512, 1024}, {283, 4096, 4096}, {283, 0, 283}, {7, 1, 7}};
    for (const auto& [octets, grappe, encombrement] : cas)
        EXPECT_EQ(Encombrement(octets, grappe), encombrement) << octets << " in units of " << grappe;
}

// The band's shortcut for a large selection: when it says all fit, the rule agrees, whatever
// the sizes one by one; it never says so of a selection larger than the room.
TEST(Contenance, TheShortcutNeverSaysAllFitWhenTheRuleDoesNot) {
    const std::vector<std::vector<unsigned long long>> selections = {
        {1, 1, 1}, {4095, 1, 4097}, {0, 0, 0, 0}, {100000, 3}, {511, 513, 1025, 2047}, {1}};
    for (const unsigned long long grappe : {1ull, 512ull, 4096ull, 32768ull})
        for (const unsigned long long journal : {0ull, 283ull, 4000ull, 4096ull - 10})
            for (const auto& tailles : selections)
                for (unsigned long long libres = 0; libres < 300000; libres += 997) {
                    const PlaceCible place{libres, grappe, journal};
                    const unsigned long long octets = std::accumulate(tailles.begin(), tailles.end(), 0ull);
                    if (ToutTient(tailles.size(), octets, place)) {
                        ASSERT_EQ(Tiennent(tailles, place), tailles.size())
                            << "unit " << grappe << ", journal " << journal << ", room " << libres;
                    }
                }
    EXPECT_TRUE(ToutTient(3, 300, {100000, 512, 0}));
    EXPECT_FALSE(ToutTient(3, 300, {1000, 512, 0}));
    EXPECT_TRUE(ToutTient(1000000, 50ull << 30, {1ull << 40, 4096, 0})) << "a million faxes on a large disk";
    EXPECT_FALSE(ToutTient(std::numeric_limits<std::size_t>::max(), Max, {Max, 4096, 0})) << "no overflow";
}

} // namespace
