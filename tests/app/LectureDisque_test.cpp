// The window never waits on a disk outside a transfer: a direction's journal is read off its
// thread, the band says so while it lasts and the send button waits; a read given up (Escape,
// the other direction, a disk silent for long) leaves nothing behind when it comes back late.

#include "app/system/LectureDisque.h"
#include "app/window/Avancement.h"
#include "transfer/words/Attente.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace {

HANDLE libre = nullptr;        // manual-reset: set, the listing thread goes on
std::atomic<int> arrivees{0}; // requests that reached the listing thread

void AttendreLiberation(const std::string&) {
    ++arrivees;
    WaitForSingleObject(libre, INFINITE);
}

FaxRecu Fax(int n, const std::string& emetteur) {
    return FaireFiche({.emetteur = emetteur,
                       .date = std::string("0") + std::to_string(n) + "/03/24",
                       .fichier = "FAX0000" + std::to_string(n) + ".DAT"},
                      static_cast<unsigned>(n));
}

class LectureFond : public AvecFenetre {
protected:
    void SetUp() override {
        ViderDisquette();
        fax.Remplir({Fax(1, "Un")});
        EcrireOctets(DossierDisquette() + "Recu.jrn", OctetsJournal({Fax(2, "Deux")}));
        EcrireOctets(DossierDisquette() + "FAX00002.DAT", ContenuImage("FAX00002.DAT"));
        libre = CreateEventA(nullptr, TRUE, TRUE, nullptr);
        arrivees = 0;
        essaisLecture.avantTravail = AttendreLiberation;
        OuvrirFenetre(fax.Chemin());
    }
    void TearDown() override {
        SetEvent(libre); // the window's end waits for the thread: it is never left held
        AvecFenetre::TearDown();
        essaisLecture = {};
        CloseHandle(libre);
        ViderDisquette();
    }
    void Retenir() { ResetEvent(libre); }
    void Relacher() { SetEvent(libre); }
    bool AttendreEtat(const std::function<bool()>& etat, std::chrono::seconds delai = std::chrono::seconds(15)) {
        return Attendre(
            [&] {
                PomperPendant(20);
                return etat();
            },
            delai);
    }
    std::vector<std::string> Emetteurs() const {
        std::vector<std::string> noms;
        for (int i = 0; i < LignesAffichees(); ++i)
            noms.push_back(TexteCellule(fenetre.Liste(), i, 0));
        return noms;
    }
    std::string Bande() const { return WindowText(fenetre.PanneauPatience().Texte()); }
    bool BarreVisible() const { return IsWindowVisible(fenetre.PanneauPatience().Barre()) != FALSE; }
    // No direction listed, both can be chosen.
    void AucuneDirection(const char* quoi) {
        EXPECT_FALSE(fenetre.LectureEnCours()) << quoi;
        EXPECT_EQ(LignesAffichees(), 0) << quoi;
        EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Envoyer sur ...") << quoi;
        EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer())) << quoi;
        for (SpeedButton* b : {&fenetre.BtnExport(), &fenetre.BtnImport()}) {
            EXPECT_TRUE(b->Enabled()) << quoi;
            EXPECT_FALSE(b->Down()) << quoi;
        }
    }

    DossierFax fax;
};

TEST_F(LectureFond, AReadThatLastsIsToldInTheBandAndTheSendButtonWaitsForIt) {
    ChoisirExport();
    ASSERT_EQ(Emetteurs(), std::vector<std::string>{"Un"});
    SelectionnerLigne(fenetre.Liste(), 0, true);
    ASSERT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));

    Retenir();
    fenetre.ChargeListe(); // the journal listed again, as its watch asks
    EXPECT_TRUE(fenetre.LectureEnCours()) << "the window does not wait for the disk";
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer())) << "nothing is sent from rows being read again";
    fenetre.BtnEnvoyerClick();
    EXPECT_FALSE(fenetre.TransfertEnCours()) << "not even by its handler";
    ASSERT_TRUE(AttendreEtat([&] { return fenetre.PanneauPatience().Visible(); })) << "told once it lasts";
    EXPECT_EQ(Bande(), TexteLecture("A:\\"));
    EXPECT_EQ(Bande().rfind("Lecture de la disquette A…", 0), 0u) << Bande();
    EXPECT_TRUE(BarreVisible()) << "with a moving bar";
    EXPECT_NE(GetWindowLongA(fenetre.PanneauPatience().Barre(), GWL_STYLE) & PBS_MARQUEE, 0);
    EXPECT_FALSE(IsWindowVisible(fenetre.PanneauSommaire().Ligne())) << "in the summary's place";
    EXPECT_EQ(Emetteurs(), std::vector<std::string>{"Un"}) << "the rows stay shown meanwhile";

    Relacher();
    ASSERT_TRUE(AttendreLecture());
    EXPECT_FALSE(fenetre.PanneauPatience().Visible());
    EXPECT_FALSE(BarreVisible());
    EXPECT_TRUE(IsWindowVisible(fenetre.PanneauSommaire().Ligne()));
    EXPECT_EQ(SendMessageA(fenetre.Liste(), LVM_GETSELECTEDCOUNT, 0, 0), 1) << "the fax chosen stays chosen";
    EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));
}

