#include "app/window/LigneBande.h"

#include "app/controls/WindowText.h"

#include <commctrl.h>

namespace {

// Windows 8's event for a live region; older systems let it pass unheard.
constexpr DWORD EventLiveRegionChanged = 0x8019;

} // namespace

HWND CreerDansBande(HWND panel, const char* classe, const char* texte, DWORD style, int id) {
    return CreateWindowExA(0, classe, texte, WS_CHILD | style, 0, 0, 0, 0, panel,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

HWND CreerLigne(HWND panel, DWORD style) {
    return CreerDansBande(panel, WC_STATICA, "", style | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY);
}

void FixerLigne(HWND ligne, const std::string& texte, Bulles* bulles) {
    if (WindowText(ligne) == texte)
        return;
    SetWindowTextA(ligne, texte.c_str());
    AjusterBulle(ligne, bulles);
    // Its name is its text: a screen reader that follows the window reads the new one out.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, ligne, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EventLiveRegionChanged, ligne, OBJID_CLIENT, CHILDID_SELF);
}

void AjusterBulle(HWND ligne, Bulles* bulles) {
    if (!bulles)
        return;
    // Drawn with "…" at its end where it does not fit (SS_ENDELLIPSIS): then whole in the tip.
    const std::string texte = WindowText(ligne);
    RECT place;
    GetClientRect(ligne, &place);
    bool long_ = false;
    if (HDC dc = GetDC(ligne)) {
        const HGDIOBJ avant = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(ligne, WM_GETFONT, 0, 0)));
        SIZE taille{};
        GetTextExtentPoint32A(dc, texte.c_str(), static_cast<int>(texte.size()), &taille);
        SelectObject(dc, avant);
        ReleaseDC(ligne, dc);
        long_ = taille.cx > place.right - place.left;
    }
    bulles->Fixer(ligne, long_ ? texte : std::string());
}
