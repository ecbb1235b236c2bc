// A transfer as the user watches it: the window answers throughout, the band shows the
// progress and the fax under way, "Arrêter", Escape and closing the window stop it with
// both journals whole, and the band sums up the selection.

#include "app/BouclePrincipale.h"
#include "app/system/Fil.h"
#include "app/window/UE_Tramel.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"
#include "transfer/disks/EspaceDisque.h"
#include "transfer/words/Resume.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

namespace {

constexpr int NbFax = 4;
constexpr std::size_t TailleImage = 100 * 1024;

// Texts of fax i (1 to 9), with its digit at the place of '#'.
std::string Avec(const char* modele, int i) {
    std::string texte = modele;
    texte[texte.find('#')] = static_cast<char>('0' + i);
    return texte;
}

std::string Nom(int i) {
    return Avec("FAX0000#.DAT", i);
}

// Fax i received on day i: the list shows them newest first, FAX00004 at the top.
FaxRecu Fax(int i) {
    return FaireFiche({.emetteur = Avec("Emetteur #", i), .date = Avec("0#/03/04", i), .fichier = Nom(i), .taille = 7},
                      static_cast<unsigned>(i));
}

std::string Image(int i) {
    return std::string(TailleImage + static_cast<std::size_t>(i), static_cast<char>('a' + i));
}

// Asks the window from another thread, as Windows does to tell a hung window, until told
// to stop; counts the answers that came late or not at all.
class Sonde {
public:
    explicit Sonde(HWND fenetre)
        : fil_([this, fenetre] {
              while (!fin_) {
                  DWORD_PTR r = 0;
                  const DWORD debut = GetTickCount();
                  if (SendMessageTimeoutA(fenetre, WM_NULL, 0, 0, SMTO_NORMAL, 200, &r))
                      ++reponses_;
                  else if (IsWindow(fenetre))
                      ++silences_;
                  plusLong_ = std::max<DWORD>(plusLong_, GetTickCount() - debut);
                  Sleep(20);
              }
              fini_ = true;
          }) {}
    ~Sonde() { Arreter([] {}); }
    // pomper keeps the window answering the last question while the probe ends.
    void Arreter(const std::function<void()>& pomper) {
        fin_ = true;
        while (!fini_)
            pomper();
        if (fil_.joinable())
            fil_.join();
    }
    int Reponses() const { return reponses_; }
    int Silences() const { return silences_; }
    unsigned PlusLongueAttente() const { return plusLong_; } // ms

private:
    std::atomic<bool> fin_{false}, fini_{false};
    std::atomic<int> reponses_{0}, silences_{0};
    std::atomic<unsigned> plusLong_{0};
    Fil fil_;
};

class AvancementFenetre : public AvecFenetre {
protected:
    void SetUp() override {
        ViderDisquette();
        Avancement::ralentir = [] { Sleep(60); };
        OuvrirFenetre(fax.Chemin());
    }
    void TearDown() override {
        Avancement::ralentir = nullptr;
        AvecFenetre::TearDown();
        ViderDisquette();
    }
    std::string A(const std::string& nom) const { return DossierDisquette() + nom; }

    void PreparerExport() {
        std::vector<FaxRecu> fiches;
        for (int i = 1; i <= NbFax; ++i)
            fiches.push_back(Fax(i));
        fax.Remplir(fiches);
        for (int i = 1; i <= NbFax; ++i)
            EcrireOctets(fax.Recus() + Nom(i), Image(i));
        ChoisirExport();
    }
    void PreparerImport() {
        CreateDirectoryA(fax.Recus().c_str(), nullptr);
        std::vector<FaxRecu> fiches;
        for (int i = 1; i <= NbFax; ++i) {
            fiches.push_back(Fax(i));
            EcrireOctets(A(Nom(i)), Image(i));
        }
        EcrireOctets(A("Recu.jrn"), OctetsJournal(fiches));
        ChoisirImport();
    }
    std::string TexteBande() const { return WindowText(fenetre.PanneauAvancement().Texte()); }
    bool Visible(HWND h) const { return IsWindowVisible(h) != FALSE; }

    // Presses the transfer button, then runs the window's loop, calling pendant at each turn
    // while the transfer runs.
    void Lancer(const std::function<void()>& pendant) {
        SelectionnerLigne(fenetre.Liste(), -1, true);
        Pomper();
        fenetre.BtnEnvoyerClick();
        const DWORD debut = GetTickCount();
        while (fenetre.Handle() && fenetre.TransfertEnCours() && GetTickCount() - debut < 30000) {
            pendant();
            PomperPendant(15);
        }
    }