// Given up by the other direction, by Escape, or by the other direction once the band has said
// that the disk does not answer: the read's result, when it comes back, is dropped, and what the
// user chose next is what the list shows.
TEST_F(LectureFond, AReadGivenUpLeavesNothingWhenItComesBackLate) {
    struct Cas {
        const char* quoi;
        std::function<void()> abandonner;
        std::string bande; // what the band says once the read is given up
    };
    const Cas cas[] = {
        {"l'autre direction choisie", [&] { fenetre.BtnExportClick(); }, ""},
        {"Échap",
         [&] {
             const HWND focus = GetFocus() ? GetFocus() : fenetre.Handle();
             PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 1);
             PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 1 | (3u << 30));
             EXPECT_TRUE(AttendreEtat([&] { return !fenetre.LectureEnCours(); }));
             AucuneDirection("après Échap");
             fenetre.BtnExportClick();
         },
         ""},
        {"la disquette qui ne répond pas",
         [&] {
             EXPECT_TRUE(AttendreEtat([&] { return Bande() == TexteSansReponse("A:\\"); }, std::chrono::seconds(60)));
             EXPECT_TRUE(fenetre.LectureEnCours()) << "a slow floppy is still read: it may yet answer";
             EXPECT_FALSE(BarreVisible());
             EXPECT_FALSE(IsWindowVisible(fenetre.PanneauSommaire().Ligne()));
             EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));
             fenetre.BtnExportClick();
         },
         ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        arrivees = 0;
        Retenir();
        fenetre.BtnImportClick();
        ASSERT_TRUE(AttendreEtat([&] { return arrivees == 1; })) << "the floppy's read under way";
        EXPECT_TRUE(fenetre.BtnImport().Down());
        EXPECT_TRUE(fenetre.BtnExport().Enabled()) << "the other direction can be chosen meanwhile";
        c.abandonner();
        Relacher(); // the import's read ends, and the export's, asked at once
        ASSERT_TRUE(AttendreLecture());
        EXPECT_EQ(arrivees, 2);
        EXPECT_EQ(Emetteurs(), std::vector<std::string>{"Un"}) << "the floppy's rows never show";
        EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Copier de C: vers A:");
        EXPECT_TRUE(fenetre.BtnExport().Down());
        EXPECT_FALSE(fenetre.BtnImport().Down());
        EXPECT_EQ(fenetre.DirectionCourante().JournalSource, fax.Journal());
        EXPECT_FALSE(fenetre.PanneauPatience().Visible());
        // A late result is taken by nothing: a read asked now is the one listed.
        ChoisirImport();
        EXPECT_EQ(Emetteurs(), std::vector<std::string>{"Deux"}) << "the direction's button reads again";
        ChoisirExport();
    }
}

HANDLE verification = nullptr;            // manual-reset: set, the transfer's checks go on
std::atomic<DWORD> filVerification{0};    // the thread the checks ran on

void AttendreVerification() {
    filVerification = GetCurrentThreadId();
    WaitForSingleObject(verification, 30000); // never for ever: a check on the window's thread fails instead
}

