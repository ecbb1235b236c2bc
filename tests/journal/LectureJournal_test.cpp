// Reading a journal in blocks on real files: every whole record once, in file order, whatever
// the block size, while the journal grows, and up to a torn tail.

#include "journal/EInOutError.h"
#include "journal/Empreinte.h"
#include "journal/LectureJournal.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

namespace {

constexpr std::size_t L = FaxRecu::Longueur;

// n distinct records, the bytes of a journal holding them.
std::string Octets(int n, unsigned graine = 1) {
    std::vector<FaxRecu> fiches;
    for (int i = 0; i < n; ++i) {
        ChampsFiche c;
        c.fichier = "FAX" + std::to_string(graine + static_cast<unsigned>(i)) + ".DAT";
        c.present = i % 3 == 1 ? 0 : 1; // reading hands over the unlisted records as well
        fiches.push_back(FaireFiche(c, graine + static_cast<unsigned>(i)));
    }
    return OctetsJournal(fiches);
}

// What a read handed over, run by run, the torn tail it left aside and the code it ended
// with (0: no error).
struct Lecture {
    std::string octets;
    std::vector<std::size_t> runs;
    std::size_t incomplets = 0;
    std::uint64_t empreinte = 0;
    unsigned long code = 0;
};

Lecture Lire(const std::string& chemin, const ReglagesLecture& reglages) {
    Lecture lecture;
    try {
        const JournalLu lu = LireJournalParBlocs(
            chemin,
            [&lecture](std::span<const FaxRecu> fiches) {
                lecture.runs.push_back(fiches.size());
                for (const FaxRecu& f : fiches)
                    lecture.octets.append(reinterpret_cast<const char*>(f.octets.data()), L);
            },
            reglages);
        lecture.incomplets = lu.octetsIncomplets;
        lecture.empreinte = lu.empreinte;
        EXPECT_EQ(lu.octets, static_cast<long long>(lecture.octets.size()));
    } catch (const EInOutError& e) {
        lecture.code = e.Code();
    }
    return lecture;
}

class LectureJournal : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    const std::string journal = dossier.Chemin() + "Recu.jrn";
};

} // namespace

TEST_F(LectureJournal, HandsOverEveryWholeRecordOnceInFileOrderWhateverTheBlockSize) {
    struct Cas {
        const char* quoi;
        std::optional<std::size_t> bloc; // none: the reader's own
        int fiches;
        std::size_t reste; // bytes of a torn record behind the whole ones
    };
    const Cas cas[] = {
        {"empty journal", 3 * L, 0, 0},
        {"exactly one block", 3 * L, 3, 0},
        {"one block and one record", 3 * L, 4, 0},
        {"records straddling blocks", 500, 7, 0},
        {"blocks smaller than a record", 100, 3, 0},
        {"the reader's own block", std::nullopt, 5, 0},
        {"torn tail behind a whole block", 3 * L, 3, 1},
        {"torn tail read with the last records", 3 * L, 4, 200},
        {"torn tail straddling blocks", 500, 5, L - 1},
        {"nothing but a torn tail", 3 * L, 0, 100},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::string entieres = Octets(c.fiches);
        EcrireOctets(journal, entieres + Octets(1, 90).substr(0, c.reste));
        ReglagesLecture reglages;
        if (c.bloc)
            reglages.octetsParBloc = *c.bloc;

        const Lecture lecture = Lire(journal, reglages);
        EXPECT_EQ(lecture.octets, entieres);
        EXPECT_EQ(lecture.code, 0u);
        EXPECT_EQ(lecture.incomplets, c.reste);
        // The fingerprint is the whole records', however the reads split them.
        Empreinte attendue;
        const std::vector<FaxRecu> fiches = FichesDe(entieres);
        attendue.Ajouter(fiches);
        EXPECT_EQ(lecture.empreinte, attendue.Valeur());
        for (std::size_t run : lecture.runs)
            EXPECT_GT(run, 0u);
        // The reader let the journal go: nothing else may delete an open journal.
        EXPECT_TRUE(DeleteFileA(journal.c_str()));
    }
}

TEST_F(LectureJournal, ListsWhatIsAppendedWhileItReadsAndLeavesAsideOnlyATailLeftTorn) {
    struct Cas {
        const char* quoi;
        std::size_t bloc;
        int fiches;
        std::vector<std::string> ajouts; // ajouts[i] is appended after read i
    };
    const std::string nouvelle = Octets(1, 60);
    const Cas cas[] = {
        {"appended while records remain unread", 3 * L, 5, {Octets(2, 50)}},
        {"appended once everything known was read", 8 * L, 3, {Octets(2, 50)}},
        {"appended while a record straddles two reads", 500, 3, {Octets(2, 50)}},
        {"appended over several reads", 2 * L, 4, {Octets(1, 50), "", Octets(2, 70)}},
        {"one record appended in two writes", 3 * L, 2, {nouvelle.substr(0, 100), nouvelle.substr(100)}},
        {"one record appended in part only", 3 * L, 2, {nouvelle.substr(0, 100)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        EcrireOctets(journal, Octets(c.fiches));
        std::string final = Octets(c.fiches);
        for (const auto& a : c.ajouts)
            final += a;

        std::size_t lectures = 0;
        ReglagesLecture reglages;
        reglages.octetsParBloc = c.bloc;
        reglages.apresBloc = [&] {
            if (lectures < c.ajouts.size() && !c.ajouts[lectures].empty())
                AjouterCommeTelvio(journal, c.ajouts[lectures]);
            ++lectures;
        };
        const Lecture lecture = Lire(journal, reglages);
        ASSERT_GE(lectures, c.ajouts.size()) << "the journal grew less than the case says";
        EXPECT_EQ(lecture.octets, final.substr(0, final.size() / L * L));
        EXPECT_EQ(lecture.code, 0u);
        EXPECT_EQ(lecture.incomplets, final.size() % L);
        EXPECT_TRUE(DeleteFileA(journal.c_str()));
    }
}

TEST_F(LectureJournal, JournalCutWhileItIsReadEndsAtWhatItStillHolds) {
    struct Cas {
        const char* quoi;
        std::size_t coupure; // the journal's length once cut after the first read
        std::size_t lues;    // whole records handed over
        std::size_t incomplets; // bytes of a record cut part-way, left aside
    };
    const Cas cas[] = {
        {"cut behind what was read", 2 * L, 2, 0},
        {"cut on a record's end", 3 * L, 3, 0},
        {"cut within a record", 3 * L + 50, 3, 50},
    };
    const std::string octets = Octets(6);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        EcrireOctets(journal, octets);
        bool coupe = false;
        ReglagesLecture reglages;
        reglages.octetsParBloc = 2 * L;
        reglages.apresBloc = [&] {
            if (coupe)
                return;
            coupe = true;
            HANDLE h = CreateFileA(journal.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            LARGE_INTEGER fin;
            fin.QuadPart = static_cast<LONGLONG>(c.coupure);
            EXPECT_TRUE(SetFilePointerEx(h, fin, nullptr, FILE_BEGIN) && SetEndOfFile(h));
            CloseHandle(h);
        };
        const Lecture lecture = Lire(journal, reglages);
        EXPECT_EQ(lecture.octets, octets.substr(0, c.lues * L));
        EXPECT_EQ(lecture.code, 0u);
        EXPECT_EQ(lecture.incomplets, c.incomplets);
        EXPECT_TRUE(DeleteFileA(journal.c_str()));
    }
}