    // Every fax is listed by one journal (a copy: by the fax program's, and maybe by the
    // floppy's), each time with its whole file beside it, and both journals hold whole
    // records only. Returns how many are listed on the floppy.
    int VerifierCoherence(bool deplacement) {
        const std::string floppy = LireOctets(A("Recu.jrn"));
        const std::string local = Existe(fax.Journal()) ? LireOctets(fax.Journal()) : "";
        EXPECT_EQ(floppy.size() % FaxRecu::Longueur, 0u);
        EXPECT_EQ(local.size() % FaxRecu::Longueur, 0u);
        int surA = 0;
        for (int i = 1; i <= NbFax; ++i) {
            int listes[2] = {0, 0};
            const std::pair<std::string, std::string> cotes[2] = {{floppy, DossierDisquette()}, {local, fax.Recus()}};
            for (int c = 0; c < 2; ++c)
                for (const auto& f : FichesDe(cotes[c].first))
                    if (f.Emetteur() == Fax(i).Emetteur()) {
                        ++listes[c];
                        EXPECT_EQ(LireOctets(cotes[c].second + f.Fichier()), Image(i)) << Nom(i) << " beside " << c;
                    }
            EXPECT_LE(listes[0], 1) << Nom(i);
            EXPECT_EQ(listes[1], deplacement ? 1 - listes[0] : 1) << Nom(i);
            surA += listes[0];
        }
        return surA;
    }

    DossierFax fax;
};

TEST_F(AvancementFenetre, SlowTransferKeepsTheWindowAnsweringAndShowsEachFaxAndTheBytesCarried) {
    PreparerExport();
    ASSERT_EQ(LignesAffichees(), NbFax);
    Sonde sonde(fenetre.Handle());
    std::vector<std::string> textes;
    std::vector<int> positions;
    bool bandeBloquee = true, arreterOffert = true, resumeCache = true;
    Lancer([&] {
        const std::string t = TexteBande();
        if (!t.empty() && (textes.empty() || textes.back() != t))
            textes.push_back(t);
        positions.push_back(static_cast<int>(SendMessageA(fenetre.PanneauAvancement().Barre(), PBM_GETPOS, 0, 0)));
        bandeBloquee = bandeBloquee && !IsWindowEnabled(fenetre.Liste()) && !IsWindowEnabled(fenetre.BtnEnvoyer()) &&
                       !IsWindowEnabled(fenetre.BtnStartFax()) && !fenetre.BtnExport().Enabled() &&
                       !fenetre.BtnImport().Enabled();
        arreterOffert = arreterOffert && Visible(fenetre.PanneauAvancement().BtnArreter()) &&
                        IsWindowEnabled(fenetre.PanneauAvancement().BtnArreter()) && Visible(fenetre.PanneauAvancement().Barre());
        resumeCache = resumeCache && !Visible(fenetre.PanneauSommaire().Ligne());
    });
    sonde.Arreter([this] { PomperPendant(10); });
    ASSERT_FALSE(fenetre.TransfertEnCours());

    EXPECT_GT(sonde.Reponses(), 5);
    EXPECT_EQ(sonde.Silences(), 0) << "every question answered within 200 ms; the longest wait: " << sonde.PlusLongueAttente() << " ms";
    EXPECT_EQ(textes, (std::vector<std::string>{"Fax 1 sur 4 : FAX00004.DAT", "Fax 2 sur 4 : FAX00003.DAT",
                                                "Fax 3 sur 4 : FAX00002.DAT", "Fax 4 sur 4 : FAX00001.DAT"}));
    EXPECT_TRUE(bandeBloquee) << "the list and the four buttons take no input meanwhile";
    EXPECT_TRUE(arreterOffert);
    EXPECT_TRUE(resumeCache);

    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << "the bar never goes back";
    std::vector<int> distinctes = positions;
    distinctes.erase(std::unique(distinctes.begin(), distinctes.end()), distinctes.end());
    EXPECT_GE(distinctes.size(), 3u) << "the bar rises while the files are carried";
    const auto total = 4 * TailleImage + 1 + 2 + 3 + 4;
    EXPECT_EQ(SendMessageA(fenetre.PanneauAvancement().Barre(), PBM_GETRANGE, FALSE, 0), static_cast<LRESULT>(total));

    // Afterwards the band is as before, the list takes input again.
    EXPECT_FALSE(Visible(fenetre.PanneauAvancement().Barre()));
    EXPECT_FALSE(Visible(fenetre.PanneauAvancement().BtnArreter()));
    EXPECT_TRUE(Visible(fenetre.PanneauSommaire().Ligne()));
    EXPECT_TRUE(IsWindowEnabled(fenetre.Liste()));
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer())) << "everything went: nothing is left chosen";
    EXPECT_FALSE(fenetre.BtnExport().Enabled()) << "the chosen direction stays disabled";
    EXPECT_TRUE(fenetre.BtnImport().Enabled());
    EXPECT_EQ(VerifierCoherence(false), NbFax);
}

