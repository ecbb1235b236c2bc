#pragma once
// The band's places, from 96-dpi units to pixels: heights at the window's density, and widths
// too while the band is as wide as it was drawn for; a narrower band (a small screen at a high
// density, a window made narrow) squeezes every width alike, so that all of it stays visible.

#include <windows.h>

#include <functional>

struct Gabarit {
    std::function<int(int)> px; // 96-dpi units at the window's density
    int largeur96 = 0;          // the width the band was drawn for
    int largeur = 0;            // the width it has, in pixels

    int X(int x96) const {
        const int voulue = px(largeur96);
        return largeur >= voulue || voulue <= 0 ? px(x96) : MulDiv(px(x96), largeur, voulue);
    }
    int Y(int y96) const { return px(y96); }
    RECT Place(const RECT& r96) const { return {X(r96.left), Y(r96.top), X(r96.right), Y(r96.bottom)}; }
};

// Moves a control to a place in pixels.
inline void Placer(HWND controle, const RECT& r) {
    MoveWindow(controle, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}
