// Journal files on real files: what each operation hands over, leaves on disk, and raises.

#include "journal/Journal.h"
#include "journal/Protection.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

// Distinct records; the second one is not listed, which reading must not care about.
std::vector<FaxRecu> Fiches(int n, unsigned graine = 1) {
    std::vector<FaxRecu> fiches;
    for (int i = 0; i < n; ++i) {
        ChampsFiche c;
        // With i below 10 the name keeps eight characters before the dot, FAX00003.DAT for i = 3.
        c.fichier = "FAX0000" + std::to_string(i) + ".DAT";
        c.present = i == 1 ? 0 : 1;
        // A record depends on i and graine + i, not on n, so Fiches(1, 40)[0] is the same record
        // as Fiches(2, 40)[0]. Tests that write records singly and compare them with a longer run
        // count on this.
        fiches.push_back(FaireFiche(c, graine + static_cast<unsigned>(i)));
    }
    return fiches;
}

// The records come back only when LireJournal returns. If it throws, those gathered so far are
// lost, so tests of a failing read keep a vector of their own.
std::vector<FaxRecu> Lire(const std::string& chemin) {
    std::vector<FaxRecu> lues;
    LireJournal(chemin, [&lues](const FaxRecu& f) { lues.push_back(f); });
    return lues;
}

// The caller chooses the mode through ouvrir: OuvrirAjout adds behind what is there,
// ReecrireJournal starts from nothing.
void Ecrire(const std::string& chemin, FichierJournal (*ouvrir)(const std::string&),
            const std::vector<FaxRecu>& fiches) {
    FichierJournal journal = ouvrir(chemin);
    for (const auto& f : fiches)
        EcrireFiche(journal, f);
    // The close has to be explicit: a rewrite takes the journal's place here, and one that is
    // merely destroyed is abandoned.
    FermerJournal(journal);
}

// The error an action raises; the test fails when none comes.
EInOutError Echec(const std::function<void()>& action) {
    // Only EInOutError is caught. Another exception passes through and fails the test with its own
    // message.
    try {
        action();
    } catch (const EInOutError& e) {
        return e;
    }
    // ADD_FAILURE marks the test as failed without leaving the function, so a value still has to
    // be returned.
    ADD_FAILURE() << "no EInOutError";
    return EInOutError(0);
}

// No handle is left on the file: it opens with no sharing at all.
bool Libre(const std::string& chemin) {
    // A share mode of 0 makes the open fail while another handle exists. Since writing is asked
    // for too, a missing or read-only file also gives false, so the check suits only a writable
    // journal that exists.
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // Without this close, the next operation on the journal would meet the check's own handle.
    CloseHandle(h);
    return true;
}

bool EstDossier(const std::string& chemin) {
    const DWORD attributs = GetFileAttributesA(chemin.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, so testing the directory bit alone would take
    // a missing path for a folder.
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY);
}

// Nested folders under the base so that the returned folder path (ending with a backslash)
// has exactly the given length; created through the long-path prefix, as the plain call
// refuses folders this deep.
std::string DossierDeLongueur(std::string dossier, std::size_t longueur) {
    // The starting path must end with a backslash and must not be exactly one character short,
    // since a step needs a name and its backslash. A path already long enough comes back as it is,
    // with no folder created.
    while (dossier.size() < longueur) {
        std::size_t reste = longueur - dossier.size();
        std::size_t nom = std::min<std::size_t>(reste - 1, 100);
        // With 102 characters to go, a name of 100 and its backslash would leave 1. Shortening the
        // name to 99 leaves 2, which the next turn fills with "d" and a backslash.
        if (reste - (nom + 1) == 1) // a last step of one character would have no name
            --nom;
        dossier += std::string(nom, 'd') + "\\";
        // Behind this prefix Windows takes the path as written, without normalising it, so it has
        // to be absolute and use backslashes only.
        const std::wstring large = L"\\\\?\\" + std::wstring(dossier.begin(), dossier.end()); // ASCII only
        // The call also fails on a folder that already exists, so the starting folder must not
        // hold one of the same name.
        if (!CreateDirectoryW(large.c_str(), nullptr))
            throw std::runtime_error("cannot create " + dossier);
    }
    return dossier;
}

