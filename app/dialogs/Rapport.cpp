#include "app/dialogs/Rapport.h"

#include "app/system/Application.h"
#include "app/system/Densite.h"
#include "app/system/DialogueVide.h"
#include "app/controls/Gdi.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int IdPhrase = 10;
constexpr int IdListe = 11;
constexpr int IdCopier = 12;
constexpr char Propriete[] = "Tramel.Rapport";

// In pixels of a 96-dpi screen.
constexpr int Marge = 11;
constexpr int Ecart = 7;
constexpr int LargeurBouton = 75;
constexpr int HauteurBouton = 23;
constexpr int LargeurVoulue = 560;
constexpr int LargeurMin = 300;
constexpr int HauteurListeMin = 60;

struct Etat {
    const RapportTransfert* rapport;
    int dpi;
    std::string texte; // the whole report, lines ending in CR LF, as the list and the clipboard take it
    GdiObject<HFONT> police;
    int Px(int pixels96) const { return Echelle(pixels96, dpi); }
};

std::string AvecRetours(const std::string& texte) {
    std::string resultat;
    for (char c : texte) {
        if (c == '\n')
            resultat += '\r';
        resultat += c;
    }
    return resultat;
}

// The text of the groups only: the sentence has its own place above them.
std::string TexteGroupes(const RapportTransfert& rapport) {
    RapportTransfert sansPhrase = rapport;
    sansPhrase.phrase.clear();
    std::string texte = TexteRapport(sansPhrase);
    texte.erase(0, texte.find_first_not_of('\n'));
    return AvecRetours(texte);
}

int HauteurTexte(HWND controle, HFONT police, const std::string& texte, int largeur) {
    return MesurerTexte(controle, police, texte, largeur, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS).cy;
}

// The sentence on top, the buttons at the bottom right, the list between them.
void Disposer(HWND dlg, const Etat& etat) {
    RECT client;
    GetClientRect(dlg, &client);
    const int marge = etat.Px(Marge), ecart = etat.Px(Ecart);
    const int largeur = std::max<int>(client.right - 2 * marge, 1);
    HWND phrase = GetDlgItem(dlg, IdPhrase);
    const int hauteurPhrase = HauteurTexte(phrase, etat.police.Get(), etat.rapport->phrase, largeur);
    const int lb = etat.Px(LargeurBouton), hb = etat.Px(HauteurBouton);
    const int yBoutons = client.bottom - marge - hb;
    const int yListe = marge + hauteurPhrase + ecart;
    MoveWindow(phrase, marge, marge, largeur, hauteurPhrase, TRUE);
    MoveWindow(GetDlgItem(dlg, IdListe), marge, yListe, largeur, std::max(yBoutons - ecart - yListe, 0), TRUE);
    MoveWindow(GetDlgItem(dlg, IDOK), client.right - marge - lb, yBoutons, lb, hb, TRUE);
    MoveWindow(GetDlgItem(dlg, IdCopier), client.right - marge - 2 * lb - ecart, yBoutons, lb, hb, TRUE);
}

// As wide as designed and as tall as the text asks, never beyond the monitor's work area,
// centred on the owner and kept inside that area.
void Dimensionner(HWND dlg, HWND proprietaire, const Etat& etat) {
    const RECT zone = ZoneTravail(proprietaire ? proprietaire : dlg);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE));
    const DWORD styleEtendu = static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE));
    RECT vide{0, 0, 0, 0};
    AdjustWindowRectEx(&vide, style, FALSE, styleEtendu);
    const int cadreX = vide.right - vide.left, cadreY = vide.bottom - vide.top;
    const int marge = etat.Px(Marge), ecart = etat.Px(Ecart);

    const int largeurClient = std::min<int>(etat.Px(LargeurVoulue), zone.right - zone.left - cadreX);
    const int largeurTexte = largeurClient - 2 * marge;
    const int hauteurPhrase = HauteurTexte(dlg, etat.police.Get(), etat.rapport->phrase, largeurTexte);
    // The list's text, wrapped as the list wraps it, inside its border, its margins and a
    // line to spare, so that a list that fits shows no scroll bar.
    const int bordures = 2 * GetSystemMetrics(SM_CYEDGE) + etat.Px(4) + etat.Px(13);
    const int hauteurListe =
        std::max(etat.Px(HauteurListeMin),
                 HauteurTexte(dlg, etat.police.Get(), TexteGroupes(*etat.rapport),
                              largeurTexte - GetSystemMetrics(SM_CXVSCROLL) - bordures) +
                     bordures);
    const int hauteurClient = marge + hauteurPhrase + ecart + hauteurListe + ecart + etat.Px(HauteurBouton) + marge;

    const int l = std::min<int>(largeurClient + cadreX, zone.right - zone.left);
    const int h = std::min<int>(hauteurClient + cadreY, zone.bottom - zone.top);
    RECT autour = zone;
    if (proprietaire)
        GetWindowRect(proprietaire, &autour);
    int x = (autour.left + autour.right - l) / 2, y = (autour.top + autour.bottom - h) / 2;
    x = std::clamp<int>(x, zone.left, zone.right - l);
    y = std::clamp<int>(y, zone.top, zone.bottom - h);
    SetWindowPos(dlg, nullptr, x, y, l, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Another program (a clipboard viewer, a history) may hold the clipboard for a moment.
bool OuvrirPressePapiers(HWND dlg) {
    for (int essai = 0; essai < 50; ++essai) {
        if (OpenClipboard(dlg))
            return true;
        Sleep(10);
    }
    return false;
}

void Copier(HWND dlg, const std::string& texte) {
    if (!OuvrirPressePapiers(dlg))
        return;
    EmptyClipboard();
    if (HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE, texte.size() + 1)) {
        if (void* octets = GlobalLock(bloc)) {
            std::memcpy(octets, texte.c_str(), texte.size() + 1);
            GlobalUnlock(bloc);
            if (!SetClipboardData(CF_TEXT, bloc))
                GlobalFree(bloc);
        } else {
            GlobalFree(bloc);
        }
    }
    CloseClipboard();
}

