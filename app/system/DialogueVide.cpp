#include "app/system/DialogueVide.h"

#include "app/controls/Gdi.h"

#include <algorithm>
#include <iterator>

INT_PTR OuvrirDialogueVide(HWND proprietaire, DWORD style, DLGPROC procedure, LPARAM param,
                           const PoliceModele& police) {
    const DWORD styleModele = style | (police.points ? DS_SETFONT : 0);
    // Word by word: the DLGTEMPLATE (style, extended style, no control, a rectangle the
    // dialog sets itself), no menu, the dialog class, an empty title, and under DS_SETFONT
    // the font's size and UTF-16 name, cut at a font name's longest. The zeros end it.
    constexpr std::size_t Entete = 12;
    alignas(DWORD) WORD mots[Entete + 1 + LF_FACESIZE] = {LOWORD(styleModele), HIWORD(styleModele)};
    if (police.points) {
        mots[Entete] = police.points;
        std::size_t n = Entete + 1;
        for (const wchar_t* c = police.nom; *c && n + 1 < std::size(mots); ++c)
            mots[n++] = static_cast<WORD>(*c);
    }
    return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(mots), proprietaire,
                                   procedure, param);
}

HWND CreerControle(HWND dlg, const char* classe, const char* texte, DWORD style, int id, DWORD styleEtendu) {
    return CreateWindowExA(styleEtendu, classe, texte, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dlg,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

RECT ZoneTravail(HWND fenetre) {
    MONITORINFO infos{};
    infos.cbSize = sizeof infos;
    if (GetMonitorInfoA(MonitorFromWindow(fenetre, MONITOR_DEFAULTTONEAREST), &infos))
        return infos.rcWork;
    RECT zone{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &zone, 0);
    return zone;
}

TailleTexte MesurerTexte(HWND fenetre, HFONT police, const std::string& texte, int largeur, UINT format) {
    RECT r{0, 0, std::max(largeur, 1), 0};
    HDC dc = GetDC(fenetre);
    {
        SelectedObject choix(dc, police);
        DrawTextA(dc, texte.c_str(), static_cast<int>(texte.size()), &r, DT_CALCRECT | format);
    }
    ReleaseDC(fenetre, dc);
    return {static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)};
}
