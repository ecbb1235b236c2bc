// The journal shared with the fax program: Tramel's records go at the end as it is at each
// write, whatever the other writer added meanwhile; and a journal that a power cut took away
// in the middle of its replacement comes back from Tramel's own whole temporary file.

#include "journal/Journal.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

namespace {

constexpr std::size_t L = FaxRecu::Longueur;

// The number graine + i goes both into the file name and to FaireFiche, so Fiches(3, 10) holds
// FAX10.DAT to FAX12.DAT. Callers keep their ranges apart (10, 50, 60) so that a record found in
// the wrong place can be told from the one expected there.
std::vector<FaxRecu> Fiches(int n, unsigned graine) {
    std::vector<FaxRecu> fiches;
    for (int i = 0; i < n; ++i) {
        ChampsFiche c;
        c.fichier = "FAX" + std::to_string(graine + static_cast<unsigned>(i)) + ".DAT";
        fiches.push_back(FaireFiche(c, graine + static_cast<unsigned>(i)));
    }
    return fiches;
}

// What the wait for another writer did, in place of sleeping.
int pauses = 0;
// PauseEssai counts the wait before it calls this, so on the first wait the hook already sees
// pauses equal to 1. Left empty, it makes a wait do nothing but count.
std::function<void()> pendantPause;
void WINAPI PauseEssai(DWORD) {
    ++pauses;
    if (pendantPause)
        pendantPause();
}

// The journal code waits through the replaceable pointer PauseEcrivain, which lets these tests run
// without real delays and act as the other writer at the exact moment of a wait. The pointer, the
// counter and the hook are globals, so each test must set them up afresh.
class AjoutConcurrent : public ::testing::Test {
protected:
    void SetUp() override {
        pauses = 0;
        pendantPause = nullptr;
        PauseEcrivain = PauseEssai;
    }
    // Sleep goes back in so that later tests in the same process do not call PauseEssai. The hook
    // is cleared because it may hold references to locals of a test body that has already ended.
    void TearDown() override {
        PauseEcrivain = Sleep;
        pendantPause = nullptr;
    }
    // Must stay declared before journal, whose initializer calls dossier.Chemin(); members are
    // built in declaration order.
    DossierTemporaire dossier;
    const std::string journal = dossier.Chemin() + "Recu.jrn";
};

} // namespace