// GoogleTest builds a new fixture for each test, so no journal carries over from one test to the
// next, and a test can compare the folder's whole contents.
class JournalFichier : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    // Initialised from dossier, so it must stay declared after it: members are built in the order
    // of their declaration.
    const std::string journal = dossier.Chemin() + "Recu.jrn";
};

} // namespace

TEST_F(JournalFichier, ReadingHandsOverEveryWholeRecordInFileOrder) {
    // An empty file is a valid journal: reading it hands over nothing and raises nothing.
    for (int n : {0, 1, 4}) {
        SCOPED_TRACE(n);
        const auto fiches = Fiches(n);
        EcrireOctets(journal, OctetsJournal(fiches));
        // Comparing the bytes of both lists checks number, order and content at once.
        EXPECT_EQ(OctetsJournal(Lire(journal)), OctetsJournal(fiches));
        EXPECT_TRUE(Libre(journal));
    }
}

TEST_F(JournalFichier, ReadingATornTailFailsWithCode100AfterTheWholeRecords) {
    // The tails run from a single byte to 282, still short of a whole record. The last case has no
    // whole record at all, so the error must come without a call to the receiver.
    const std::pair<int, std::size_t> cas[] = {{3, 1}, {3, 282}, {0, 1}};
    for (const auto& [n, reste] : cas) {
        SCOPED_TRACE(std::to_string(n) + " records + " + std::to_string(reste));
        const auto fiches = Fiches(n);
        EcrireOctets(journal, OctetsJournal(fiches) + std::string(reste, '\x55'));
        std::vector<FaxRecu> lues;
        // lues lives outside the action, so what was handed over before the error can still be
        // checked after it.
        const EInOutError e = Echec([&] { LireJournal(journal, [&](const FaxRecu& f) { lues.push_back(f); }); });
        EXPECT_EQ(e.Code(), 100u);
        EXPECT_STREQ(e.what(), "Lecture au delà de la fin de fichier");
        EXPECT_EQ(OctetsJournal(lues), OctetsJournal(fiches));
        EXPECT_TRUE(Libre(journal));
    }
}

// Listing only reads: a read-only journal (as on a write-protected floppy) is listed whole.
// A journal about to be rewritten is read asking for writing too, and that refuses it.
TEST_F(JournalFichier, ReadingNeedsNoWriteAccessUnlessAskedFor) {
    struct Cas {
        const char* quoi;
        std::string chemin;
        bool ecriture;
        unsigned long code; // 0: every record read
    };
    const auto fiches = Fiches(2);
    EcrireOctets(journal, OctetsJournal(fiches));
    ASSERT_TRUE(SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_READONLY));
    // The expected codes are those of Windows: 2 for a missing file, 3 for a missing folder, 5 for
    // access denied.
    const Cas cas[] = {
        {"read-only, listed", journal, false, 0},
        {"read-only, to be rewritten", journal, true, 5},
        {"missing", dossier.Chemin() + "Absent.jrn", false, 2},
        {"missing folder", dossier.Chemin() + "Absent\\Recu.jrn", false, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ReglagesLecture reglages;
        reglages.ecriture = c.ecriture;
        std::vector<FaxRecu> lues;
        // The same call serves both outcomes: run directly when it must succeed, or inside Echec
        // when it must raise.
        auto lire = [&] {
            LireJournalParBlocs(c.chemin, [&](std::span<const FaxRecu> f) { lues.insert(lues.end(), f.begin(), f.end()); },
                                reglages);
        };
        if (c.code == 0) {
            lire();
            EXPECT_EQ(OctetsJournal(lues), OctetsJournal(fiches));
        } else {
            EXPECT_EQ(Echec(lire).Code(), c.code);
            // The refusal comes at opening, before a single record is handed over.
            EXPECT_TRUE(lues.empty());
        }
        // A failed read must not create the journal it was looking for.
        EXPECT_FALSE(Existe(dossier.Chemin() + "Absent.jrn"));
    }
    EXPECT_EQ(Lire(journal).size(), 2u) << "one record at a time as well";
    EXPECT_EQ(LireOctets(journal), OctetsJournal(fiches));
    SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(MessageErreurES(2), "Fichier introuvable");
}