// The checks before a transfer that touch a disk run on the transfer's thread: held there,
// the window goes on answering with the band of a transfer under way, and the refusal, once
// they end, is the same box as ever.
TEST_F(LectureFond, TheChecksBeforeATransferNeverHoldTheWindowAndTheirRefusalIsStillSaid) {
    struct Cas {
        const char* quoi;
        bool exporter;
        std::function<void()> preparer, reparer;
        std::string debut; // of the box's text
    };
    const std::string journal = DossierDisquette() + "Recu.jrn";
    const Cas cas[] = {
        {"la disquette protégée", false,
         [&] { SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_READONLY); },
         [&] { SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_NORMAL); },
         "Aucun fax n'a été déplacé : un fax ne quitte la disquette A qu'une fois retiré de son journal"},
        {"le journal de la disquette pris par un dossier", true,
         [&] {
             DeleteFileA(journal.c_str());
             CreateDirectoryA(journal.c_str(), nullptr);
         },
         [&] {
             RemoveDirectoryA(journal.c_str());
             EcrireOctets(journal, OctetsJournal({Fax(2, "Deux")}));
         },
         "Ajout à A:\\Recu.jrn impossible\n"},
    };
    verification = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Avancement::avantVerification = AttendreVerification;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        c.exporter ? ChoisirExport() : ChoisirImport();
        SelectionnerLigne(fenetre.Liste(), 0, true);
        c.preparer();
        ResetEvent(verification);
        filVerification = 0;
        fenetre.BtnEnvoyerClick();
        ASSERT_TRUE(AttendreEtat([&] { return filVerification != 0; })) << "the checks under way";
        EXPECT_NE(filVerification, GetCurrentThreadId()) << "not on the window's thread";
        EXPECT_TRUE(fenetre.TransfertEnCours()) << "the band of a transfer under way";
        EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));
        EXPECT_TRUE(IsWindowVisible(fenetre.PanneauAvancement().BtnArreter()));
        EXPECT_TRUE(IsWindowEnabled(fenetre.PanneauAvancement().BtnArreter()));
        GuetteurDialogues guetteur({Reponse::Entree});
        SetEvent(verification);
        EXPECT_TRUE(AttendreFinTransfert());
        const auto vus = guetteur.Resultats();
        c.reparer();
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte.rfind(c.debut, 0), 0u) << vus[0].texte;
        EXPECT_FALSE(fenetre.TransfertEnCours());
        EXPECT_EQ(LignesAffichees(), 1) << "nothing carried";
        EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer())) << "the fax chosen can be sent again";
    }
    Avancement::avantVerification = nullptr;
    CloseHandle(verification);
}

std::atomic<int> sorties{0}; // requests whose thread has ended its work

void CompterSortie() {
    ++sorties;
}

// Only the floppy's journal is held, as a worn floppy would be; never for ever, so that a
// window that waits for it fails a test instead of hanging it.
void TenirDisquette(const std::string& journal) {
    if (journal.rfind("A:", 0) != 0)
        return;
    ++arrivees;
    WaitForSingleObject(libre, 20000);
}

// A floppy stuck in a read holds neither the other direction, whose journal is on C:, nor
// the window's end; the thread let go finishes on its own once the floppy answers.
TEST_F(LectureFond, AStuckFloppyReadHoldsNeitherTheOtherDirectionNorTheWindowsEnd) {
    essaisLecture.avantTravail = TenirDisquette;
    essaisLecture.apresTravail = CompterSortie;
    sorties = 0;
    Retenir();
    fenetre.BtnImportClick();
    ASSERT_TRUE(AttendreEtat([&] { return arrivees == 1; })) << "the floppy's read under way";

    fenetre.BtnExportClick();
    ASSERT_TRUE(AttendreEtat([&] { return !fenetre.LectureEnCours(); })) << "the export's read ends";
    EXPECT_EQ(sorties, 1) << "the fax program's journal read while the floppy's is held";
    EXPECT_EQ(Emetteurs(), std::vector<std::string>{"Un"});
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Copier de C: vers A:");

    // The import asked again is held in its turn; the window ends without waiting for either.
    fenetre.BtnImportClick();
    ASSERT_TRUE(AttendreEtat([&] { return arrivees == 2; }));
    DestroyWindow(fenetre.Handle());
    EXPECT_EQ(fenetre.Handle(), nullptr) << "the window has gone";
    EXPECT_EQ(sorties, 1) << "its end did not wait for the floppy";

    Relacher();
    EXPECT_TRUE(AttendreEtat([&] { return sorties == 3; })) << "the threads let go end once the floppy answers";
}

} // namespace