void Initialiser(HWND dlg, HWND proprietaire, Etat& etat) {
    SetWindowTextA(dlg, TitreApplication().c_str());
    etat.police = GdiObject<HFONT>(CreateFontA(-MulDiv(8, etat.dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));
    etat.texte = AvecRetours(TexteRapport(*etat.rapport));
    const std::string groupes = TexteGroupes(*etat.rapport);
    HWND controles[] = {
        CreerControle(dlg, "STATIC", etat.rapport->phrase.c_str(), SS_LEFT | SS_NOPREFIX, IdPhrase),
        CreerControle(dlg, "EDIT", groupes.c_str(),
                      WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL, IdListe,
                      WS_EX_CLIENTEDGE),
        // OK first: the first push button is the one that closes, for whoever looks for it so.
        CreerControle(dlg, "BUTTON", "OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, IDOK),
        CreerControle(dlg, "BUTTON", "Copier", WS_TABSTOP | BS_PUSHBUTTON, IdCopier),
    };
    for (HWND h : controles)
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(etat.police.Get()), FALSE);
    SendMessageA(dlg, DM_SETDEFID, IDOK, 0);
    Dimensionner(dlg, proprietaire, etat);
    Disposer(dlg, etat);
    SetPropA(dlg, Propriete, &etat);
}

INT_PTR CALLBACK ProcRapport(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* etat = reinterpret_cast<Etat*>(GetWindowLongPtrA(dlg, DWLP_USER));
    try {
        switch (msg) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dlg, DWLP_USER, lp);
            Initialiser(dlg, GetWindow(dlg, GW_OWNER), *reinterpret_cast<Etat*>(lp));
            SetFocus(GetDlgItem(dlg, IDOK));
            return FALSE; // the focus is set
        case WM_SIZE:
            if (etat)
                Disposer(dlg, *etat);
            return TRUE;
        case WM_GETMINMAXINFO:
            if (etat) {
                auto* mesures = reinterpret_cast<MINMAXINFO*>(lp);
                mesures->ptMinTrackSize.x = etat->Px(LargeurMin);
                mesures->ptMinTrackSize.y = etat->Px(HauteurListeMin + 2 * HauteurBouton + 4 * Marge);
            }
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
                RemovePropA(dlg, Propriete);
                EndDialog(dlg, LOWORD(wp));
            } else if (LOWORD(wp) == IdCopier && etat) {
                Copier(dlg, etat->texte);
            }
            return TRUE;
        }
    } catch (...) {
        // Shown as far as it got; OK, Enter and Escape still close it.
    }
    return FALSE;
}

// Ctrl+C anywhere in the report copies all of it, whichever control has the focus: the
// dialog's loop translates the keys into the character 3, which this sees before any control.
LRESULT CALLBACK FiltreClavier(int code, WPARAM wp, LPARAM lp) {
    constexpr WPARAM CtrlC = 3;
    const auto* message = reinterpret_cast<const MSG*>(lp);
    if (code == MSGF_DIALOGBOX && message && message->message == WM_CHAR && message->wParam == CtrlC) {
        HWND dlg = GetAncestor(message->hwnd, GA_ROOT);
        if (const auto* etat = static_cast<const Etat*>(GetPropA(dlg, Propriete))) {
            Copier(dlg, etat->texte);
            return TRUE;
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

} // namespace

void AfficherRapport(HWND proprietaire, int dpi, const RapportTransfert& rapport) {
    Etat etat{&rapport, dpi, {}, GdiObject<HFONT>()};
    HHOOK filtre = SetWindowsHookExA(WH_MSGFILTER, &FiltreClavier, nullptr, GetCurrentThreadId());
    OuvrirDialogueVide(proprietaire, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, &ProcRapport,
                       reinterpret_cast<LPARAM>(&etat));
    if (filtre)
        UnhookWindowsHookEx(filtre);
}
