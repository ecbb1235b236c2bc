// A floppy drive left alone: the window looks at A: only when the user acts (a direction
// chosen, the window activated, the disk list opened) or when Windows announces a disk, and
// then off its own thread; its timer never looks there.

#include "app/resource.h"
#include "journal/Regard.h"
#include "tests/app/Bureau.h"
#include "tests/support/Dialogues.h"

#include <dbt.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

std::atomic<int> regardsA{0};        // looks at A: since the last reset
std::atomic<int> regardsAFenetre{0}; // of them, those made on the window's thread
DWORD filFenetre = 0;

void CompterRegard(const char* chemin) {
    if ((chemin[0] == 'A' || chemin[0] == 'a') && chemin[1] == ':') {
        ++regardsA;
        if (GetCurrentThreadId() == filFenetre)
            ++regardsAFenetre;
    }
}

FaxRecu Fax(int n, const std::string& emetteur) {
    return FaireFiche({.emetteur = emetteur,
                       .date = std::string("0") + std::to_string(n) + "/03/24",
                       .fichier = "FAX0000" + std::to_string(n) + ".DAT"},
                      static_cast<unsigned>(n));
}

class RegardDisques : public AvecFenetreBureau {
protected:
    void SetUp() override {
        ViderDisquette();
        filFenetre = GetCurrentThreadId();
        RegardObserve = CompterRegard;
    }
    void TearDown() override {
        RegardObserve = nullptr;
        AvecFenetreBureau::TearDown();
        ViderDisquette();
    }
    void Remettre() {
        regardsA = 0;
        regardsAFenetre = 0;
    }
    // Handles the window's messages as the program's loop does until its timer has ticked n
    // times. False after 30 s.
    bool PasserTours(int n) {
        int tours = 0;
        const DWORD debut = GetTickCount();
        while (tours < n) {
            if (GetTickCount() - debut > 30000)
                return false;
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_TIMER && m.hwnd == fenetre.Handle() && m.wParam == Veille::IdMinuterie)
                    ++tours;
                if (m.message == WM_QUIT || fenetre.TraduireMessage(m))
                    continue;
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }
    void FloppyAvec(const std::vector<FaxRecu>& fiches) {
        EcrireOctets(DossierDisquette() + "Recu.jrn", OctetsJournal(fiches));
        for (const auto& f : fiches)
            EcrireOctets(DossierDisquette() + f.Fichier(), ContenuImage(f.Fichier()));
    }
    DossierFax fax;
};

