#pragma once
// Screen density: the window is laid out in pixels of a 96-dpi screen, scaled to the dpi of
// the monitor it is on, and takes the button pictures drawn for that density.

#include "app/controls/Glyph.h"

#include <windows.h>

#include <string>

constexpr int DpiStandard = 96;

// Sent when the window moves to a monitor of another density (Windows 8.1 and later); the
// headers declare it only for programs that need Windows 7, and this one starts on XP.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The dpi of the monitor a window is on (Windows 10 1607 and later); before that, or without
// a window, the screen's.
int DpiFenetre(HWND fenetre);

// The dpi of a monitor (Windows 8.1 and later); before that, the screen's.
int DpiMoniteur(HMONITOR moniteur);

// A length of a 96-dpi screen at another density.
inline int Echelle(int pixels96, int dpi) {
    return MulDiv(pixels96, dpi, DpiStandard);
}

// The density the pictures were drawn for (96, 144 or 192) nearest to dpi; halfway between
// two, the larger, so that a picture never looks smaller than the text beside it.
int DensiteDessinee(int dpi);
// The name of the picture drawn for that density ("BTNEXPORT", "BTNEXPORT_144" or "BTNEXPORT_192").
std::string NomImage(const char* nom, int dpi);
Glyph ImagePourDensite(HINSTANCE instance, const char* nom, int dpi);
