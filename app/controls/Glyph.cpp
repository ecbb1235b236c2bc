#include "app/controls/Glyph.h"

#include "app/controls/Gdi.h"

Glyph::Glyph(HINSTANCE instance, const char* ressource) {
    GdiObject<HBITMAP> bitmap(
        static_cast<HBITMAP>(LoadImageA(instance, ressource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        return;
    BITMAP info{};
    GetObjectA(bitmap.Get(), sizeof info, &info);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = -info.bmHeight; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bgra(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC ecran = GetDC(nullptr);
    int lignes = GetDIBits(ecran, bitmap.Get(), 0, info.bmHeight, bgra.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, ecran);
    if (lignes != info.bmHeight)
        return;
    pixels_.reserve(bgra.size());
    for (DWORD p : bgra)
        pixels_.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    largeur_ = info.bmWidth / 2;
    hauteur_ = info.bmHeight;
}

void Glyph::Draw(HDC dc, int x, int y, bool disabled) const {
    if (Empty())
        return;
    // Composed in memory over what is already drawn there, then put back in one blit.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = largeur_;
    bi.bmiHeader.biHeight = -hauteur_;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> image(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!image)
        return;
    MemoryDC memoire(dc);
    SelectedObject choix(memoire.Get(), image.Get());
    BitBlt(memoire.Get(), 0, 0, largeur_, hauteur_, dc, x, y, SRCCOPY);
    GdiFlush();

    auto versDib = [](COLORREF c) -> DWORD {
        return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
    };
    const DWORD blanc = versDib(GetSysColor(COLOR_BTNHIGHLIGHT));
    const DWORD gris = versDib(GetSysColor(COLOR_BTNSHADOW));
    const int largeurTotale = largeur_ * 2;
    const COLORREF transparent = pixels_[static_cast<size_t>(hauteur_ - 1) * largeurTotale];
    const int depart = disabled ? largeur_ : 0;
    auto* sortie = static_cast<DWORD*>(bits);
    for (int j = 0; j < hauteur_; ++j) {
        for (int i = 0; i < largeur_; ++i) {
            COLORREF c = pixels_[static_cast<size_t>(j) * largeurTotale + depart + i];
            if (c == transparent)
                continue;
            sortie[static_cast<size_t>(j) * largeur_ + i] =
                disabled ? (c == RGB(255, 255, 255) ? blanc : gris) : versDib(c);
        }
    }
    BitBlt(dc, x, y, largeur_, hauteur_, memoire.Get(), 0, 0, SRCCOPY);
}