TEST_F(RegardDisques, TheTimerNeverLooksAtTheFloppyWhateverIsListed) {
    fax.Remplir({Fax(1, "Un")});
    FloppyAvec({Fax(2, "Deux")});
    OuvrirFenetre(fax.Chemin());
    struct Cas {
        const char* quoi;
        std::function<void()> preparer;
        std::vector<std::string> liste; // the rows, as they stay without an act
    };
    std::optional<SansDisquette> sans;
    const Cas cas[] = {
        {"rien de choisi", [] {}, {}},
        {"export vers A:", [&] { ChoisirExport(); }, {"Un"}},
        {"import de A:", [&] { ChoisirImport(); }, {"Deux"}},
        {"import de A:, disquette retirée ensuite", [&] { sans.emplace(); }, {"Deux"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        c.preparer();
        ASSERT_TRUE(PasserTours(1)); // the one look that follows a listing
        Remettre();
        ASSERT_TRUE(PasserTours(7));
        EXPECT_EQ(regardsA, 0);
        EXPECT_EQ(Emetteurs(), c.liste);
    }
    // Told by the user's next act: the window activated.
    SendMessageA(fenetre.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(AttendreEtat([&] { return LignesAffichees() == 0; }));
    EXPECT_GT(regardsA, 0);
    sans.reset();
}

TEST_F(RegardDisques, TheStartsOwnActivationLooksAtTheFloppyOffTheWindowsThread) {
    fax.Remplir({Fax(1, "Un")});
    Remettre();
    OuvrirFenetre(fax.Chemin());
    ASSERT_EQ(GetActiveWindow(), fenetre.Handle()) << "shown, and activated by its showing";
    // The start fills the disk list itself, on the window's thread; its activation's look is
    // made as well, off that thread.
    EXPECT_GT(regardsAFenetre, 0);
    EXPECT_TRUE(AttendreEtat([&] { return regardsA > regardsAFenetre; })) << "the activation's look";
}

TEST_F(RegardDisques, EachActOfTheUserLooksAtTheFloppyOffTheWindowsThread) {
    fax.Remplir({Fax(1, "Un")});
    FloppyAvec({Fax(2, "Deux")});
    OuvrirFenetre(fax.Chemin());
    const HWND disques = fenetre.Disques().Liste();
    struct Cas {
        const char* quoi;
        std::function<void()> agir;
        bool regarde = true; // the act looks at A: (off the window's thread)
    };
    const Cas cas[] = {
        {"fenêtre activée", [&] { SendMessageA(fenetre.Handle(), WM_ACTIVATE, WA_CLICKACTIVE, 0); }},
        {"liste des disques ouverte",
         [&] {
             SendMessageA(fenetre.Handle(), WM_COMMAND, MAKEWPARAM(IDC_DISQUES, CBN_DROPDOWN),
                          reinterpret_cast<LPARAM>(disques));
         }},
        {"disque annoncé par Windows", [&] { SendMessageA(fenetre.Handle(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0); }},
    };
    const auto agir = [&](const Cas& c) {
        SCOPED_TRACE(c.quoi);
        ASSERT_TRUE(PasserTours(2)); // the looks of what came before have ended
        Remettre();
        c.agir();
        if (c.regarde) {
            EXPECT_TRUE(AttendreEtat([&] { return regardsA > 0; })) << "the act looks at A:";
        }
        ASSERT_TRUE(PasserTours(3)); // and the ticks that follow it
        EXPECT_EQ(regardsAFenetre, 0) << "never on the window's thread";
    };
    // Both directions; an import follows the floppy's journal, with its disk in the drive or not.
    struct Direction {
        const char* quoi;
        std::function<void()> choisir;
        bool sansDisque;
    };
    const Direction directions[] = {{"import", [&] { ChoisirImport(); }, false},
                                    {"import, disquette retirée", [] {}, true},
                                    {"export", [&] { ChoisirExport(); }, false}};
    std::optional<SansDisquette> sans;
    for (const auto& d : directions) {
        SCOPED_TRACE(d.quoi);
        ASSERT_TRUE(PasserTours(2));
        Remettre();
        if (d.sansDisque)
            sans.emplace();
        else
            sans.reset();
        d.choisir();
        if (!d.sansDisque) {
            EXPECT_TRUE(AttendreEtat([&] { return regardsA > 0; })) << "the choice looks at A:";
        }
        ASSERT_TRUE(PasserTours(3)); // the ticks that follow the choice
        EXPECT_EQ(regardsAFenetre, 0) << "never on the window's thread";
        for (const auto& c : cas)
            agir(c);
    }
    // A transfer the window refuses itself (the export's target journal is a folder): the
    // history's line of the refusal is written without the floppy's label.
    agir({"refus dit par la fenêtre, sa boîte fermée",
          [&] {
              ASSERT_TRUE(DeleteFileA((DossierDisquette() + "Recu.jrn").c_str()));
              ASSERT_TRUE(CreateDirectoryA((DossierDisquette() + "Recu.jrn").c_str(), nullptr));
              SelectionnerLigne(fenetre.Liste(), 0, true);
              GuetteurDialogues guetteur({Reponse::Entree});
              fenetre.BtnEnvoyerClick();
              EXPECT_TRUE(AttendreFinTransfert()) << "the refusal comes as the transfer's end";
              const auto vus = guetteur.Resultats();
              ASSERT_EQ(vus.size(), 1u);
              EXPECT_NE(vus[0].texte.find("Ajout à A:\\Recu.jrn impossible"), std::string::npos) << vus[0].texte;
              EXPECT_FALSE(fenetre.TransfertEnCours());
          },
          false});
}

TEST_F(RegardDisques, AFloppySwappedIsListedAtTheNextActivation) {
    fax.Remplir({Fax(1, "Un")});
    FloppyAvec({Fax(2, "Deux")});
    OuvrirFenetre(fax.Chemin());
    ChoisirImport();
    ASSERT_EQ(Emetteurs(), std::vector<std::string>{"Deux"});
    // Another floppy in the drive: its journal is another file.
    ViderDisquette();
    FloppyAvec({Fax(3, "Trois"), Fax(4, "Quatre")});
    SendMessageA(fenetre.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(AttendreEtat([&] { return Emetteurs() == std::vector<std::string>{"Quatre", "Trois"}; }));
}

} // namespace
