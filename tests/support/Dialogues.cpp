#include "tests/support/Dialogues.h"

#include "app/controls/WindowText.h"
#include "tests/support/Programme.h"

#include <algorithm>
#include <chrono>

namespace {

using Horloge = std::chrono::steady_clock;

std::string Classe(HWND h) {
    char nom[256] = {};
    GetClassNameA(h, nom, sizeof nom);
    // Under the common controls' manifest the name may carry a version prefix ("6.0...!Button").
    std::string s = nom;
    const auto bang = s.rfind('!');
    return bang == std::string::npos ? s : s.substr(bang + 1);
}

bool MemeClasse(HWND h, const char* nom) {
    return lstrcmpiA(Classe(h).c_str(), nom) == 0;
}

BOOL CALLBACK AjouterDialogue(HWND h, LPARAM p) {
    DWORD processus = 0;
    GetWindowThreadProcessId(h, &processus);
    if (processus == GetCurrentProcessId() && IsWindowVisible(h) && MemeClasse(h, "#32770"))
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
}

BOOL CALLBACK AjouterEnfant(HWND h, LPARAM p) {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
}

std::vector<HWND> Enfants(HWND parent) {
    std::vector<HWND> enfants;
    EnumChildWindows(parent, &AjouterEnfant, reinterpret_cast<LPARAM>(&enfants));
    // Only the dialog's own controls, not those inside them.
    std::erase_if(enfants, [parent](HWND h) { return GetParent(h) != parent; });
    return enfants;
}

bool Ferme(HWND h) {
    return !IsWindow(h) || !IsWindowVisible(h);
}

bool AttendreFermeture(HWND h, std::chrono::milliseconds delai) {
    const auto fin = Horloge::now() + delai;
    while (!Ferme(h)) {
        if (Horloge::now() >= fin)
            return false;
        Sleep(10);
    }
    return true;
}

// A key as the keyboard gives it: to the control that has the focus in the dialog's
// thread, where the dialog's message loop passes it to IsDialogMessage.
void Touche(HWND dialogue, WPARAM touche) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND cible = dialogue;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dialogue, nullptr), &info) && info.hwndFocus &&
        (info.hwndFocus == dialogue || IsChild(dialogue, info.hwndFocus)))
        cible = info.hwndFocus;
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(touche), MAPVK_VK_TO_VSC);
    PostMessageA(cible, WM_KEYDOWN, touche, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(cible, WM_KEYUP, touche, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

// A dialog the answer left open must not hold the test for ever.
void ForcerFermeture(HWND dialogue) {
    PostMessageA(dialogue, WM_CLOSE, 0, 0);
    if (AttendreFermeture(dialogue, std::chrono::milliseconds(1000)))
        return;
    PostMessageA(dialogue, WM_COMMAND, IDOK, 0);
    if (AttendreFermeture(dialogue, std::chrono::milliseconds(1000)))
        return;
    EndDialog(dialogue, 0);
    AttendreFermeture(dialogue, std::chrono::milliseconds(2000));
}

} // namespace

void Repondre(HWND dialogue, Reponse reponse, const std::string& bouton) {
    switch (reponse) {
    case Reponse::Entree:
        Touche(dialogue, VK_RETURN);
        break;
    case Reponse::Echap:
        Touche(dialogue, VK_ESCAPE);
        break;
    case Reponse::CaseFermeture:
        PostMessageA(dialogue, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Reponse::Bouton:
        for (HWND h : Enfants(dialogue))
            if (MemeClasse(h, "Button") && IsWindowVisible(h) && WindowText(h) == bouton)
                PostMessageA(h, BM_CLICK, 0, 0);
        break;
    case Reponse::Rien:
        break;
    }
}

std::vector<HWND> DialoguesOuverts() {
    std::vector<HWND> dialogues;
    EnumWindows(&AjouterDialogue, reinterpret_cast<LPARAM>(&dialogues));
    return dialogues;
}

DialogueVu LireDialogue(HWND dialogue) {
    DialogueVu vu;
    vu.trouve = IsWindow(dialogue) != FALSE;
    vu.titre = WindowText(dialogue);
    // Without a font of its own a dialog draws in the bold system font.
    const LRESULT police = SendMessageA(dialogue, WM_GETFONT, 0, 0);
    vu.policeDuDialogue = police != 0;
    for (HWND h : Enfants(dialogue)) {
        if (!IsWindowVisible(h))
            continue;
        const LONG style = GetWindowLongA(h, GWL_STYLE);
        const bool icone = MemeClasse(h, "Static") && (style & SS_TYPEMASK) == SS_ICON;
        if (!icone && SendMessageA(h, WM_GETFONT, 0, 0) != police)
            vu.policeDuDialogue = false;
        if (MemeClasse(h, "Button"))
            vu.boutons.push_back(WindowText(h));
        else if (icone)
            vu.icone = vu.icone || SendMessageA(h, STM_GETICON, 0, 0) != 0; // a message box keeps an empty one
        else if (MemeClasse(h, "Static") || MemeClasse(h, "Edit")) {
            vu.texte += WindowText(h);
            RECT r{};
            GetWindowRect(h, &r);
            UnionRect(&vu.cadreTexte, &vu.cadreTexte, &r);
        }
    }
    GetWindowRect(dialogue, &vu.cadre);
    return vu;
}

GuetteurDialogues::GuetteurDialogues(std::vector<Reponse> reponses, std::string boutonANommer, unsigned delaiMs)
    : reponses_(std::move(reponses)), bouton_(std::move(boutonANommer)), delaiMs_(delaiMs),
      dejaOuverts_(DialoguesOuverts()), fil_([this] { Guetter(); }) {}

GuetteurDialogues::~GuetteurDialogues() {
    if (fil_.joinable())
        fil_.join();
}

std::vector<DialogueVu> GuetteurDialogues::Resultats() {
    if (fil_.joinable())
        fil_.join();
    return vus_;
}

void GuetteurDialogues::Guetter() {
    std::vector<HWND> connus = dejaOuverts_;
    for (Reponse reponse : reponses_) {
        HWND dialogue = nullptr;
        const auto fin = Horloge::now() + std::chrono::milliseconds(delaiMs_);
        while (!dialogue) {
            for (HWND h : DialoguesOuverts())
                if (std::find(connus.begin(), connus.end(), h) == connus.end())
                    dialogue = h;
            if (!dialogue) {
                if (Horloge::now() >= fin)
                    return;
                Sleep(10);
            }
        }
        connus.push_back(dialogue);

        DialogueVu vu = LireDialogue(dialogue);
        Repondre(dialogue, reponse, bouton_);
        const bool ferme = AttendreFermeture(dialogue, std::chrono::milliseconds(2000));
        vu.fermeParReponse = ferme && reponse != Reponse::Rien;
        if (!ferme)
            ForcerFermeture(dialogue);
        vus_.push_back(std::move(vu));
    }
}

std::string PressePapiers() {
    std::string texte;
    if (!OpenClipboard(nullptr))
        return texte;
    if (HANDLE donnees = GetClipboardData(CF_TEXT)) {
        if (const char* octets = static_cast<const char*>(GlobalLock(donnees))) {
            texte = octets;
            GlobalUnlock(donnees);
        }
    }
    CloseClipboard();
    return texte;
}

void ViderPressePapiers() {
    if (Attendre([] { return OpenClipboard(nullptr) != FALSE; }, std::chrono::seconds(5))) {
        EmptyClipboard();
        CloseClipboard();
    }
}
