#include "app/system/Densite.h"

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

std::string NomImage(const char* nom, int dpi) {
    if (dpi >= 192)
        return std::string(nom) + "_192";
    if (dpi >= 144)
        return std::string(nom) + "_144";
    return nom;
}

Glyph ImagePourDensite(HINSTANCE instance, const char* nom, int dpi) {
    return Glyph(instance, NomImage(nom, dpi).c_str());
}