// Whether a journal that can be read may also be written: only a refusal of writing counts,
// not a journal that is missing or held by another program for a moment.
TEST_F(JournalFichier, WritingRefusedIsToldOnlyForAProtectedJournal) {
    const std::string ancien = OctetsJournal(Fiches(2));
    EcrireOctets(journal, ancien);
    EXPECT_EQ(EcritureRefusee(journal), std::nullopt) << "writable";
    {
        // With a share mode of 0 other opens fail with a sharing violation. That passes once the
        // handle is closed, so it must not be reported as a refusal of writing.
        HANDLE tenu = CreateFileA(journal.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
        EXPECT_EQ(EcritureRefusee(journal), std::nullopt) << "held without sharing";
        CloseHandle(tenu);
    }
    EXPECT_EQ(EcritureRefusee(dossier.Chemin() + "Absent.jrn"), std::nullopt) << "missing";
    ASSERT_TRUE(SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(EcritureRefusee(journal), std::optional<unsigned long>(ERROR_ACCESS_DENIED)) << "read-only";
    SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(LireOctets(journal), ancien) << "looking writes nothing";
    // The exact listing also shows that asking about Absent.jrn did not create it.
    EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});
}

TEST_F(JournalFichier, ReadingClosesTheJournalWhenTheReceiverFails) {
    EcrireOctets(journal, OctetsJournal(Fiches(3)));
    int recues = 0;
    EXPECT_THROW(LireJournal(journal,
                             [&](const FaxRecu&) {
                                 // The receiver throws on the second of three records. A count
                                 // that stays at 2 shows that reading stops there, and the
                                 // exception must arrive with its own type.
                                 if (++recues == 2)
                                     throw std::runtime_error("receiver");
                             }),
                 std::runtime_error);
    EXPECT_EQ(recues, 2);
    EXPECT_TRUE(Libre(journal));
}

TEST_F(JournalFichier, AppendingCreatesAMissingJournal) {
    const auto fiches = Fiches(2);
    Ecrire(journal, OuvrirAjout, fiches);
    EXPECT_EQ(LireOctets(journal), OctetsJournal(fiches));
    EXPECT_TRUE(Libre(journal));
}

TEST_F(JournalFichier, AppendingStartsBehindTheLastWholeRecord) {
    // With {3, 100} the hundred stray bytes must go and the first new record must start at 3 *
    // FaxRecu::Longueur. With {0, 100} it must start at 0.
    const std::pair<int, std::size_t> cas[] = {{0, 0}, {3, 0}, {3, 100}, {0, 100}};
    for (const auto& [n, reste] : cas) {
        SCOPED_TRACE(std::to_string(n) + " records + " + std::to_string(reste));
        const auto anciennes = Fiches(n);
        // Seeds 50 and 51 keep the new records distinct from the old ones, whose seeds start at 1.
        const auto nouvelles = Fiches(2, 50);
        EcrireOctets(journal, OctetsJournal(anciennes) + std::string(reste, '\x55'));
        Ecrire(journal, OuvrirAjout, nouvelles);
        EXPECT_EQ(LireOctets(journal), OctetsJournal(anciennes) + OctetsJournal(nouvelles));
        EXPECT_TRUE(Libre(journal));
    }
}

