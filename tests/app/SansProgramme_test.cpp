// No dead end where no program is associated with a file: F1's guide, the history from the
// system menu and a fax opened from the list each show a dialog that names the file in full in
// a field the user can copy from, shows it in its folder, and for the history opens Notepad.

#include "app/dialogs/MenuHistorique.h"
#include "app/system/Application.h"
#include "app/system/Guide.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"
#include "transfer/history/Historique.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// What the shell was asked to open, and in which working folder. Files find no program; the
// programs we start, Explorer and Notepad, answer reponseLancement.
struct Demande {
    std::string fichier, parametres, dossier;
    bool operator==(const Demande&) const = default;
};
std::vector<Demande> demandes;
INT_PTR reponseLancement = 42;

bool EstProgramme(const std::string& fichier) {
    return fichier.size() > 4 && lstrcmpiA(fichier.c_str() + fichier.size() - 4, ".exe") == 0;
}

HINSTANCE WINAPI ShellSansAssociation(HWND, LPCSTR, LPCSTR fichier, LPCSTR parametres, LPCSTR dossier, INT) {
    demandes.push_back({fichier ? fichier : "", parametres ? parametres : "", dossier ? dossier : "(aucun)"});
    return reinterpret_cast<HINSTANCE>(EstProgramme(demandes.back().fichier) ? reponseLancement : SE_ERR_NOASSOC);
}

class ShellSansProgramme {
public:
    ShellSansProgramme() : ancien_(ouvrirFichier) {
        demandes.clear();
        reponseLancement = 42;
        ouvrirFichier = &ShellSansAssociation;
    }
    ~ShellSansProgramme() { ouvrirFichier = ancien_; }
    ShellSansProgramme(const ShellSansProgramme&) = delete;
    ShellSansProgramme& operator=(const ShellSansProgramme&) = delete;

private:
    OuvreurFichier ancien_;
};

std::string Programme(UINT(WINAPI* dossier)(LPSTR, UINT), const char* nom) {
    char chemin[MAX_PATH] = "";
    dossier(chemin, sizeof chemin);
    return std::string(chemin) + "\\" + nom;
}

std::string Classe(HWND h) {
    char nom[256] = "";
    GetClassNameA(h, nom, sizeof nom);
    const std::string s = nom; // "6.0...!Edit" under the common controls' manifest
    return s.substr(s.rfind('!') == std::string::npos ? 0 : s.rfind('!') + 1);
}

BOOL CALLBACK AjouterChamp(HWND h, LPARAM p) {
    if (lstrcmpiA(Classe(h).c_str(), "Edit") == 0)
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
}

HWND FocusDe(HWND dialogue) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialogue, nullptr), &info);
    return info.hwndFocus;
}

bool Ferme(HWND h) {
    return !IsWindow(h) || !IsWindowVisible(h);
}

// Does `faire` with the next dialog this process opens, from a thread of its own while the
// test's thread sits in the dialog's loop; a dialog that `faire` left open is closed after.
class SurDialogue {
public:
    explicit SurDialogue(std::function<void(HWND)> faire)
        : avant_(DialoguesOuverts()), faire_(std::move(faire)), fil_([this] { Guetter(); }) {}
    ~SurDialogue() {
        if (fil_.joinable())
            fil_.join();
    }
    SurDialogue(const SurDialogue&) = delete;
    SurDialogue& operator=(const SurDialogue&) = delete;

    // Once the watch has ended: a dialog came, and what was done closed it.
    bool VuEtFerme() {
        fil_.join();
        return vu_ && ferme_;
    }

private:
    void Guetter() {
        HWND dialogue = nullptr;
        Attendre(
            [&] {
                for (HWND h : DialoguesOuverts())
                    if (std::find(avant_.begin(), avant_.end(), h) == avant_.end())
                        dialogue = h;
                return dialogue != nullptr;
            },
            10s);
        if (!dialogue)
            return;
        vu_ = true;
        faire_(dialogue);
        ferme_ = Attendre([&] { return Ferme(dialogue); }, 10s);
        if (!ferme_) {
            PostMessageA(dialogue, WM_COMMAND, IDCANCEL, 0);
            Attendre([&] { return Ferme(dialogue); }, 10s);
        }
    }

    std::vector<HWND> avant_;
    std::function<void(HWND)> faire_;
    bool vu_ = false;
    bool ferme_ = false;
    Fil fil_;
};

