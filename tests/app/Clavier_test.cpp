// The window from the keyboard and for screen readers: the focus, Tab, Enter and Space,
// the shortcut keys, the search as the user types, opening a fax, and what accessibility
// tools read of the four buttons.

#include "app/dialogs/SansProgramme.h"
#include "app/system/Boites.h"
#include "app/system/Guide.h"
#include "app/window/UE_Tramel.h"
#include "app/controls/Accessible.h"
#include "tests/app/Ecran.h"
#include "tests/support/Association.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

class ClavierFenetre : public AvecFenetre {
protected:
    void SetUp() override {
        ViderDisquette();
        fax.Remplir({FaireFiche({.emetteur = "Martin", .date = "01/03/04", .fichier = "FAX00001.DAT"}, 1),
                     FaireFiche({.emetteur = "Durand", .date = "03/03/04", .fichier = "FAX00003.DAT"}, 2),
                     FaireFiche({.emetteur = "petit", .date = "02/03/04", .fichier = "FAX00002.DAT"}, 3),
                     FaireFiche({.emetteur = "Dupont", .date = "04/03/04", .fichier = "FAX00004.DAT"}, 4)});
        OuvrirFenetre(fax.Chemin());
    }
    void TearDown() override {
        Avancement::ralentir = nullptr;
        AvecFenetre::TearDown();
        ViderDisquette();
    }

    // The journal of one fax whose record names this file.
    static std::string JournalUnFax(const char* fichier) {
        return OctetsJournal({FaireFiche({.emetteur = "Bernard", .fichier = fichier}, 5)});
    }

    // Lists that one fax, then opens its row with Enter: the texts of the boxes it shows.
    std::vector<std::string> OuvrirUnFax(const char* fichier) {
        EcrireOctets(fax.Journal(), JournalUnFax(fichier));
        ChoisirExport();
        EXPECT_EQ(LignesAffichees(), 1);
        SelectionnerLigne(fenetre.Liste(), 0, true);
        Focus(fenetre.Liste());
        GuetteurDialogues guetteur({Reponse::Entree});
        Touche(VK_RETURN);
        std::vector<std::string> textes;
        for (const auto& vu : guetteur.Resultats())
            textes.push_back(vu.texte);
        return textes;
    }

    // A key as the keyboard gives it, to the focused control of the foreground window,
    // then the program's message loop over what it brought.
    void Touche(WORD touche, std::initializer_list<WORD> modificateurs = {}) {
        std::vector<INPUT> entrees;
        auto ajouter = [&](WORD vk, bool relachee) {
            INPUT e{};
            e.type = INPUT_KEYBOARD;
            e.ki.wVk = vk;
            e.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
            e.ki.dwFlags = relachee ? KEYEVENTF_KEYUP : 0;
            entrees.push_back(e);
        };
        for (WORD m : modificateurs)
            ajouter(m, false);
        ajouter(touche, false);
        ajouter(touche, true);
        for (WORD m : modificateurs)
            ajouter(m, true);
        SendInput(static_cast<UINT>(entrees.size()), entrees.data(), sizeof(INPUT));
        PomperJusqua([] { return HIWORD(GetQueueStatus(QS_KEY)) == 0; });
        Pomper(&fenetre);
        EXPECT_TRUE(AttendreLecture()); // what a shortcut chose is listed
    }
    // The program's loop until the state holds; false after 30 s.
    bool PomperJusqua(const std::function<bool()>& etat) {
        return Attendre(
            [&] {
                Pomper(&fenetre);
                return etat();
            },
            std::chrono::seconds(30));
    }
    // Enter as a key held down gives it: one press, then repeats (bit 30: the key was
    // already down) to whichever control has the focus by then, then the release.
    void EntreeTenue(int repetitions) {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        Pomper(&fenetre);
        for (int i = 0; i < repetitions; ++i) {
            PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0x401C0001);
            Pomper(&fenetre);
        }
        PostMessageA(GetFocus(), WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
        Pomper(&fenetre);
    }
    void Exporter() {
        ::Cliquer(fenetre.BtnExport().Handle(), 10, 10);
        ASSERT_TRUE(AttendreLecture());
        ASSERT_EQ(LignesAffichees(), 4);
    }