TEST_F(JournalFichier, AppendingFailsOnAFolderOrAReadOnlyJournalAndChangesNothing) {
    // A folder bearing the journal's name cannot be opened as a file. The image inside shows that
    // the failed open neither removes nor empties the folder.
    ASSERT_TRUE(CreateDirectoryA(journal.c_str(), nullptr));
    EcrireOctets(journal + "\\FAX00001.DAT", "image");
    EXPECT_NE(Echec([&] { OuvrirAjout(journal); }).Code(), 0u);
    EXPECT_TRUE(EstDossier(journal));
    EXPECT_EQ(ContenuDossier(journal + "\\"), std::vector<std::string>{"FAX00001.DAT"});
    EXPECT_EQ(LireOctets(journal + "\\FAX00001.DAT"), "image");

    const std::string protege = dossier.Chemin() + "Protege.jrn";
    EcrireOctets(protege, OctetsJournal(Fiches(2)));
    ASSERT_TRUE(SetFileAttributesA(protege.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Echec([&] { OuvrirAjout(protege); }).Code(), 5u);
    EXPECT_EQ(LireOctets(protege), OctetsJournal(Fiches(2)));
}

// Writes that store part of a record: the first `ecrits` bytes go to the file, then the
// call fails with `code`, or reports a short write when `code` is 0.
struct EcritureEntamee {
    // The replacement must have the plain signature of WriteFile and cannot carry an object, so
    // its settings are static. Only one EcritureEntamee may therefore be alive at a time.
    static inline DWORD ecrits = 0;
    static inline DWORD code = 0;
    static BOOL WINAPI Ecrire(HANDLE h, LPCVOID octets, DWORD, LPDWORD faits, LPOVERLAPPED) {
        // The length asked for is ignored. The bytes really reach the file and move its position,
        // which is what EcrireFiche has to undo; ecrits must not exceed the buffer it passes.
        if (!WriteFile(h, octets, ecrits, faits, nullptr))
            return FALSE;
        // Success is reported with faits below the length asked for, so the caller can notice only
        // by comparing the two.
        if (code == 0)
            return TRUE;
        // Set last, so that the real WriteFile cannot change the code the caller is to find.
        SetLastError(code);
        return FALSE;
    }
    explicit EcritureEntamee(DWORD n, DWORD c) {
        ecrits = n;
        code = c;
        EcritureFiche = Ecrire;
    }
    // The real function returns at the end of the scope, even when a check throws, so later writes
    // go through whole.
    ~EcritureEntamee() { EcritureFiche = WriteFile; }
};

TEST_F(JournalFichier, AWriteThatFailsPartWayCutsTheJournalBackToItsLastWholeRecord) {
    struct Cas {
        DWORD ecrits, code;
        unsigned long attendu;
    };
    // A short write brings no Windows error, so CodeEcritureCourte stands for it. The last case
    // stores nothing, and the journal must still take the next record in the right place.
    const Cas cas[] = {
        {100, ERROR_DISK_FULL, ERROR_DISK_FULL},
        {282, 0, CodeEcritureCourte},
        {0, ERROR_WRITE_PROTECT, ERROR_WRITE_PROTECT},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.ecrits) + " bytes, code " + std::to_string(c.code));
        for (auto ouvrir : {OuvrirAjout, ReecrireJournal}) {
            EcrireOctets(journal, OctetsJournal(Fiches(2)));
            FichierJournal ouvert = ouvrir(journal);
            // This whole record, written since opening, must survive the failure: the cut goes
            // back to its end, not to the length the journal had when opened.
            EcrireFiche(ouvert, Fiches(1, 30)[0]);
            {
                EcritureEntamee entamee(c.ecrits, c.code);
                EXPECT_EQ(Echec([&] { EcrireFiche(ouvert, Fiches(1, 40)[0]); }).Code(), c.attendu);
            }
            // The next record follows the last whole one.
            EcrireFiche(ouvert, Fiches(1, 50)[0]);
            FermerJournal(ouvert);
            // An append keeps the two old records in front, while a rewrite holds only what was
            // written since. The record of seed 40 must appear in neither.
            const std::string avant = ouvrir == OuvrirAjout ? OctetsJournal(Fiches(2)) : "";
            EXPECT_EQ(LireOctets(journal), avant + OctetsJournal(Fiches(1, 30)) + OctetsJournal(Fiches(1, 50)));
        }
    }
}

