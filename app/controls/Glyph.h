#pragma once
// A button picture: one bitmap holding the normal image and the disabled one side by side.
// Its bottom-left pixel's colour is transparent; in the disabled image white is drawn in
// the highlight colour and grey in the shadow colour.

#include <windows.h>

#include <vector>

class Glyph {
public:
    Glyph() = default;
    // Loads a bitmap resource of this program; an unknown name gives an empty picture.
    Glyph(HINSTANCE instance, const char* ressource);

    bool Empty() const { return largeur_ == 0; }
    int Width() const { return largeur_; } // of one image
    int Height() const { return hauteur_; }
    void Draw(HDC dc, int x, int y, bool disabled) const;

private:
    std::vector<COLORREF> pixels_; // both images, rows top to bottom
    int largeur_ = 0;
    int hauteur_ = 0;
};
