// One file's verified copy on real files: what it leaves at the new name for each outcome.

#include "transfer/carry/CopieVerifiee.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bytes that differ from block to block, so a shifted or repeated block would show.
std::string Octets(std::size_t taille) {
    std::string octets(taille, '\0');
    // The factor 7 is odd, so the first term runs through all 256 values before repeating, and i /
    // 251 shifts it by one every 251 bytes: byte 0 is 0, but byte 256 is (1792 + 1) & 0xFF = 1.
    // Blocks of 256 bytes or a larger power of two therefore don't look alike.
    for (std::size_t i = 0; i < taille; ++i)
        octets[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return octets;
}

bool ToujoursOui(unsigned long long) { return true; }

class CopieVerifiee : public ::testing::Test {
protected:
    // The hook outlives the fixture, so it is cleared even when an assertion ends a test early;
    // otherwise the next test would read back damaged bytes.
    void TearDown() override { AlterationRelecture = nullptr; }
    // Declared before the two paths because members are initialised in this order and both are
    // built from it.
    DossierTemporaire dossier;
    const std::string depart = dossier.Chemin() + "FAX00001.DAT";
    const std::string arrivee = dossier.Chemin() + "COPIE.DAT";
};

TEST_F(CopieVerifiee, AWholeCopyIsLeftEqualToItsOriginal) {
    // Empty, within one block, across copy and read-back blocks and not a multiple of them.
    for (const std::size_t taille : {std::size_t{0}, std::size_t{5000}, std::size_t{600001}}) {
        SCOPED_TRACE(taille);
        // The previous size's copy still holds the name and would give NomPris.
        DeleteFileA(arrivee.c_str());
        EcrireOctets(depart, Octets(taille));
        std::vector<unsigned long long> avances;
        const ResultatCopie r = CopierVerifier(depart, arrivee, [&](unsigned long long n) {
            avances.push_back(n);
            return true;
        });
        EXPECT_EQ(r.issue, IssueCopie::Verifiee);
        EXPECT_EQ(LireOctets(arrivee), Octets(taille));
        // back() needs an element, so the callback must run at least once, even for an empty file,
        // where it reports 0.
        ASSERT_FALSE(avances.empty());
        EXPECT_EQ(avances.back(), taille);
    }
}

TEST_F(CopieVerifiee, ANameTakenSinceItWasFoundFreeIsLeftAlone) {
    EcrireOctets(depart, Octets(100));
    EcrireOctets(arrivee, "arrivé entre-temps");
    EXPECT_EQ(CopierVerifier(depart, arrivee, ToujoursOui).issue, IssueCopie::NomPris);
    EXPECT_EQ(LireOctets(arrivee), "arrivé entre-temps");

    const std::string sousDossier = dossier.Chemin() + "DOSSIER.DAT";
    // A folder holding the name counts as taken too, and what it contains must survive.
    ASSERT_TRUE(CreateDirectoryA(sousDossier.c_str(), nullptr));
    EcrireOctets(sousDossier + "\\dedans", "dedans");
    EXPECT_EQ(CopierVerifier(depart, sousDossier, ToujoursOui).issue, IssueCopie::NomPris);
    EXPECT_EQ(LireOctets(sousDossier + "\\dedans"), "dedans");
}

TEST_F(CopieVerifiee, ACopyThatFailsOrIsStoppedOrReadsBackWrongLeavesNothing) {
    struct Cas {
        const char* quoi;
        bool source;                          // the original exists
        // Offsets count within the buffer handed over, hence the checks on its length before
        // indexing.
        void (*alteration)(char*, std::size_t); // damage to what is read back
        unsigned long long arretA;            // stop once this many bytes are copied (0: never)
        IssueCopie attendue;
    };
    const Cas cas[] = {
        {"missing original", false, nullptr, 0, IssueCopie::Echec},
        {"one byte read back changed", true, [](char* o, std::size_t n) { if (n > 40000) o[40000] ^= 1; }, 0,
         IssueCopie::Differente},
        {"last byte read back changed", true, [](char* o, std::size_t n) { if (n == 50000) o[n - 1] ^= 1; }, 0,
         IssueCopie::Differente},
        {"stopped after the first block", true, nullptr, 1, IssueCopie::Arretee},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        DeleteFileA(depart.c_str());
        if (c.source)
            EcrireOctets(depart, Octets(50000));
        AlterationRelecture = c.alteration;
        const ResultatCopie r = CopierVerifier(depart, arrivee, [&](unsigned long long n) {
            // With arretA at 1, a report of 0 bytes goes on and the first non-zero one stops the
            // copy.
            return c.arretA == 0 || n < c.arretA;
        });
        EXPECT_EQ(r.issue, c.attendue);
        // The loop never deletes arrivee, so a leftover here would also make the next case meet a
        // taken name.
        EXPECT_FALSE(Existe(arrivee));
        if (c.source) {
            EXPECT_EQ(LireOctets(depart), Octets(50000));
        }
    }
}

} // namespace
