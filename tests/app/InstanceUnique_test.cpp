// One Tramel per PC: a second start of the program brings the running window to the front
// and ends; a start while one runs in another session tells its user so and ends; the shared
// names that tell them apart.

#include "app/system/InstanceUnique.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

namespace {

bool Attendre(const std::function<bool()>& condition) {
    return ::Attendre(condition, std::chrono::seconds(15));
}

BOOL CALLBACK CompterFenetre(HWND h, LPARAM n) {
    char classe[32] = "";
    GetClassNameA(h, classe, sizeof classe);
    if (lstrcmpA(classe, "T_EcrPrin") == 0)
        ++*reinterpret_cast<int*>(n);
    return TRUE;
}

int FenetresTramel() {
    int n = 0;
    EnumWindows(CompterFenetre, reinterpret_cast<LPARAM>(&n));
    return n;
}

// A window of the test's own, put in front of the program's as another application would be.
class AutreFenetre {
public:
    AutreFenetre()
        : h_(CreateWindowExA(0, "STATIC", "autre", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr)) {}
    ~AutreFenetre() { DestroyWindow(h_); }
    AutreFenetre(const AutreFenetre&) = delete;
    AutreFenetre& operator=(const AutreFenetre&) = delete;
    HWND Handle() const { return h_; }

private:
    HWND h_;
};

TEST(InstanceUnique, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    ViderDisquette();
    DossierFax fax;
    fax.Remplir({FaireFiche({.emetteur = "Mairie", .date = "12/05/98", .fichier = "FAX00003.DAT"}, 3)});
    ReglerCheminFax(fax.Chemin());
    ASSERT_EQ(FenetresTramel(), 0) << "no Tramel left by an earlier test";

    Programme premier(CheminWindows(TRAMEL_EXE));
    ASSERT_TRUE(premier.Demarre());
    HWND fenetre = nullptr;
    ASSERT_TRUE(Attendre([&] { return (fenetre = FindWindowA("T_EcrPrin", nullptr)) && IsWindowVisible(fenetre); }));

    struct Cas {
        const char* quoi;
        bool reduite; // minimised to the task bar, else only behind another window
    };
    for (const Cas& c : {Cas{"behind another window", false}, Cas{"minimised", true}}) {
        SCOPED_TRACE(c.quoi);
        AutreFenetre autre;
        if (c.reduite) {
            PostMessageA(fenetre, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            ASSERT_TRUE(Attendre([&] { return IsIconic(fenetre) != FALSE; }));
        }
        SetForegroundWindow(autre.Handle());
        ASSERT_TRUE(Attendre([&] {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&m);
            return GetForegroundWindow() == autre.Handle();
        }));

        Programme second(CheminWindows(TRAMEL_EXE));
        ASSERT_TRUE(second.Demarre());
        EXPECT_TRUE(Attendre([&] { return second.Fini(); })) << "the second start ends by itself";
        DWORD code = 1;
        GetExitCodeProcess(second.Processus(), &code);
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(Attendre([&] { return GetForegroundWindow() == fenetre && !IsIconic(fenetre); }))
            << "the running window is in front, restored";
        EXPECT_EQ(FenetresTramel(), 1);
        EXPECT_FALSE(premier.Fini()) << "the first one goes on";
    }

    PostMessageA(fenetre, WM_CLOSE, 0, 0);
    ASSERT_TRUE(premier.Fini(15000));
    // Once it has ended, a start is the first again and shows its own window.
    Programme apres(CheminWindows(TRAMEL_EXE));
    ASSERT_TRUE(apres.Demarre());
    EXPECT_TRUE(Attendre([&] { return (fenetre = FindWindowA("T_EcrPrin", nullptr)) && IsWindowVisible(fenetre); }));
    EXPECT_FALSE(apres.Fini());
    PostMessageA(fenetre, WM_CLOSE, 0, 0);
    EXPECT_TRUE(apres.Fini(15000));
}

TEST(InstanceUnique, OnlyTheFirstHolderOfTheNamesIsFirstAndTheNamesAreFreedWithIt) {
    const std::string nom = "Tramel.Essai." + std::to_string(GetCurrentProcessId());
    const std::string session = "Local\\" + nom, machine = "Global\\" + nom + ".PC";
    {
        InstanceUnique premiere(session, machine);
        EXPECT_TRUE(premiere.Premiere());
        InstanceUnique seconde(session, machine);
        EXPECT_EQ(seconde.Autre(), AutreTramel::MemeSession);
        // Another session has a namespace of its own: there, only the machine's name is taken.
        InstanceUnique ailleurs(session + ".autre-session", machine);
        EXPECT_EQ(ailleurs.Autre(), AutreTramel::AutreSession);
        EXPECT_FALSE(ailleurs.AmenerPremiere(200)) << "nothing to bring from another session";
        EXPECT_TRUE(InstanceUnique(session + ".autre", machine + ".autre").Premiere())
            << "other names are another program";
        // The first holder, this thread, shows no window: the wait ends with nothing brought.
        EXPECT_FALSE(seconde.AmenerPremiere(200));
    }
    EXPECT_TRUE(InstanceUnique(session, machine).Premiere());
    EXPECT_TRUE(InstanceUnique(session + ".autre-session", machine).Premiere());
}

// The visible boxes of a process.
BOOL CALLBACK RetenirBoite(HWND h, LPARAM p) {
    auto& r = *reinterpret_cast<std::pair<DWORD, HWND>*>(p);
    DWORD processus = 0;
    GetWindowThreadProcessId(h, &processus);
    char classe[16] = "";
    GetClassNameA(h, classe, sizeof classe);
    if (processus == r.first && IsWindowVisible(h) && lstrcmpA(classe, "#32770") == 0) {
        r.second = h;
        return FALSE;
    }
    return TRUE;
}

TEST(InstanceUnique, AStartWhileTramelRunsInAnotherSessionTellsItsUserAndEnds) {
    ViderDisquette();
    DossierFax fax;
    fax.Remplir({FaireFiche({.emetteur = "Mairie", .date = "12/05/98", .fichier = "FAX00003.DAT"}, 3)});
    ReglerCheminFax(fax.Chemin());
    ASSERT_EQ(FenetresTramel(), 0) << "no Tramel left by an earlier test";
    // What a Tramel of another session holds that this session can see: the machine's name only.
    const HANDLE autreSession = CreateMutexA(nullptr, FALSE, NomMachineTramel);
    ASSERT_NE(autreSession, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    Programme second(CheminWindows(TRAMEL_EXE));
    ASSERT_TRUE(second.Demarre());
    std::pair<DWORD, HWND> boite{second.Id(), nullptr};
    ASSERT_TRUE(Attendre([&] {
        boite.second = nullptr;
        EnumWindows(RetenirBoite, reinterpret_cast<LPARAM>(&boite));
        return boite.second != nullptr || second.Fini();
    }));
    ASSERT_NE(boite.second, nullptr) << "the start ended without a word";
    const DialogueVu vu = LireDialogue(boite.second);
    EXPECT_EQ(vu.titre, "Tramel");
    EXPECT_EQ(vu.texte, MessageAutreSession);
    EXPECT_EQ(FenetresTramel(), 0) << "no window of its own";
    Repondre(boite.second, Reponse::Entree);
    EXPECT_TRUE(Attendre([&] { return second.Fini(); })) << "the start ends once told";
    DWORD code = 1;
    GetExitCodeProcess(second.Processus(), &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(FenetresTramel(), 0);

    // The other session's Tramel gone, a start here is the first again.
    CloseHandle(autreSession);
    Programme apres(CheminWindows(TRAMEL_EXE));
    ASSERT_TRUE(apres.Demarre());
    HWND fenetre = nullptr;
    EXPECT_TRUE(Attendre([&] { return (fenetre = FindWindowA("T_EcrPrin", nullptr)) && IsWindowVisible(fenetre); }));
    PostMessageA(fenetre, WM_CLOSE, 0, 0);
    EXPECT_TRUE(apres.Fini(15000));
}

} // namespace