void Touche(HWND cible, WPARAM touche) {
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(touche), MAPVK_VK_TO_VSC);
    PostMessageA(cible, WM_KEYDOWN, touche, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(cible, WM_KEYUP, touche, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

// The dialog as the user meets it, then left with Escape.
struct Examen {
    DialogueVu dialogue;
    std::vector<std::string> champs; // the texts of its edit fields
    LONG style = 0;                  // the field's
    bool champSelectionne = false;   // the field has the focus, its whole text selected
    std::string copie;               // the clipboard after Ctrl+C in the field
    std::vector<std::string> tab;    // what Tab moves the focus to, one after the other
};

Examen Examiner(HWND dialogue) {
    Examen e;
    e.dialogue = LireDialogue(dialogue);
    std::vector<HWND> champs;
    EnumChildWindows(dialogue, &AjouterChamp, reinterpret_cast<LPARAM>(&champs));
    for (HWND h : champs)
        e.champs.push_back(WindowText(h));
    if (champs.size() != 1) {
        Repondre(dialogue, Reponse::Echap);
        return e;
    }
    HWND champ = champs[0];
    e.style = GetWindowLongA(champ, GWL_STYLE);
    DWORD debut = 0, fin = 0;
    Attendre([&] { return FocusDe(dialogue) == champ; }, 5s);
    SendMessageA(champ, EM_GETSEL, reinterpret_cast<WPARAM>(&debut), reinterpret_cast<LPARAM>(&fin));
    e.champSelectionne = FocusDe(dialogue) == champ && debut == 0 && fin == e.champs[0].size();

    ViderPressePapiers();
    // Ctrl+C, as the keyboard gives it to the field. The clipboard is read only once the field
    // has taken it: a reader holding it then would make the field's copy fail.
    const DWORD numero = GetClipboardSequenceNumber();
    PostMessageA(champ, WM_CHAR, 3, 1);
    if (Attendre([&] { return GetClipboardSequenceNumber() != numero; }, 5s))
        Attendre([&] { return !(e.copie = PressePapiers()).empty(); }, 5s);

    for (int i = 0; i < 5; ++i) {
        HWND focus = FocusDe(dialogue);
        Touche(focus, VK_TAB);
        if (!Attendre([&] { return FocusDe(dialogue) != focus; }, 5s))
            break;
        e.tab.push_back(WindowText(FocusDe(dialogue)));
        if (FocusDe(dialogue) == champ)
            break;
    }
    Repondre(dialogue, Reponse::Echap);
    return e;
}

const std::string SansProgramme = "Aucun programme n'est associé à ce type de fichier.";

class SansProgrammeFenetre : public AvecFenetre {
protected:
    void SetUp() override {
        fax.Remplir({FaireFiche({.emetteur = "Martin", .date = "01/03/04", .fichier = "FAX00001.DAT"}, 1)});
        OuvrirFenetre(fax.Chemin());
        EcrireOctets(guide, "<html></html>");
        CreateDirectoryA(historique.substr(0, historique.find_last_of('\\')).c_str(), nullptr);
        EcrireOctets(historique, "Date;Heure\r\n");
    }
    void TearDown() override {
        DeleteFileA(guide.c_str());
        DeleteFileA(historique.c_str());
        AvecFenetre::TearDown();
        ViderDisquette();
    }
    // F1 as the program's message loop gets it, on the list that has the focus.
    void F1() {
        MSG touche{fenetre.Liste(), WM_KEYDOWN, VK_F1, 1, 0, {}};
        fenetre.TraduireMessage(touche);
    }
    void Historique() { SendMessageA(fenetre.Handle(), WM_SYSCOMMAND, IdmHistorique, 0); }
    // Enter on the fax's row, listed for export.
    void Fax() {
        ChoisirExport();
        SelectionnerLigne(fenetre.Liste(), 0, true);
        SetFocus(fenetre.Liste());
        MSG touche{fenetre.Liste(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
        fenetre.TraduireMessage(touche);
    }

    // Enter on the floppy's fax, listed for import: not the fax program's yet.
    void FaxDisquette() {
        ChoisirImport();
        SelectionnerLigne(fenetre.Liste(), 0, true);
        SetFocus(fenetre.Liste());
        MSG touche{fenetre.Liste(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
        fenetre.TraduireMessage(touche);
    }

    DossierFax fax;
    const std::string guide = CheminGuide();
    const std::string historique = CheminHistoriqueParDefaut();
};

struct Cas {
    const char* quoi;
    std::function<void()> ouvrir;
    std::string raison; // the first line of the message of before, whole
    std::string fichier;
    bool blocNotes;
    bool telvio = false; // a fax of the fax program's, which it shows
};

TEST_F(SansProgrammeFenetre, NoAssociatedProgramShowsTheFileToCopyOrToFindInItsFolder) {
    ShellSansProgramme shell;
    const std::string explorer = Programme(&GetWindowsDirectoryA, "explorer.exe");
    const std::string blocNotes = Programme(&GetSystemDirectoryA, "notepad.exe");
    // Whatever starts, it starts in the system folder, never in the folder of the file opened.
    const std::string systeme = blocNotes.substr(0, blocNotes.find_last_of('\\'));
    ASSERT_TRUE(Existe(explorer)) << explorer;
    ASSERT_TRUE(Existe(blocNotes)) << blocNotes;
    const Cas cas[] = {
        {"F1, the guide", [&] { F1(); },
         "Aucun navigateur n'est associé aux pages web : le guide ne peut pas être ouvert.", guide, false},
        {"the history, from the system menu", [&] { Historique(); }, SansProgramme, historique, true},
        {"Enter on a fax", [&] { Fax(); },
         SansProgramme + "\nTelvio affiche ses fax : ouvrez celui-ci depuis Telvio, ou affichez-le dans son dossier.",
         fax.Recus() + "FAX00001.DAT", false, true},
        {"Enter on a floppy's fax", [&] { FaxDisquette(); },
         SansProgramme + "\nTelvio affiche ses fax : importez celui-ci, puis ouvrez-le depuis Telvio ; ou affichez-le "
                         "dans son dossier.",
         "A:\\FAX00001.DAT", false},
    };
    ViderDisquette();
    EcrireOctets("A:\\Recu.jrn", LireOctets(fax.Journal()));
    EcrireOctets("A:\\FAX00001.DAT", "image");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const Demande ouverture{c.fichier, "", systeme};

        // As it shows: the reason, the path whole on one line in a read-only field, the buttons.
        demandes.clear();
        Examen e;
        {
            SurDialogue sur([&](HWND d) { e = Examiner(d); });
            c.ouvrir();
            EXPECT_TRUE(sur.VuEtFerme()) << "Escape closes it";
        }
        EXPECT_EQ(e.dialogue.titre, TitreApplication());
        EXPECT_EQ(e.dialogue.texte, c.raison + "&Fichier :" + c.fichier);
        ASSERT_EQ(e.champs, std::vector<std::string>{c.fichier});
        EXPECT_EQ(e.style & (ES_READONLY | ES_AUTOHSCROLL | ES_MULTILINE | WS_TABSTOP),
                  ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP);
        EXPECT_TRUE(e.champSelectionne);
        EXPECT_EQ(e.copie, c.fichier) << "Ctrl+C in the field";
        std::vector<std::string> boutons{"&Afficher dans le dossier"};
        if (c.blocNotes)
            boutons.push_back("Ouvrir avec le &Bloc-notes");
        if (c.telvio)
            boutons.push_back("Lancer &Telvio");
        boutons.push_back("Fermer");
        EXPECT_EQ(e.dialogue.boutons, boutons);
        std::vector<std::string> tab = boutons;
        tab.push_back(c.fichier); // round to the field
        EXPECT_EQ(e.tab, tab);
        EXPECT_EQ(demandes, std::vector<Demande>{ouverture}) << "nothing started but the file's opening";

        // Enter, as the focus is left in the field, and "Fermer" close it and start nothing; each
        // other button starts its program, by its full path, on the file quoted, and the dialog goes.
        struct Action {
            Reponse reponse;
            const char* bouton;
            std::vector<Demande> attendues;
        };
        std::vector<Action> actions{
            {Reponse::Entree, "", {ouverture}},
            {Reponse::Bouton, "Fermer", {ouverture}},
            {Reponse::Bouton, "&Afficher dans le dossier", {ouverture, {explorer, "/select,\"" + c.fichier + "\"", systeme}}},
        };
        if (c.blocNotes)
            actions.push_back(
                {Reponse::Bouton, "Ouvrir avec le &Bloc-notes", {ouverture, {blocNotes, "\"" + c.fichier + "\"", systeme}}});
        // The fax program itself, from its folder, Tramel staying open.
        if (c.telvio)
            actions.push_back(
                {Reponse::Bouton, "Lancer &Telvio", {ouverture, {fax.Chemin() + "Telvio.exe", "", fax.Chemin()}}});
        for (const Action& a : actions) {
            SCOPED_TRACE(*a.bouton ? a.bouton : "Enter");
            demandes.clear();
            SurDialogue sur([&](HWND d) { Repondre(d, a.reponse, a.bouton); });
            c.ouvrir();
            EXPECT_TRUE(sur.VuEtFerme());
            EXPECT_EQ(demandes, a.attendues);
        }
    }
}

TEST_F(SansProgrammeFenetre, AProgramThatDoesNotStartIsToldAndTheDialogStays) {
    ShellSansProgramme shell;
    reponseLancement = SE_ERR_FNF;
    const std::pair<const char*, const char*> cas[] = {
        {"&Afficher dans le dossier", "Le dossier n'a pas pu être affiché."},
        {"Ouvrir avec le &Bloc-notes", "Le Bloc-notes n'a pas pu être ouvert."},
    };
    for (const auto& [bouton, message] : cas) {
        SCOPED_TRACE(bouton);
        demandes.clear();
        std::vector<DialogueVu> messages;
        bool resteOuvert = false;
        {
            SurDialogue sur([&](HWND d) {
                GuetteurDialogues guetteur({Reponse::Entree});
                Repondre(d, Reponse::Bouton, bouton);
                messages = guetteur.Resultats();
                resteOuvert = !Ferme(d);
                Repondre(d, Reponse::Echap);
            });
            Historique();
            EXPECT_TRUE(sur.VuEtFerme());
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].texte, message);
        EXPECT_TRUE(resteOuvert) << "the file is still there to copy";
        EXPECT_EQ(demandes.size(), 2u) << "the history, then the program once";
    }
}

} // namespace