    void Focus(HWND controle) {
        SetFocus(controle);
        Pomper(&fenetre);
    }
    int LigneFocus() const {
        return static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }
    int Selectionnees() const { return static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETSELECTEDCOUNT, 0, 0)); }
    // The floppy's journal with one fax, so that Import lists a row.
    void UnFaxSurDisquette() {
        const auto f = FaireFiche({.emetteur = "Legrand", .date = "05/03/04", .fichier = "FAX00009.DAT"}, 9);
        EcrireOctets(DossierDisquette() + "Recu.jrn", OctetsJournal({f}));
        EcrireOctets(DossierDisquette() + "FAX00009.DAT", ContenuImage("FAX00009.DAT"));
    }

    DossierFax fax;
};

// COM for the accessibility objects, as the program has it.
class AvecCom {
public:
    AvecCom() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~AvecCom() {
        if (ok_)
            CoUninitialize();
    }
    AvecCom(const AvecCom&) = delete;
    AvecCom& operator=(const AvecCom&) = delete;

private:
    bool ok_;
};

std::string Ansi(BSTR texte) {
    if (!texte)
        return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, texte, -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, texte, -1, s.data(), n, nullptr, nullptr);
    s.resize(lstrlenA(s.c_str()));
    SysFreeString(texte);
    return s;
}

TEST_F(ClavierFenetre, ListHasTheFocusAtStartAndGetsItBackWhenTheWindowIsReactivated) {
    EXPECT_EQ(GetFocus(), fenetre.Liste());

    Touche(VK_TAB); // the directions' stop
    Touche(VK_TAB); // the transfer button is disabled: the hand-off button is next
    ASSERT_EQ(GetFocus(), fenetre.BtnStartFax());
    HWND autre = CreateWindowExA(0, "STATIC", "autre", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(autre);
    Pomper(&fenetre);
    ASSERT_EQ(GetActiveWindow(), autre);
    SetForegroundWindow(fenetre.Handle());
    Pomper(&fenetre);
    EXPECT_EQ(GetFocus(), fenetre.BtnStartFax());
    DestroyWindow(autre);
}

TEST_F(ClavierFenetre, FocusComesBackAfterEveryKindOfBox) {
    struct Cas {
        const char* boite;
        void (*afficher)();
        Reponse reponse;
        const char* bouton;
    };
    const Cas cas[] = {
        {"message box", [] { AfficherMessage("Un message"); }, Reponse::Entree, ""},
        {"error dialog", [] { DialogueErreur("Une erreur", {"&Abandon"}); }, Reponse::Bouton, "&Abandon"},
        {"default error box", [] { BoiteErreurDefaut("Une erreur"); }, Reponse::Entree, ""},
        {"no-program dialog",
         [] { AfficherSansProgramme(GetActiveWindow(), "Une raison", "C:\\Fax\\FAX00001.DAT", true); }, Reponse::Entree,
         ""},
    };
    Exporter();
    SelectionnerLigne(fenetre.Liste(), 0, true);
    for (HWND controle : {fenetre.Liste(), fenetre.BtnEnvoyer(), fenetre.BtnStartFax()}) {
        for (const Cas& c : cas) {
            Focus(controle);
            ASSERT_EQ(GetFocus(), controle);
            GuetteurDialogues guetteur({c.reponse}, c.bouton);
            c.afficher();
            const auto vus = guetteur.Resultats();
            ASSERT_EQ(vus.size(), 1u) << c.boite;
            EXPECT_TRUE(vus[0].fermeParReponse) << c.boite;
            Pomper(&fenetre);
            EXPECT_EQ(GetFocus(), controle) << c.boite << ", focus on " << WindowText(controle);
        }
    }
}

TEST_F(ClavierFenetre, TabAndShiftTabGoRoundTheListTheDirectionThePictureButtonsAndTheDiskList) {
    Exporter();
    SelectionnerLigne(fenetre.Liste(), 0, true);
    Focus(fenetre.Liste());
    const HWND disques = fenetre.Disques().Liste();
    const HWND importer = fenetre.BtnImport().Handle(); // the direction that can be chosen
    for (HWND attendu : {importer, fenetre.BtnEnvoyer(), fenetre.BtnStartFax(), disques, fenetre.Liste()}) {
        Touche(VK_TAB);
        EXPECT_EQ(GetFocus(), attendu) << "Tab to " << WindowText(attendu);
    }
    for (HWND attendu : {disques, fenetre.BtnStartFax(), fenetre.BtnEnvoyer(), importer, fenetre.Liste()}) {
        Touche(VK_TAB, {VK_SHIFT});
        EXPECT_EQ(GetFocus(), attendu) << "Shift+Tab to " << WindowText(attendu);
    }
}

// The two directions are one stop of Tab, as a pair of option buttons is: the arrows move
// between them, Space or Enter chooses the one focused, and the focus then stays in the group
// on the other one. Their tooltips and the band's first line give their shortcuts.
TEST_F(ClavierFenetre, TheDirectionsAreOneTabStopTheArrowsMoveBetweenThemAndTheirShortcutsAreShown) {
    UnFaxSurDisquette();
    const HWND exporter = fenetre.BtnExport().Handle(), importer = fenetre.BtnImport().Handle();
    EXPECT_NE(fenetre.Infobulles().Texte(exporter).find("(Ctrl+E)"), std::string::npos);
    EXPECT_NE(fenetre.Infobulles().Texte(importer).find("(Ctrl+I)"), std::string::npos);
    Pomper(&fenetre);
    EXPECT_EQ(WindowText(fenetre.PanneauSommaire().Ligne()), "Choisissez Exporter (Ctrl+E) ou Importer (Ctrl+I).");

    Focus(fenetre.Liste());
    Touche(VK_TAB);
    ASSERT_EQ(GetFocus(), exporter) << "before a choice, the group's stop is Exporter";
    Touche(VK_RIGHT);
    EXPECT_EQ(GetFocus(), importer);
    Touche(VK_RIGHT);
    EXPECT_EQ(GetFocus(), exporter) << "round the group";
    Touche(VK_LEFT);
    EXPECT_EQ(GetFocus(), importer);
    Touche(VK_TAB);
    EXPECT_EQ(GetFocus(), fenetre.BtnStartFax()) << "one stop for the pair (the send button waits)";
    Touche(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), exporter) << "back to the group's stop";

    Touche(VK_SPACE);
    EXPECT_TRUE(fenetre.BtnExport().Down());
    EXPECT_EQ(LignesAffichees(), 4);
    EXPECT_EQ(GetFocus(), importer) << "the focus stays in the group, on the direction that can be chosen";
    Touche(VK_RIGHT);
    EXPECT_EQ(GetFocus(), importer) << "the chosen direction cannot be pressed again: nowhere to go";
    Touche(VK_RETURN);
    EXPECT_TRUE(fenetre.BtnImport().Down());
    EXPECT_EQ(LignesAffichees(), 1);
    EXPECT_EQ(GetFocus(), exporter);
}