TEST_F(JournalFichier, CarriedRecordDiffersOnlyInTheFirstBytesOfItsFileName) {
    struct Cas {
        std::string ancien, nouveau;
    };
    // Old and new names have the same length in each pair, so nothing but the characters of the
    // name may change.
    const Cas cas[] = {{"FAX00019.DAT", "FAX00020.DAT"}, {"RECU.DAT", "REC0.DAT"}, {"A", "B"}};
    std::vector<FaxRecu> source;
    for (const auto& c : cas) {
        ChampsFiche champs;
        champs.fichier = c.ancien;
        source.push_back(FaireFiche(champs, static_cast<unsigned>(source.size()) + 9));
    }
    EcrireOctets(journal, OctetsJournal(source));

    const std::string cible = dossier.Chemin() + "Cible.jrn";
    FichierJournal ajout = OuvrirAjout(cible);
    // Records arrive in file order, the order of cas, so a plain counter pairs each one with its
    // new name.
    std::size_t i = 0;
    LireJournal(journal, [&](const FaxRecu& lue) {
        FaxRecu fiche = lue;
        fiche.EcrireFichier(cas[i++].nouveau);
        EcrireFiche(ajout, fiche);
    });
    FermerJournal(ajout);

    std::string attendu = OctetsJournal(source);
    // The characters of the name start at byte 109 of a record. For k = 2, a single byte at 2 *
    // FaxRecu::Longueur + 109 goes from "A" to "B"; the bytes behind the new name stay as they
    // were.
    for (std::size_t k = 0; k < std::size(cas); ++k)
        attendu.replace(k * FaxRecu::Longueur + 109, cas[k].nouveau.size(), cas[k].nouveau);
    EXPECT_EQ(LireOctets(cible), attendu);
}

TEST_F(JournalFichier, RewriteLeavesExactlyTheRecordsWrittenSince) {
    // With {3, 0} nothing is written after opening, and the journal must end up empty rather than
    // keep its three records.
    const std::pair<int, int> cas[] = {{3, 0}, {3, 2}, {-1, 2}}; // -1: no journal yet
    for (const auto& [anciennes, nouvelles] : cas) {
        SCOPED_TRACE(std::to_string(anciennes) + " -> " + std::to_string(nouvelles));
        // The result is ignored because the first turn has no journal to delete. The last turn
        // needs this step, or it would find the journal of the turn before.
        DeleteFileA(journal.c_str());
        if (anciennes >= 0)
            EcrireOctets(journal, OctetsJournal(Fiches(anciennes)));
        const std::string avant = OctetsJournal(Fiches(std::max(anciennes, 0)));
        FichierJournal reecrit = ReecrireJournal(journal);
        for (const auto& f : Fiches(nouvelles, 70))
            EcrireFiche(reecrit, f);
        // New records wait in a temporary file until FermerJournal, so a reader of the journal
        // still sees the old one whole.
        if (anciennes >= 0)
            EXPECT_EQ(LireOctets(journal), avant) << "journal changed before FermerJournal";
        else
            EXPECT_FALSE(Existe(journal)) << "journal made before FermerJournal";
        FermerJournal(reecrit);
        EXPECT_FALSE(reecrit.EstOuvert());
        EXPECT_EQ(LireOctets(journal), OctetsJournal(Fiches(nouvelles, 70)));
        EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});
        EXPECT_TRUE(Libre(journal));
    }
}

TEST_F(JournalFichier, AbandonedRewriteKeepsTheOldJournalAndLeavesNoTemporaryFile) {
    const std::string ancien = OctetsJournal(Fiches(3));
    EcrireOctets(journal, ancien);
    {
        // Leaving the scope without FermerJournal abandons the rewrite: the destructor drops the
        // temporary file. The throwing block below takes the same way through stack unwinding.
        FichierJournal reecrit = ReecrireJournal(journal);
        EcrireFiche(reecrit, Fiches(1, 40)[0]);
    }
    EXPECT_EQ(LireOctets(journal), ancien);
    EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});

    EXPECT_THROW(
        {
            FichierJournal reecrit = ReecrireJournal(journal);
            for (const auto& f : Fiches(2, 40))
                EcrireFiche(reecrit, f);
            throw std::runtime_error("transfer failed");
        },
        std::runtime_error);
    EXPECT_EQ(LireOctets(journal), ancien);
    EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});
    EXPECT_TRUE(Libre(journal));
}