enum class Arret { Bouton, Echap };

// The worker held in the middle of a fax until the test lets it go: what the window shows
// meanwhile owes nothing to the worker.
std::atomic<bool> retenu{false};

// A stop answers at once, whatever the fax under way: the band says "Arrêt en cours…" and
// "Arrêter" greys while the worker is still held in its fax; the report follows its end, and
// the faxes that stayed are the rows chosen, for the next press.
TEST_F(AvancementFenetre, StopPartWayAnswersAtOnceCommitsWhatWentAndKeepsTheRestChosen) {
    Avancement::ralentir = [] {
        Sleep(30);
        while (retenu)
            Sleep(5);
    };
    for (Arret arret : {Arret::Bouton, Arret::Echap}) {
        SCOPED_TRACE(arret == Arret::Bouton ? "Arrêter" : "Escape");
        ViderDisquette();
        ViderDossier(fax.Chemin());
        PreparerImport();
        ASSERT_EQ(LignesAffichees(), NbFax);

        GuetteurDialogues guetteur({Reponse::Entree}, {}, 3000);
        bool demande = false, vuAussitot = false, enCoursAlors = false;
        Lancer([&] {
            if (demande || TexteBande().rfind("Fax 2 sur", 0) != 0)
                return;
            demande = true;
            retenu = true;
            if (arret == Arret::Bouton)
                SendMessageA(fenetre.PanneauAvancement().BtnArreter(), BM_CLICK, 0, 0);
            else {
                HWND focus = GetFocus() ? GetFocus() : fenetre.Handle();
                PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 1);
                PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 1 | (3u << 30));
            }
            // The state right after the press, the worker still in its fax.
            vuAussitot = Attendre(
                [&] {
                    Pomper(&fenetre);
                    return TexteBande() == "Arrêt en cours…" && !IsWindowEnabled(fenetre.PanneauAvancement().BtnArreter()) &&
                           IsWindowVisible(fenetre.PanneauAvancement().BtnArreter());
                },
                std::chrono::seconds(30));
            enCoursAlors = fenetre.TransfertEnCours();
            PomperPendant(50);
            EXPECT_EQ(TexteBande(), "Arrêt en cours…") << "the fax's news no longer covers it";
            retenu = false;
        });
        retenu = false;
        ASSERT_TRUE(demande);
        EXPECT_TRUE(vuAussitot) << TexteBande();
        EXPECT_TRUE(enCoursAlors) << "told while the worker was still in its fax";
        ASSERT_FALSE(fenetre.TransfertEnCours());
        const auto vus = guetteur.Resultats();

        const int restes = VerifierCoherence(true);
        EXPECT_GE(restes, 1) << "the stop left faxes on the floppy";
        EXPECT_LE(restes, NbFax - 1) << "what went before the stop went";
        EXPECT_EQ(LignesAffichees(), restes) << "the rows that stay";
        ASSERT_EQ(vus.size(), 1u) << "one report";
        for (int i = 0; i < LignesAffichees(); ++i) {
            const std::string nom = TexteCellule(fenetre.Liste(), i, 3);
            EXPECT_NE(vus[0].texte.find(nom), std::string::npos) << nom << " in: " << vus[0].texte;
        }
        EXPECT_TRUE(IsWindowEnabled(fenetre.Liste()));
        EXPECT_EQ(SendMessageA(fenetre.Liste(), LVM_GETSELECTEDCOUNT, 0, 0), restes) << "what stayed stays chosen";
        EXPECT_EQ(SendMessageA(fenetre.Liste(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);
        Pomper(&fenetre);
        const std::string bande = WindowText(fenetre.PanneauSommaire().Ligne());
        const std::string reprise = std::to_string(restes) +
                                    (restes == 1 ? " fax reste choisi" : " fax restent choisis") +
                                    " : appuyez sur Déplacer pour reprendre";
        EXPECT_TRUE(bande.ends_with(" ; " + reprise)) << bande;
        EXPECT_TRUE(IsWindowEnabled(fenetre.PanneauAvancement().BtnArreter())) << "ready for the next transfer";
    }
}