TEST_F(ClavierFenetre, EnterOrSpaceOnTheFocusedTransferButtonPressesIt) {
    Exporter();
    const std::vector<std::string> copie{"FAX00003.DAT", "Recu.jrn"};
    for (WORD touche : {WORD{VK_RETURN}, WORD{VK_SPACE}}) {
        ViderDisquette();
        SelectionnerLigne(fenetre.Liste(), -1, false);
        SelectionnerLigne(fenetre.Liste(), 1, true); // Durand
        Focus(fenetre.Liste());
        Touche(VK_TAB); // the directions' stop, then the transfer button
        Touche(VK_TAB);
        ASSERT_EQ(GetFocus(), fenetre.BtnEnvoyer());
        GuetteurDialogues guetteur({Reponse::Rien}, {}, 300);
        Touche(touche);
        // The worker takes its time on a busy machine: its end is waited for, not a delay.
        EXPECT_TRUE(PomperJusqua([&] {
            return !fenetre.TransfertEnCours() && ContenuDossier(DossierDisquette()) == copie &&
                   LireOctets(DossierDisquette() + "Recu.jrn").size() == FaxRecu::Longueur;
        })) << "key " << touche;
        EXPECT_TRUE(guetteur.Resultats().empty()) << "a transfer that went well says nothing";
    }
}

