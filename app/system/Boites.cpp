#include "app/system/Boites.h"

#include "app/system/Application.h"
#include "app/system/DialogueVide.h"

#include <windows.h>

#include <algorithm>

namespace {

// Keeps the program's other windows disabled while a box of ours is open, as a
// task-modal message box does, and gives them back on every way out.
class FenetresDesactivees {
public:
    FenetresDesactivees() { EnumThreadWindows(GetCurrentThreadId(), &Desactiver, reinterpret_cast<LPARAM>(this)); }
    ~FenetresDesactivees() { Rendre(); }
    FenetresDesactivees(const FenetresDesactivees&) = delete;
    FenetresDesactivees& operator=(const FenetresDesactivees&) = delete;

    // Before the box goes, so that Windows can give the activation back to one of them.
    void Rendre() {
        for (HWND h : fenetres_)
            EnableWindow(h, TRUE);
        fenetres_.clear();
    }

private:
    static BOOL CALLBACK Desactiver(HWND h, LPARAM p) {
        if (IsWindowEnabled(h) && (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) == 0) {
            try {
                reinterpret_cast<FenetresDesactivees*>(p)->fenetres_.push_back(h);
            } catch (...) {
                return FALSE; // not recorded, so not disabled
            }
            EnableWindow(h, FALSE);
        }
        return TRUE;
    }
    std::vector<HWND> fenetres_;
};

// Gives the focus back, once a box has gone, to the control that had it, as a dialog box
// does; the window's own WM_SETFOCUS finds another control if that one is now disabled.
class FocusRendu {
public:
    FocusRendu() : focus_(GetFocus()) {}
    ~FocusRendu() {
        if (!focus_ || !IsWindow(focus_))
            return;
        HWND racine = GetAncestor(focus_, GA_ROOT);
        if (!IsWindowEnabled(racine) || !IsWindowVisible(racine))
            return;
        if (GetActiveWindow() != racine)
            SetActiveWindow(racine); // its activation gives the focus back
        HWND maintenant = GetFocus();
        if (maintenant != racine && IsChild(racine, maintenant))
            return;
        SetFocus(IsWindowEnabled(focus_) ? focus_ : racine);
    }
    FocusRendu(const FocusRendu&) = delete;
    FocusRendu& operator=(const FocusRendu&) = delete;

private:
    HWND focus_;
};

// The error dialog is a dialog of our own: a message box cannot name its buttons, and a
// task dialog always makes one of them the default.
// The classic dialogs' font, in which its dialog units are measured.
constexpr PoliceModele PoliceErreur{8, L"MS Sans Serif"};
constexpr WORD IdIcone = 10;
constexpr WORD IdTexte = 11;
constexpr WORD IdPremierBouton = 100;
// Given as the default id so that no button is the default: Enter then presses nothing.
constexpr WORD IdSansDefaut = 99;

struct ContenuErreur {
    const std::string* texte;
    const std::vector<std::string>* boutons;
    FenetresDesactivees* modal;
};

// Sizes the controls to the text, wrapped at half the screen's width, and centres the
// dialog on the screen.
void Disposer(HWND dlg, const ContenuErreur& contenu) {
    RECT unites{7, 7, 50, 14}; // margin, gap, button width and height in dialog units
    MapDialogRect(dlg, &unites);
    const int marge = unites.left;
    const int ecart = unites.top;
    const int largeurBoutonMin = unites.right;
    const int hauteurBouton = unites.bottom;
    const int largeurEcran = GetSystemMetrics(SM_CXSCREEN);
    const int hauteurEcran = GetSystemMetrics(SM_CYSCREEN);
    const int cxIcone = GetSystemMetrics(SM_CXICON);
    const int cyIcone = GetSystemMetrics(SM_CYICON);

    const auto police = reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0));
    const TailleTexte texte = MesurerTexte(dlg, police, *contenu.texte, largeurEcran / 2,
                                           DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    std::vector<int> largeurs;
    for (const std::string& b : *contenu.boutons)
        largeurs.push_back(std::max(largeurBoutonMin, MesurerTexte(dlg, police, b, 0, DT_SINGLELINE).cx + 2 * marge));

    int largeurBoutons = 0;
    for (int l : largeurs)
        largeurBoutons += l + (largeurBoutons ? ecart : 0);
    const int hauteurHaut = std::max(texte.cy, cyIcone);
    const int largeurClient = std::max(marge + cxIcone + 2 * ecart + texte.cx + marge, 2 * marge + largeurBoutons);
    const int hauteurClient = marge + hauteurHaut + 2 * ecart + hauteurBouton + marge;

    MoveWindow(GetDlgItem(dlg, IdIcone), marge, marge, cxIcone, cyIcone, FALSE);
    MoveWindow(GetDlgItem(dlg, IdTexte), marge + cxIcone + 2 * ecart, marge + (hauteurHaut - texte.cy) / 2, texte.cx,
               texte.cy, FALSE);
    int x = (largeurClient - largeurBoutons) / 2;
    const int y = marge + hauteurHaut + 2 * ecart;
    for (std::size_t i = 0; i < largeurs.size(); ++i) {
        MoveWindow(GetDlgItem(dlg, static_cast<int>(IdPremierBouton + i)), x, y, largeurs[i], hauteurBouton, FALSE);
        x += largeurs[i] + ecart;
    }

    RECT cadre{0, 0, largeurClient, hauteurClient};
    AdjustWindowRectEx(&cadre, static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE)));
    const int l = cadre.right - cadre.left;
    const int h = cadre.bottom - cadre.top;
    SetWindowPos(dlg, nullptr, (largeurEcran - l) / 2, (hauteurEcran - h) / 2, l, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Made as a template's controls would be: in the order of the tab, in the dialog's font,
// without telling the dialog of their making.
void Controle(HWND dlg, const char* classe, const char* texte, DWORD style, WORD id) {
    HWND h = CreerControle(dlg, classe, texte, style, id, WS_EX_NOPARENTNOTIFY);
    SendMessageA(h, WM_SETFONT, static_cast<WPARAM>(SendMessageA(dlg, WM_GETFONT, 0, 0)), FALSE);
}

bool InitialiserErreur(HWND dlg, const ContenuErreur& contenu) {
    SetWindowTextA(dlg, "Erreur");
    Controle(dlg, "STATIC", "", SS_ICON, IdIcone);
    SendDlgItemMessageA(dlg, IdIcone, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_HAND)), 0);
    Controle(dlg, "STATIC", contenu.texte->c_str(), SS_LEFT | SS_NOPREFIX, IdTexte);
    for (std::size_t i = 0; i < contenu.boutons->size(); ++i)
        Controle(dlg, "BUTTON", (*contenu.boutons)[i].c_str(), BS_PUSHBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                 static_cast<WORD>(IdPremierBouton + i));
    SendMessageA(dlg, DM_SETDEFID, IdSansDefaut, 0);
    Disposer(dlg, contenu);
    // No control takes the focus: Enter reaches a button only once the user has moved to it.
    return false;
}