TEST_F(AvancementFenetre, ClosingPartWayStopsCommitsAndEndsTheProgram) {
    PreparerExport();
    GuetteurDialogues guetteur({Reponse::Entree}, {}, 1500);
    bool ferme = false;
    Lancer([&] {
        if (!ferme && TexteBande().rfind("Fax 2 sur", 0) == 0) {
            ferme = true;
            PostMessageA(fenetre.Handle(), WM_CLOSE, 0, 0);
        }
    });
    ASSERT_TRUE(ferme);
    EXPECT_EQ(fenetre.Handle(), nullptr) << "the window is destroyed";
    EXPECT_TRUE(quitte) << "the program ends";
    EXPECT_TRUE(guetteur.Resultats().empty()) << "closing asks nothing";

    const int partis = VerifierCoherence(false);
    EXPECT_GE(partis, 1);
    EXPECT_LE(partis, NbFax - 1) << "the close stopped the transfer";
}

// Windows destroys the window, or ends the session, while a fax is under way: the worker is
// told to stop, so the program waits for that fax only, never for the whole selection.
struct CasFinBrutale {
    const char* nom;
    void (*finir)(HWND fenetre);
};

class FinBrutale : public AvancementFenetre, public ::testing::WithParamInterface<CasFinBrutale> {};

TEST_P(FinBrutale, StopsTheTransferAfterTheFaxUnderWay) {
    PreparerExport();
    bool fait = false;
    Lancer([&] {
        if (!fait && TexteBande().rfind("Fax 2 sur", 0) == 0) {
            fait = true;
            GetParam().finir(fenetre.Handle());
        }
    });
    ASSERT_TRUE(fait);
    EXPECT_EQ(fenetre.Handle(), nullptr);
    EXPECT_TRUE(fenetre.Lignes().empty()) << "rows released after the worker ended";
    const int partis = VerifierCoherence(false);
    EXPECT_GE(partis, 1) << "what went before stays";
    EXPECT_LE(partis, NbFax - 1) << "the faxes after the one under way never started";
}