TEST_F(JournalFichier, RewriteNeverTakesOverAFileItDidNotCreate) {
    // Files of the names a rewrite might pick, left by the user or by an earlier crash.
    const std::vector<std::string> autres = {"Recu.$$$", "Recu.$00", "Recu.$01", "RECU.$02"};
    // File names on Windows ignore case, so "RECU.$02" also occupies the name Recu.$02.
    for (const auto& nom : autres)
        EcrireOctets(dossier.Chemin() + nom, "à l'utilisateur : " + nom);
    ASSERT_TRUE(CreateDirectoryA((dossier.Chemin() + "Recu.$03").c_str(), nullptr));
    EcrireOctets(journal, OctetsJournal(Fiches(3)));

    // A completed rewrite moves its temporary file and an abandoned one deletes it. Both are run,
    // as either could harm a file wrongly taken for its own.
    Ecrire(journal, ReecrireJournal, Fiches(1, 30));
    {
        FichierJournal abandonne = ReecrireJournal(journal);
        EcrireFiche(abandonne, Fiches(1, 40)[0]);
    }

    EXPECT_EQ(LireOctets(journal), OctetsJournal(Fiches(1, 30)));
    for (const auto& nom : autres)
        EXPECT_EQ(LireOctets(dossier.Chemin() + nom), "à l'utilisateur : " + nom);
    EXPECT_TRUE(EstDossier(dossier.Chemin() + "Recu.$03"));
    // The expected names are in byte order: "E" comes before "e", "$" before the digits, and the
    // digits before the letters.
    EXPECT_EQ(ContenuDossier(dossier.Chemin()),
              (std::vector<std::string>{"RECU.$02", "Recu.$$$", "Recu.$00", "Recu.$01", "Recu.$03", "Recu.jrn"}));
}

TEST_F(JournalFichier, RewriteSurvivesAMoveOfItsFichierJournal) {
    EcrireOctets(journal, OctetsJournal(Fiches(3)));
    FichierJournal garde;
    {
        FichierJournal reecrit = ReecrireJournal(journal);
        EcrireFiche(reecrit, Fiches(1, 40)[0]);
        // The rewrite passes through a move construction and then a move assignment. Both emptied
        // objects are destroyed at the end of this scope, and if either still owned the temporary
        // file, the rewrite would be lost before garde is used.
        FichierJournal deplace(std::move(reecrit));
        garde = std::move(deplace);
        EXPECT_FALSE(reecrit.EstOuvert());
        EXPECT_FALSE(deplace.EstOuvert());
    }
    // This is the record of seed 41. Behind the one of seed 40 written before the moves, it
    // completes Fiches(2, 40).
    EcrireFiche(garde, Fiches(2, 40)[1]);
    FermerJournal(garde);
    EXPECT_EQ(LireOctets(journal), OctetsJournal(Fiches(2, 40)));
}

TEST_F(JournalFichier, RewriteOfAJournalThatMayNotBeReplacedFailsAtOnce) {
    const std::string ancien = OctetsJournal(Fiches(3));
    EcrireOctets(journal, ancien);
    {
        // Another program holds the journal open, sharing reading and writing but not its removal.
        HANDLE autre = CreateFileA(journal.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(autre, INVALID_HANDLE_VALUE);
        // The error must come from opening the rewrite, before the caller has spent any work on
        // writing records.
        const EInOutError e = Echec([&] { ReecrireJournal(journal); });
        CloseHandle(autre);
        EXPECT_EQ(e.Code(), static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
    }
    ASSERT_TRUE(SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_READONLY));
    const EInOutError e = Echec([&] { ReecrireJournal(journal); });
    EXPECT_EQ(e.Code(), 5u);
    EXPECT_STREQ(e.what(), "Accès au fichier refusé");
    EXPECT_EQ(LireOctets(journal), ancien);
    EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});
}