TEST_F(AjoutConcurrent, EveryRecordOfTheOtherWriterStaysWhereverItFallsAmongOurs) {
    const auto nos = Fiches(3, 10);
    const std::string a = OctetsJournal(Fiches(1, 50));
    const std::string b = OctetsJournal(Fiches(1, 60));
    struct Cas {
        const char* quoi;
        std::string depart;             // the journal before Tramel opens it
        std::vector<std::string> avant; // avant[i]: what the other writer appends before our record i
        std::string pendant;            // appended during the wait for a whole length
        std::string attendu;
        // An exact count, so waiting when the length is already whole fails as surely as not
        // waiting at all.
        int pauses; // waits needed
    };
    const std::string ab = a + b;
    // In the last two cases the other writer leaves 100 of a record's 283 bytes. If the other 183
    // arrive during the first wait, one pause is enough and the record stays. If they never come,
    // the writer pauses AttenteFinIncomplete / PasAttente times, then puts its own record where
    // the torn one began, so the result holds our three records alone.
    const Cas cas[] = {
        {"appended before our first record", "", {a, "", ""}, "", a + OctetsJournal(nos), 0},
        {"appended between ours",
         "",
         {"", a, b},
         "",
         OctetsJournal({nos[0]}) + a + OctetsJournal({nos[1]}) + b + OctetsJournal({nos[2]}),
         0},
        {"two appended at once, behind an old journal",
         b,
         {"", ab, ""},
         "",
         b + OctetsJournal({nos[0]}) + ab + OctetsJournal({nos[1], nos[2]}),
         0},
        {"a record being written is waited for",
         "",
         {"", a.substr(0, 100), ""},
         a.substr(100),
         OctetsJournal({nos[0]}) + a + OctetsJournal({nos[1], nos[2]}),
         1},
        {"a tail that stays torn is written over",
         "",
         {"", a.substr(0, 100), ""},
         "",
         OctetsJournal(nos),
         static_cast<int>(AttenteFinIncomplete / PasAttente)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Each case starts without the previous journal. An empty depart leaves no file at all, so
        // OuvrirAjout has to create it.
        DeleteFileA(journal.c_str());
        if (!c.depart.empty())
            EcrireOctets(journal, c.depart);
        pauses = 0;
        // The pauses == 1 test makes the missing bytes arrive once; without it every further wait
        // would append them again.
        pendantPause = [&] {
            if (!c.pendant.empty() && pauses == 1)
                AjouterCommeTelvio(journal, c.pendant);
        };
        // The journal is opened once and stays open while AjouterCommeTelvio adds to the same
        // file. A position remembered from the opening or from our last write would therefore
        // overwrite the other writer's bytes.
        FichierJournal ouvert = OuvrirAjout(journal);
        for (std::size_t i = 0; i < nos.size(); ++i) {
            if (!c.avant[i].empty())
                AjouterCommeTelvio(journal, c.avant[i]);
            EcrireFiche(ouvert, nos[i]);
        }
        FermerJournal(ouvert);
        EXPECT_EQ(LireOctets(journal), c.attendu);
        EXPECT_EQ(pauses, c.pauses);
    }
}

// Covers which file RetablirJournal picks and what it leaves on the disk. A torn candidate is cut
// at 300 bytes, one whole record of 283 and 17 bytes of the next, so a length that is no multiple
// of the record rules it out even though its first record is complete.
TEST_F(AjoutConcurrent, AJournalMissingAfterACutReplacementComesBackFromTheWholeTemporaryFile) {
    const std::string entier = OctetsJournal(Fiches(2, 10));
    const std::string recent = OctetsJournal(Fiches(3, 20));
    struct Fichier {
        std::string nom;
        std::string octets;
        int age; // larger: written earlier
    };
    struct Cas {
        const char* quoi;
        std::vector<Fichier> fichiers;
        // The name is expected as the disk spells it, so "recu.$0a" comes back in small letters;
        // nullopt means that no file was moved.
        std::optional<std::string> remis; // the file put in place of the journal
        std::string journalApres;         // what Recu.jrn holds then ("" when none)
    };
    const Cas cas[] = {
        {"the journal is there: nothing moves",
         {{"Recu.jrn", entier, 0}, {"Recu.$00", recent, 0}},
         std::nullopt,
         entier},
        {"missing, its whole temporary file is put back", {{"Recu.$00", entier, 0}}, "Recu.$00", entier},
        {"a later counter, spelled in small letters", {{"recu.$0a", entier, 0}}, "recu.$0a", entier},
        {"a torn temporary file lists nothing for sure", {{"Recu.$00", entier.substr(0, 300), 0}}, std::nullopt, ""},
        {"of two whole ones, the one written last",
         {{"Recu.$00", entier, 2}, {"Recu.$01", recent, 0}},
         "Recu.$01",
         recent},
        {"files of other names are not Tramel's",
         {{"Recu.bak", entier, 0}, {"Recu.$$$", entier, 0}, {"Recu.$000", entier, 0}},
         std::nullopt,
         ""},
        {"nothing at all", {}, std::nullopt, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A temporary file left by the case before would be a candidate in this one.
        ViderDossier(dossier.Chemin());
        for (const auto& f : c.fichiers) {
            EcrireOctets(dossier.Chemin() + f.nom, f.octets);
            FILETIME ecriture;
            GetSystemTimeAsFileTime(&ecriture);
            // The two 32-bit halves are joined so that the subtraction can borrow from the high
            // one.
            ULARGE_INTEGER t{{ecriture.dwLowDateTime, ecriture.dwHighDateTime}};
            // Age is in hours and a FILETIME counts units of 100 ns, so one hour is 3600 x
            // 10,000,000 = 36,000,000,000 units, too many for 32 bits. With age 2, Recu.$00 is
            // dated two hours before Recu.$01, which makes the order certain where two quick
            // writes could share a time.
            t.QuadPart -= static_cast<ULONGLONG>(f.age) * 3600ULL * 10000000ULL;
            ecriture = {t.LowPart, t.HighPart};
            // The time is set after the content, since writing the content would date the file
            // anew. FILE_WRITE_ATTRIBUTES is the access that SetFileTime asks for.
            HANDLE h = CreateFileA((dossier.Chemin() + f.nom).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            SetFileTime(h, nullptr, nullptr, &ecriture);
            CloseHandle(h);
        }
        EXPECT_EQ(RetablirJournal(journal), c.remis);
        EXPECT_EQ(Existe(journal) ? LireOctets(journal) : std::string(), c.journalApres);
        if (c.remis) {
            // Putting back is a move: a copy that left the temporary file behind would fail here.
            EXPECT_FALSE(Existe(dossier.Chemin() + *c.remis));
        }
    }
}

// An append to a missing journal puts the lost one back first rather than starting an empty one.
TEST_F(AjoutConcurrent, AppendingToAMissingJournalFirstPutsBackTheLostOne) {
    const auto anciennes = Fiches(2, 10);
    const auto nouvelle = Fiches(1, 30);
    // Only the temporary file exists when OuvrirAjout is called, so the old records can reach the
    // journal by no other way than the recovery.
    EcrireOctets(dossier.Chemin() + "Recu.$00", OctetsJournal(anciennes));
    FichierJournal ouvert = OuvrirAjout(journal);
    EcrireFiche(ouvert, nouvelle[0]);
    FermerJournal(ouvert);
    EXPECT_EQ(LireOctets(journal), OctetsJournal(anciennes) + OctetsJournal(nouvelle));
    // The folder must hold the journal alone, under its proper name, with no temporary file
    // remaining.
    EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});
}