void Fermer(HWND dlg, const ContenuErreur* contenu, INT_PTR resultat) {
    if (contenu)
        contenu->modal->Rendre();
    EndDialog(dlg, resultat);
}

INT_PTR CALLBACK ProcErreur(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    const auto* contenu = reinterpret_cast<const ContenuErreur*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        try {
            return InitialiserErreur(dlg, *reinterpret_cast<const ContenuErreur*>(lp));
        } catch (...) {
            return FALSE; // shown as far as it got; the close box still closes it
        }
    case WM_COMMAND: {
        // IDOK and IDCANCEL, which Enter and Escape send, are not ours and do nothing.
        const std::size_t id = LOWORD(wp);
        if (contenu && HIWORD(wp) == BN_CLICKED && id >= IdPremierBouton &&
            id < IdPremierBouton + contenu->boutons->size())
            Fermer(dlg, contenu, static_cast<INT_PTR>(id - IdPremierBouton));
        return TRUE;
    }
    case WM_CLOSE:
        Fermer(dlg, contenu, -1);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void AfficherMessage(const std::string& texte) {
    AfficherMessage(texte, TitreApplication());
}

void AfficherMessage(const std::string& texte, const std::string& titre) {
    FocusRendu focus;
    MessageBoxA(nullptr, texte.c_str(), titre.c_str(), MB_OK | MB_TASKMODAL);
}

int DialogueErreur(const std::string& texte, const std::vector<std::string>& boutons) {
    FocusRendu focus;
    FenetresDesactivees modal;
    const ContenuErreur contenu{&texte, &boutons, &modal};
    return static_cast<int>(OuvrirDialogueVide(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME,
                                               &ProcErreur, reinterpret_cast<LPARAM>(&contenu), PoliceErreur));
}

std::string TexteErreurDefaut(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

void BoiteErreurDefaut(const std::string& message) noexcept {
    FocusRendu focus;
    try {
        MessageBoxA(nullptr, TexteErreurDefaut(message).c_str(), TitreApplication().c_str(),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL);
    } catch (...) {
        // Out of memory for the text: the box can only say that something failed.
        MessageBoxA(nullptr, "Erreur.", nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
}

void BoiteErreurDefaut(const char* message) noexcept {
    try {
        BoiteErreurDefaut(std::string(message ? message : ""));
    } catch (...) {
        MessageBoxA(nullptr, "Erreur.", nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
}

void BoiteErreurDefaut(const std::exception& e) noexcept {
    BoiteErreurDefaut(e.what());
}