// Enter held down opens one fax, or presses a button once, not once per repeat: the
// transfer button's press would otherwise be followed by "Arrêter", which takes the focus.
TEST_F(ClavierFenetre, AHeldEnterActsOnceNotOncePerRepeat) {
    struct Cas {
        const char* quoi;
        HWND focus;
        std::size_t boites;              // boxes the press shows
        std::vector<std::string> copies; // on the floppy afterwards
    };
    Exporter(); // Dupont, Durand, petit, Martin
    DeleteFileA((fax.Recus() + "FAX00003.DAT").c_str()); // Durand's: opening it shows a box
    const Cas cas[] = {
        {"on the list", fenetre.Liste(), 1, {}},
        {"on the transfer button", fenetre.BtnEnvoyer(), 0,
         {"FAX00001.DAT", "FAX00002.DAT", "FAX00004.DAT", "Recu.jrn"}},
    };
    Avancement::ralentir = [] { Sleep(50); }; // the transfer still runs when the repeats come
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ViderDisquette();
        SelectionnerLigne(fenetre.Liste(), -1, false);
        for (int ligne : {0, 2, 3})
            SelectionnerLigne(fenetre.Liste(), ligne, true);
        LVITEMA etat{};
        etat.stateMask = etat.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(fenetre.Liste(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&etat));
        if (c.focus == fenetre.BtnEnvoyer())
            SelectionnerLigne(fenetre.Liste(), 1, false);
        Focus(c.focus);
        ASSERT_EQ(GetFocus(), c.focus);
        // Enough answers for a box per repeat, so that a fault shows as a count, not a hang.
        GuetteurDialogues guetteur(std::vector<Reponse>(4, Reponse::Entree), {}, 1500);
        EntreeTenue(3);
        ASSERT_TRUE(PomperJusqua([&] { return !fenetre.TransfertEnCours(); }));
        EXPECT_EQ(guetteur.Resultats().size(), c.boites);
        EXPECT_EQ(ContenuDossier(DossierDisquette()), c.copies);
    }
}

TEST_F(ClavierFenetre, ShortcutKeysChooseTheDirectionFromAnywhereInTheWindow) {
    UnFaxSurDisquette();
    struct Cas {
        HWND focus;
        WORD touche;
        bool exportChoisi, importChoisi;
        int lignes;
    };
    const Cas cas[] = {
        {fenetre.Liste(), 'E', true, false, 4},
        {fenetre.BtnStartFax(), 'I', false, true, 1},
        {fenetre.Liste(), 'E', true, false, 4},
        {fenetre.BtnStartFax(), 'E', true, false, 4}, // already chosen: no reload
    };
    for (const Cas& c : cas) {
        const std::string quoi = std::string("Ctrl+") + static_cast<char>(c.touche) + " from " + WindowText(c.focus);
        SelectionnerLigne(fenetre.Liste(), 0, true);
        Focus(c.focus);
        const bool rechargement = (c.touche == 'E') != fenetre.BtnExport().Down();
        Touche(c.touche, {VK_CONTROL});
        EXPECT_EQ(fenetre.BtnExport().Down(), c.exportChoisi) << quoi;
        EXPECT_EQ(fenetre.BtnImport().Down(), c.importChoisi) << quoi;
        EXPECT_EQ(LignesAffichees(), c.lignes) << quoi;
        // A load empties the selection; a key on the chosen direction leaves it alone.
        EXPECT_EQ(Selectionnees(), rechargement ? 0 : 1) << quoi;
    }
    EXPECT_EQ(WindowText(fenetre.BtnExport().Handle()), "Exporter");
    EXPECT_EQ(WindowText(fenetre.BtnImport().Handle()), "Importer");
}

TEST_F(ClavierFenetre, CtrlASelectsEveryRowOfTheListAndEnablesTheTransferButton) {
    Exporter();
    Focus(fenetre.BtnStartFax());
    Touche('A', {VK_CONTROL});
    EXPECT_EQ(Selectionnees(), 0) << "only in the list";
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));

    Focus(fenetre.Liste());
    Touche('A', {VK_CONTROL});
    EXPECT_EQ(Selectionnees(), 4);
    EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));
}

// Each case on a window of its own, so that the list's typed text starts afresh.
struct CasRecherche {
    const char* nom;
    int depuis; // the row with the focus, -1 for none
    const char* lettres;
    int ligne; // the row found
};

class RechercheClavier : public ClavierFenetre, public ::testing::WithParamInterface<CasRecherche> {};