TEST_F(JournalFichier, RewriteThatCannotReplaceTheJournalKeepsItAndRemovesTheTemporaryFile) {
    const std::string ancien = OctetsJournal(Fiches(3));
    EcrireOctets(journal, ancien);
    // The order matters: opening succeeds while nobody holds the journal, and the other handle
    // comes only afterwards, so the failure falls in FermerJournal.
    FichierJournal reecrit = ReecrireJournal(journal);
    EcrireFiche(reecrit, Fiches(1, 40)[0]);
    // Another program opens the journal meanwhile, sharing reading and writing but not its removal.
    HANDLE autre = CreateFileA(journal.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(autre, INVALID_HANDLE_VALUE);
    const EInOutError e = Echec([&] { FermerJournal(reecrit); });
    CloseHandle(autre);
    EXPECT_NE(e.Code(), 0u);
    // A failed close still ends the rewrite, so it cannot be tried again on the same object.
    EXPECT_FALSE(reecrit.EstOuvert());
    EXPECT_EQ(LireOctets(journal), ancien);
    EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});
}

TEST_F(JournalFichier, PathOf259CharactersIsUsedWhole) {
    // "J" leaves no room for a temporary name longer than its own.
    for (const std::string nom : {"Recu.jrn", "J"}) {
        SCOPED_TRACE(nom);
        // The first letter gives each name its own base folder, "R" or "J", so the two deep trees
        // do not collide.
        const std::string base = dossier.Chemin() + nom.substr(0, 1);
        ASSERT_TRUE(CreateDirectoryA(base.c_str(), nullptr));
        // For "Recu.jrn" the folder path takes 251 characters, for "J" 258. In the second case one
        // character is left for a file name, and the rewrite's temporary file has to manage with
        // that.
        const std::string profond = DossierDeLongueur(base + "\\", 259 - nom.size());
        const std::string chemin = profond + nom;
        ASSERT_EQ(chemin.size(), 259u);
        // The first call creates the journal and the second has to find the same file again, so
        // both must use the path uncut.
        Ecrire(chemin, OuvrirAjout, Fiches(1));
        Ecrire(chemin, OuvrirAjout, Fiches(2, 20));
        EXPECT_EQ(OctetsJournal(Lire(chemin)), OctetsJournal(Fiches(1)) + OctetsJournal(Fiches(2, 20)));
        Ecrire(chemin, ReecrireJournal, Fiches(1, 30));
        EXPECT_EQ(LireOctets(chemin), OctetsJournal(Fiches(1, 30)));
        EXPECT_EQ(ContenuDossier(profond), std::vector<std::string>{nom});
    }
}

TEST_F(JournalFichier, LongerPathIsRefusedWithCode3AndTouchesNoFile) {
    // 251 characters and the 8 of "Recu.jrn" make 259. The "X" added below brings the path to 260,
    // one more than is accepted.
    const std::string profond = DossierDeLongueur(dossier.Chemin(), 251);
    const std::string coupe = profond + "Recu.jrn"; // what Windows would make of the longer path
    ASSERT_EQ(coupe.size(), 259u);
    const std::string ancien = OctetsJournal(Fiches(2));
    EcrireOctets(coupe, ancien);
    const std::string chemin = coupe + "X";
    const std::function<void()> operations[] = {
        [&] { LireJournal(chemin, [](const FaxRecu&) {}); },
        [&] { OuvrirAjout(chemin); },
        [&] { ReecrireJournal(chemin); },
    };
    for (const auto& operation : operations) {
        const EInOutError e = Echec(operation);
        EXPECT_EQ(e.Code(), 3u);
        EXPECT_STREQ(e.what(), "Nom de fichier incorrect");
    }
    // A path cut to 259 characters would have reached this existing journal, so its unchanged
    // bytes show that the refusal came before any file was opened for writing.
    EXPECT_EQ(LireOctets(coupe), ancien);
    EXPECT_EQ(ContenuDossier(profond), std::vector<std::string>{"Recu.jrn"});
}