INSTANTIATE_TEST_SUITE_P(Cas, FinBrutale,
                         ::testing::Values(CasFinBrutale{"WindowDestroyed", [](HWND h) { DestroyWindow(h); }},
                                           // Windows ends the process once the message returns.
                                           CasFinBrutale{"SessionEnded",
                                                         [](HWND h) {
                                                             SendMessageA(h, WM_ENDSESSION, TRUE, 0);
                                                             DestroyWindow(h);
                                                         }}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Closed during a transfer in which something else went wrong (a fax's file held by another
// program):
// the report is shown once the window has gone, then the program ends. A close that only
// stopped the transfer asks nothing.
struct CasFermeture {
    const char* nom;
    bool fichierTenu;
};

class FermetureEnCours : public AvancementFenetre, public ::testing::WithParamInterface<CasFermeture> {
protected:
    static inline std::atomic<int> etapes{0};
    static inline HWND aFermer = nullptr;
};

TEST_P(FermetureEnCours, ShowsTheReportAfterTheWindowOnlyWhenMoreThanTheStopHappened) {
    PreparerImport();
    ASSERT_EQ(LignesAffichees(), NbFax);
    // The newest, carried first, held without sharing until the program has ended.
    HANDLE tenu = GetParam().fichierTenu ? CreateFileA(A(Nom(4)).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr)
                                         : INVALID_HANDLE_VALUE;
    ASSERT_EQ(tenu != INVALID_HANDLE_VALUE, GetParam().fichierTenu);
    SelectionnerLigne(fenetre.Liste(), -1, true);
    Pomper();
    // Closed by the user while the second fax is under way.
    etapes = 0;
    aFermer = fenetre.Handle();
    Avancement::ralentir = [] {
        Sleep(30);
        if (++etapes == 4)
            PostMessageA(aFermer, WM_CLOSE, 0, 0);
    };
    GuetteurDialogues guetteur({Reponse::Entree}, {}, GetParam().fichierTenu ? 10000 : 1500);
    fenetre.BtnEnvoyerClick();
    BouclePrincipale(fenetre); // the program's own loop, to its end
    const auto vus = guetteur.Resultats();
    if (tenu != INVALID_HANDLE_VALUE)
        CloseHandle(tenu);

    EXPECT_EQ(fenetre.Handle(), nullptr) << "the window has gone";
    EXPECT_FALSE(IsWindow(aFermer));
    const int restes = VerifierCoherence(true);
    EXPECT_GE(restes, 2) << "the close stopped the transfer";
    if (!GetParam().fichierTenu) {
        EXPECT_TRUE(vus.empty()) << "closing asks nothing";
        return;
    }
    ASSERT_EQ(vus.size(), 1u) << "one report";
    const auto raison = vus[0].texte.find("Fichier utilisé par un autre programme : ");
    EXPECT_NE(raison, std::string::npos) << vus[0].texte;
    EXPECT_NE(vus[0].texte.find(Nom(4), raison), std::string::npos) << "named under its reason: " << vus[0].texte;
    EXPECT_TRUE(vus[0].fermeParReponse);
}

INSTANTIATE_TEST_SUITE_P(Cas, FermetureEnCours,
                         ::testing::Values(CasFermeture{"OnlyStopped", false}, CasFermeture{"AFileHeld", true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// A pulled floppy gives the worker an error code: it runs in the critical-error mode that
// keeps Windows' "no disk" box away, even in a process that never set it.
TEST_F(AvancementFenetre, TheWorkerRunsWithoutWindowsDiskBoxes) {
    static std::atomic<DWORD> modeVu{0};
    static std::atomic<bool> vu{false};
    const UINT avant = SetErrorMode(0);
    Avancement::ralentir = [] {
        modeVu = ModeErreursEffectif();
        vu = true;
    };
    PreparerExport();
    Lancer([] {});
    SetErrorMode(avant);
    ASSERT_TRUE(vu);
    EXPECT_EQ(modeVu & SEM_FAILCRITICALERRORS, static_cast<DWORD>(SEM_FAILCRITICALERRORS));
}

TEST_F(AvancementFenetre, SummaryCountsTheSelectedFilesOnDiskAndTheFloppysRoom) {
    EXPECT_EQ(WindowText(fenetre.PanneauSommaire().Ligne()), "Choisissez Exporter (Ctrl+E) ou Importer (Ctrl+I).") << "before a direction";
    std::vector<FaxRecu> fiches{Fax(1), Fax(2), Fax(3)};
    fax.Remplir(fiches);
    EcrireOctets(fax.Recus() + Nom(1), std::string(10 * 1024, 'x'));
    EcrireOctets(fax.Recus() + Nom(2), std::string(20 * 1024, 'x'));
    EcrireOctets(fax.Recus() + Nom(3), std::string(30 * 1024, 'x'));

    struct Cas {
        std::vector<int> lignes; // -1: all, as Ctrl+A does
        std::string debut;
    };
    for (bool disque : {true, false}) {
        SCOPED_TRACE(disque ? "disk in A:" : "no disk");
        std::optional<SansDisquette> sans;
        if (!disque)
            sans.emplace();
        ChoisirExport();
        Pomper();
        ASSERT_EQ(LignesAffichees(), 3);
        // The free space of the folder behind A: moves with the rest of the machine.
        const std::string disquette = disque ? " libres sur la disquette A" : " ; pas de disquette dans le lecteur A";
        for (const Cas& c : {Cas{{}, "Aucun fax sélectionné"}, Cas{{1}, "1 fax sélectionné, 20 Ko"},
                             Cas{{0, 2}, "2 fax sélectionnés, 40 Ko"}, Cas{{-1}, "3 fax sélectionnés, 60 Ko"}}) {
            SelectionnerLigne(fenetre.Liste(), -1, false);
            for (int l : c.lignes)
                SelectionnerLigne(fenetre.Liste(), l, true);
            Pomper();
            const std::string texte = WindowText(fenetre.PanneauSommaire().Ligne());
            EXPECT_EQ(texte.rfind(c.debut, 0), 0u) << texte;
            EXPECT_TRUE(texte.ends_with(disquette)) << texte;
            if (disque) {
                const auto taille = texte.substr(c.debut.size(), texte.size() - c.debut.size() - disquette.size());
                EXPECT_TRUE(taille.ends_with(" Go") || taille.ends_with(" Mo") || taille.ends_with(" Ko")) << texte;
            }
        }
        SelectionnerLigne(fenetre.Liste(), -1, false);
    }
}

// A selection of which fewer fit than are chosen is told before anything is sent: the warning
// sign shows, and the line says how many faxes would fit, taken from the top as a transfer
// takes them, each file in whole units of the disk and each record growing the journal. The
// transfer then carries exactly those: the band's forecast and the outcome are one rule.
TEST_F(AvancementFenetre, ASelectionLargerThanTheFloppysRoomIsToldWithTheWarningSignThenCarriedAsTold) {
    fax.Remplir({Fax(1), Fax(2), Fax(3)});
    EcrireOctets(fax.Recus() + Nom(1), std::string(10 * 1024, 'x'));
    EcrireOctets(fax.Recus() + Nom(2), std::string(20 * 1024, 'x'));
    EcrireOctets(fax.Recus() + Nom(3), std::string(30 * 1024, 'x'));
    static unsigned long long libres;
    EspaceDisque = [](LPCSTR, PULARGE_INTEGER l, PULARGE_INTEGER, PULARGE_INTEGER) -> BOOL {
        l->QuadPart = libres;
        return TRUE;
    };
    // A floppy's geometry: units of one 512-byte sector.
    GeometrieDisque = [](LPCSTR, LPDWORD secteurs, LPDWORD octets, LPDWORD, LPDWORD) -> BOOL {
        *secteurs = 1;
        *octets = 512;
        return TRUE;
    };
    struct Cas {
        unsigned long long libres;
        std::string texte; // every row selected: 30, 20 and 10 Ko from the top, on an empty floppy
        bool alerte;
    };
    const Cas cas[] = {
        {45 * 1024, "3 fax sélectionnés, 60 Ko : trop pour les 45 Ko libres sur la disquette A, seul le premier y tiendra",
         true},
        {55 * 1024,
         "3 fax sélectionnés, 60 Ko : trop pour les 55 Ko libres sur la disquette A, seuls les 2 premiers y tiendront",
         true},
        // The files' 60 Ko fit, but the journal's two units (three records) do not.
        {60 * 1024,
         "3 fax sélectionnés, 60 Ko : trop pour les 60 Ko libres sur la disquette A, seuls les 2 premiers y tiendront",
         true},
        {61 * 1024, "3 fax sélectionnés, 60 Ko ; 61 Ko libres sur la disquette A", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        libres = c.libres;
        ChoisirExport();
        Pomper();
        ASSERT_EQ(LignesAffichees(), 3);
        SelectionnerLigne(fenetre.Liste(), -1, true);
        Pomper();
        EXPECT_EQ(WindowText(fenetre.PanneauSommaire().Ligne()), c.texte);
        EXPECT_EQ(IsWindowVisible(fenetre.PanneauSommaire().Alerte()) != FALSE, c.alerte);
        EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer())) << "a warning, not a refusal: the user decides";
        RECT signe{}, ligne{};
        GetWindowRect(fenetre.PanneauSommaire().Alerte(), &signe);
        GetWindowRect(fenetre.PanneauSommaire().Ligne(), &ligne);
        if (c.alerte) {
            EXPECT_GE(ligne.left, signe.right) << "the line starts after the sign";
        }
        SelectionnerLigne(fenetre.Liste(), -1, false);
        Pomper();
        EXPECT_FALSE(IsWindowVisible(fenetre.PanneauSommaire().Alerte())) << "no selection, no warning";
    }

    // Sent as the band told: the first two go, the third stays for want of room.
    for (const unsigned long long room : {55ull * 1024, 60ull * 1024}) {
        SCOPED_TRACE(room);
        ViderDisquette();
        libres = room;
        ChoisirExport();
        Pomper();
        SelectionnerLigne(fenetre.Liste(), -1, true);
        Pomper();
        ASSERT_NE(WindowText(fenetre.PanneauSommaire().Ligne()).find("seuls les 2 premiers y tiendront"), std::string::npos);
        GuetteurDialogues guetteur({Reponse::Entree});
        fenetre.BtnEnvoyerClick();
        ASSERT_TRUE(AttendreFinTransfert());
        const auto vus = guetteur.Resultats();
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte.rfind("Place insuffisante sur la disquette A : 2 fax sur 3 ont été copiés, l'autre est "
                                     "resté dans Telvio.",
                                     0),
                  0u)
            << vus[0].texte;
        EXPECT_EQ(ContenuDossier(DossierDisquette()), (std::vector<std::string>{Nom(2), Nom(3), "Recu.jrn"}));
        EXPECT_EQ(LireOctets(A("Recu.jrn")).size(), 2 * FaxRecu::Longueur);
    }
    EspaceDisque = GetDiskFreeSpaceExA;
    GeometrieDisque = GetDiskFreeSpaceA;
}

} // namespace
