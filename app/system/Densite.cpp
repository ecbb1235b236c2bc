#include "app/system/Densite.h"

#include "app/controls/SystemLibrary.h"

#include <cstdlib>
#include <string>

int DpiFenetre(HWND fenetre) {
    // Looked up at run time: Windows 7 and 8 have no GetDpiForWindow, and the program must start there.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (fenetre && getDpiForWindow) {
        const UINT dpi = getDpiForWindow(fenetre);
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    HDC ecran = GetDC(nullptr);
    const int dpi = GetDeviceCaps(ecran, LOGPIXELSY);
    ReleaseDC(nullptr, ecran);
    return dpi > 0 ? dpi : DpiStandard;
}

int DpiMoniteur(HMONITOR moniteur) {
    // shcore.dll and its function come with Windows 8.1: looked up at run time. Its second
    // argument 0 asks for the effective dpi, the one windows are scaled to.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto getDpiForMonitor = SystemFunction<GetDpiForMonitorFn>("shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (moniteur && getDpiForMonitor && SUCCEEDED(getDpiForMonitor(moniteur, 0, &x, &y)) && y > 0)
        return static_cast<int>(y);
    return DpiFenetre(nullptr);
}

int DensiteDessinee(int dpi) {
    int choisie = DpiStandard;
    for (int dessinee : {144, 192}) // ascending: a tie goes to the later, larger one
        if (std::abs(dpi - dessinee) <= std::abs(dpi - choisie))
            choisie = dessinee;
    return choisie;
}

std::string NomImage(const char* nom, int dpi) {
    const int dessinee = DensiteDessinee(dpi);
    return dessinee == DpiStandard ? std::string(nom) : std::string(nom) + "_" + std::to_string(dessinee);
}

Glyph ImagePourDensite(HINSTANCE instance, const char* nom, int dpi) {
    return Glyph(instance, NomImage(nom, dpi).c_str());
}
