#include "app/system/DialogueVide.h"

#include "app/controls/Gdi.h"

#include <algorithm>

namespace {

struct alignas(4) ModeleVide {
    DLGTEMPLATE entete;
    WORD menu, classe, titre;
};

} // namespace

INT_PTR OuvrirDialogueVide(HWND proprietaire, DWORD style, DLGPROC procedure, LPARAM param) {
    ModeleVide modele{};
    modele.entete.style = style;
    return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &modele.entete, proprietaire, procedure, param);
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
        Selection choix(dc, police);
        DrawTextA(dc, texte.c_str(), static_cast<int>(texte.size()), &r, DT_CALCRECT | format);
    }
    ReleaseDC(fenetre, dc);
    return {static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)};
}