TEST_P(RechercheClavier, TypingASendersFirstLettersJumpsToItsRow) {
    Exporter(); // Dupont, Durand, petit, Martin
    if (GetParam().depuis >= 0) {
        LVITEMA etat{};
        etat.stateMask = etat.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(fenetre.Liste(), LVM_SETITEMSTATE, GetParam().depuis, reinterpret_cast<LPARAM>(&etat));
    }
    Focus(fenetre.Liste());
    for (const char* l = GetParam().lettres; *l; ++l)
        Touche(static_cast<WORD>(*l));
    EXPECT_EQ(LigneFocus(), GetParam().ligne);
}

INSTANTIATE_TEST_SUITE_P(Cas, RechercheClavier,
                         ::testing::Values(CasRecherche{"SeveralLetters", -1, "DUR", 1},
                                           CasRecherche{"SmallLettersMatchCapitals", -1, "P", 2},
                                           // No sender after petit starts with D: back to the top.
                                           CasRecherche{"WrapsToTheTop", 2, "D", 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ClavierFenetre, OpeningARowWhoseFileIsMissingSaysSoAndChangesNothing) {
    Exporter();
    DeleteFileA((fax.Recus() + "FAX00003.DAT").c_str()); // Durand, row 1
    struct Cas {
        const char* geste;
        std::function<void()> ouvrir;
    };
    const Cas cas[] = {
        {"double-click",
         [this] {
             RECT r{LVIR_BOUNDS, 0, 0, 0};
             SendMessageA(fenetre.Liste(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
             const LPARAM point = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
             SendMessageA(fenetre.Liste(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
             SendMessageA(fenetre.Liste(), WM_LBUTTONUP, 0, point);
         }},
        {"Enter", [this] { Touche(VK_RETURN); }},
    };
    for (const Cas& c : cas) {
        SelectionnerLigne(fenetre.Liste(), -1, false);
        LVITEMA etat{};
        etat.stateMask = etat.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(fenetre.Liste(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&etat));
        Focus(fenetre.Liste());
        GuetteurDialogues guetteur({Reponse::Entree});
        c.ouvrir();
        const auto vus = guetteur.Resultats();
        ASSERT_EQ(vus.size(), 1u) << c.geste;
        EXPECT_EQ(vus[0].texte, "Le fichier FAX00003.DAT est introuvable.") << c.geste;
        Pomper(&fenetre);
        EXPECT_EQ(LignesAffichees(), 4) << c.geste;
        EXPECT_EQ(Selectionnees(), 1) << c.geste;
        EXPECT_EQ(GetFocus(), fenetre.Liste()) << c.geste;
        EXPECT_EQ(ContenuDossier(DossierDisquette()), std::vector<std::string>{}) << c.geste << " pressed no button";
    }
}

TEST_F(ClavierFenetre, OpeningARowThatCannotBeOpenedSaysWhyAndOpensNothing) {
    struct Cas {
        const char* fichier;
        std::string message;
    };
    const Cas cas[] = {
        // The dialog that names the file, in full, in a field to copy.
        {"FAX00005.ZQX",
         "Aucun programme n'est associé à ce type de fichier.\nTelvio affiche ses fax : ouvrez celui-ci depuis Telvio, "
         "ou affichez-le dans son dossier.&Fichier :" + fax.Recus() + "FAX00005.ZQX"},
        // A name read from a journal is a name: this one would reach the journal itself.
        {"..\\Recu.jrn", "Le nom de fichier \"..\\Recu.jrn\" n'est pas valable : le fax ne peut pas être ouvert."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        EcrireOctets(fax.Recus() + "FAX00005.ZQX", ContenuImage("FAX00005.ZQX"));
        EXPECT_EQ(OuvrirUnFax(c.fichier), std::vector<std::string>{c.message});
        EXPECT_EQ(LireOctets(fax.Recus() + "FAX00005.ZQX"), ContenuImage("FAX00005.ZQX"));
        EXPECT_EQ(LireOctets(fax.Journal()), JournalUnFax(c.fichier));
    }
}

// What the shell was asked to open, each request passed on to the real one.
std::vector<std::string> demandesShell;
HINSTANCE WINAPI ShellNote(HWND fenetre, LPCSTR verbe, LPCSTR fichier, LPCSTR parametres, LPCSTR dossier, INT vue) {
    demandesShell.push_back(fichier ? fichier : "");
    return ShellExecuteA(fenetre, verbe, fichier, parametres, dossier, vue);
}

class ShellRemplace {
public:
    explicit ShellRemplace(OuvreurFichier ouvreur) : ancien_(ouvrirFichier) { ouvrirFichier = ouvreur; }
    ~ShellRemplace() { ouvrirFichier = ancien_; }
    ShellRemplace(const ShellRemplace&) = delete;
    ShellRemplace& operator=(const ShellRemplace&) = delete;

private:
    OuvreurFichier ancien_;
};

TEST_F(ClavierFenetre, OpeningARowThatWindowsWouldRunRunsNothingAndSaysWhereTheFileIs) {
    // A disk from outside: each "fax" would leave a trace beside itself if it ran.
    const std::string lot = "@echo ran> \"%~dp0trace.txt\"\r\n";
    struct Cas {
        const char* fichier; // as the record names it
        std::string octets;
        std::string message; // empty: the shell may be asked
    };
    const std::string dansRecus = "Il se trouve dans " + fax.Recus() +
                                  " ; Windows l'exécuterait au lieu de l'afficher : ne l'ouvrez pas vous-même.";
    const Cas cas[] = {
        {"LIRE.BAT", lot, "Le fichier LIRE.BAT n'est pas une image de fax : il n'a pas été ouvert.\n" + dansRecus},
        {"Lire.cMd", lot, "Le fichier Lire.cMd n'est pas une image de fax : il n'a pas été ouvert.\n" + dansRecus},
        {"FAX00005.EXE", LireOctets(CheminWindows(TELVIO_EXE)),
         "Le fichier FAX00005.EXE n'est pas une image de fax : il n'a pas été ouvert.\n" + dansRecus},
        {"FAX.LNK", lot, "Le fichier FAX.LNK n'est pas une image de fax : il n'a pas été ouvert.\n" + dansRecus},
        {"VOIR.HTA", lot, "Le fichier VOIR.HTA n'est pas une image de fax : il n'a pas été ouvert.\n" + dansRecus},
        // Named without its type, the shell would look for LIRE.COM, LIRE.EXE, LIRE.BAT...
        {"LIRE", "", "Le fichier LIRE est introuvable."},
    };
    const ShellRemplace shell(&ShellNote);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        demandesShell.clear();
        if (!c.octets.empty())
            EcrireOctets(fax.Recus() + c.fichier, c.octets);
        else
            EcrireOctets(fax.Recus() + std::string(c.fichier) + ".BAT", lot);
        EXPECT_EQ(OuvrirUnFax(c.fichier), std::vector<std::string>{c.message});
        EXPECT_EQ(demandesShell, std::vector<std::string>{}) << "the shell was asked to open it";
        EXPECT_FALSE(Existe(fax.Recus() + "trace.txt"));
        EXPECT_FALSE(Existe(fax.Recus() + "Telvio.lancement"));
        EXPECT_EQ(LireOctets(fax.Journal()), JournalUnFax(c.fichier));
        DeleteFileA((fax.Recus() + c.fichier).c_str());
        DeleteFileA((fax.Recus() + std::string(c.fichier) + ".BAT").c_str());
    }
    // A fax image still goes to the shell, under the name the record gives.
    demandesShell.clear();
    EcrireOctets(fax.Recus() + "FAX00005.ZQX", ContenuImage("FAX00005.ZQX"));
    EXPECT_EQ(OuvrirUnFax("FAX00005.ZQX"),
              std::vector<std::string>{"Aucun programme n'est associé à ce type de fichier.\nTelvio affiche ses fax : "
                                       "ouvrez celui-ci depuis Telvio, ou affichez-le dans son dossier.&Fichier :" +
                                       fax.Recus() + "FAX00005.ZQX"});
    EXPECT_EQ(demandesShell, std::vector<std::string>{fax.Recus() + "FAX00005.ZQX"});
}

// A fax opened from a disk from outside: its viewer starts in the system folder, where Windows'
// own DLLs are, never at the disk's root, where a DLL named like one it loads may wait.
TEST_F(ClavierFenetre, AViewerOfAFaxOnTheDiskStartsInTheSystemFolder) {
    const DossierTemporaire dossier;
    const std::string trace = dossier.Chemin() + "dossier.txt";
    // The viewer writes down its working folder.
    const AssociationEssai association(".zqv", "cmd.exe /c cd > \"" + trace + "\"");
    EcrireOctets("A:\\Recu.jrn", JournalUnFax("FAX00005.ZQV"));
    EcrireOctets("A:\\FAX00005.ZQV", ContenuImage("FAX00005.ZQV"));
    ChoisirImport();
    ASSERT_EQ(LignesAffichees(), 1);
    SelectionnerLigne(fenetre.Liste(), 0, true);
    Focus(fenetre.Liste());
    GuetteurDialogues guetteur({Reponse::Entree}, {}, 1500);
    Touche(VK_RETURN);
    EXPECT_TRUE(guetteur.Resultats().empty()) << "the viewer started";

    ASSERT_TRUE(Attendre([&] { return Existe(trace) && !LireOctets(trace).empty(); }, std::chrono::seconds(30)));
    std::string vu = LireOctets(trace);
    while (!vu.empty() && (vu.back() == '\n' || vu.back() == '\r' || vu.back() == '\\'))
        vu.pop_back();
    char systeme[MAX_PATH] = "";
    GetSystemDirectoryA(systeme, sizeof systeme);
    EXPECT_EQ(lstrcmpiA(vu.c_str(), systeme), 0) << vu;
}

TEST_F(ClavierFenetre, ScreenReadersSeeEachButtonAsAPushButtonWithItsCaptionAndState) {
    AvecCom com;
    UnFaxSurDisquette();
    Exporter();
    SelectionnerLigne(fenetre.Liste(), 0, true);
    Focus(fenetre.BtnEnvoyer());
    struct Cas {
        HWND bouton;
        const char* nom;
        LONG etat;
    };
    const LONG Suivis = STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
    const Cas cas[] = {
        {fenetre.BtnExport().Handle(), "Exporter", STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED},
        {fenetre.BtnImport().Handle(), "Importer", STATE_SYSTEM_FOCUSABLE}, // the directions' tab stop
        {fenetre.BtnEnvoyer(), "Copier de C: vers A:", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED},
        {fenetre.BtnStartFax(), "Quitter et lancer Telvio", STATE_SYSTEM_FOCUSABLE},
    };
    VARIANT lui{};
    lui.vt = VT_I4;
    lui.lVal = CHILDID_SELF;
    for (const Cas& c : cas) {
        IAccessible* objet = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(c.bouton, static_cast<DWORD>(OBJID_CLIENT), IidAccessible,
                                             reinterpret_cast<void**>(&objet)),
                  S_OK)
            << c.nom;
        ASSERT_NE(objet, nullptr);
        VARIANT role{}, etat{};
        EXPECT_EQ(objet->get_accRole(lui, &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON) << c.nom;
        BSTR nom = nullptr, action = nullptr;
        EXPECT_EQ(objet->get_accName(lui, &nom), S_OK);
        EXPECT_EQ(Ansi(nom), c.nom);
        EXPECT_EQ(objet->get_accState(lui, &etat), S_OK);
        EXPECT_EQ(etat.lVal & Suivis, c.etat) << c.nom;
        EXPECT_EQ(objet->get_accDefaultAction(lui, &action), S_OK);
        EXPECT_EQ(Ansi(action), "Appuyer") << c.nom;
        // Where it stands on the screen: its corner, its width and its height.
        long x = 0, y = 0, largeur = 0, hauteur = 0;
        EXPECT_EQ(objet->accLocation(&x, &y, &largeur, &hauteur, lui), S_OK);
        RECT r{};
        GetWindowRect(c.bouton, &r);
        EXPECT_EQ((std::vector<long>{x, y, largeur, hauteur}),
                  (std::vector<long>{r.left, r.top, r.right - r.left, r.bottom - r.top}))
            << c.nom;
        objet->Release();
    }

    // The default action presses the button, as a click does.
    IAccessible* import = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(fenetre.BtnImport().Handle(), static_cast<DWORD>(OBJID_CLIENT), IidAccessible,
                                         reinterpret_cast<void**>(&import)),
              S_OK);
    EXPECT_EQ(import->accDoDefaultAction(lui), S_OK);
    import->Release();
    Pomper(&fenetre);
    EXPECT_TRUE(fenetre.BtnImport().Down());
    EXPECT_EQ(LignesAffichees(), 1);
}

// What a screen reader listens to, as it hears it: events for the window's controls.
struct Evenement {
    DWORD quoi;
    HWND controle;
};
std::vector<Evenement> entendus;
void CALLBACK Entendre(HWINEVENTHOOK, DWORD quoi, HWND controle, LONG objet, LONG, DWORD, DWORD) {
    if (objet == OBJID_CLIENT)
        entendus.push_back({quoi, controle});
}
int Compte(DWORD quoi, HWND controle) {
    return static_cast<int>(std::count_if(entendus.begin(), entendus.end(),
                                          [&](const Evenement& e) { return e.quoi == quoi && e.controle == controle; }));
}

// A screen reader hears the band: the progress bar by its name and its value as it moves, each
// new line of the band (the fax under way, the summary) without the focus moving, and the disk
// list by its label.
TEST_F(ClavierFenetre, AScreenReaderHearsTheProgressTheBandsLinesAndTheDiskListsName) {
    AvecCom com;
    VARIANT lui{};
    lui.vt = VT_I4;
    lui.lVal = CHILDID_SELF;
    const HWND barre = fenetre.PanneauAvancement().Barre();
    IAccessible* objet = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(barre, static_cast<DWORD>(OBJID_CLIENT), IidAccessible,
                                         reinterpret_cast<void**>(&objet)),
              S_OK);
    VARIANT role{};
    BSTR nom = nullptr;
    EXPECT_EQ(objet->get_accRole(lui, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(objet->get_accName(lui, &nom), S_OK);
    EXPECT_EQ(Ansi(nom), "Progression du transfert");

    entendus.clear();
    const HWINEVENTHOOK crochet = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                                  &Entendre, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(crochet, nullptr);
    Exporter();
    SelectionnerLigne(fenetre.Liste(), -1, true);
    Focus(fenetre.Liste());
    fenetre.BtnEnvoyerClick();
    const HWND focusPendant = GetFocus();
    EXPECT_TRUE(PomperJusqua([&] { return !fenetre.TransfertEnCours(); }));
    PomperJusqua([&] { return Compte(EVENT_OBJECT_NAMECHANGE, fenetre.PanneauSommaire().Ligne()) > 0; });
    UnhookWinEvent(crochet);
    EXPECT_GE(Compte(EVENT_OBJECT_VALUECHANGE, barre), 1) << "the bar's value moved";
    EXPECT_GE(Compte(EVENT_OBJECT_NAMECHANGE, fenetre.PanneauAvancement().Texte()), 1) << "the fax under way";
    EXPECT_GE(Compte(EVENT_OBJECT_NAMECHANGE, fenetre.PanneauSommaire().Ligne()), 1) << "the summary after it";
    EXPECT_EQ(focusPendant, fenetre.PanneauAvancement().BtnArreter()) << "the band's news took no focus";
    BSTR valeur = nullptr;
    EXPECT_EQ(objet->get_accValue(lui, &valeur), S_OK);
    EXPECT_EQ(Ansi(valeur), "100 %");
    objet->Release();

    IAccessible* disques = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(fenetre.Disques().Liste(), static_cast<DWORD>(OBJID_CLIENT), IidAccessible,
                                         reinterpret_cast<void**>(&disques)),
              S_OK);
    BSTR nomDisques = nullptr;
    disques->get_accName(lui, &nomDisques);
    const std::string lu = Ansi(nomDisques);
    EXPECT_EQ(lu, "Disque") << "named by its label, not by the disk it shows";
    disques->Release();
}

TEST(NomAccessible, ScreenReadersReadTheCaptionWithoutItsAccessLetterMarks) {
    const std::pair<const char*, const char*> cas[] = {
        {"Exporter", "Exporter"}, {"&Abandon", "Abandon"}, {"Pile && face", "Pile & face"}, {"fin&", "fin"}, {"", ""}};
    for (const auto& [legende, nom] : cas)
        EXPECT_EQ(CaptionWithoutMarks(legende), nom) << legende;
}

} // namespace
