#pragma once
// A push button with a picture left of its caption (owner-drawn BUTTON, so it keeps the
// keyboard focus, Tab and Space of a standard button). The parent panel draws it. With
// visual styles it is drawn as the theme's push button, hot under the mouse.

#include "app/controls/Glyph.h"
#include "app/controls/Theme.h"

#include <windows.h>

#include <string>

class BitButton {
public:
    BitButton() = default;
    BitButton(const BitButton&) = delete;
    BitButton& operator=(const BitButton&) = delete;

    void Create(HWND parent, int id, RECT place, const std::string& caption, Glyph glyph);
    HWND Handle() const { return handle_; }
    void SetEnabled(bool enabled) { EnableWindow(handle_, enabled); }
    void SetCaption(const std::string& caption) { SetWindowTextA(handle_, caption.c_str()); }
    bool Hot() const { return static_cast<bool>(hot_); }
    bool Themed() const { return static_cast<bool>(theme_); }
    const Glyph& Picture() const { return glyph_; }
    void SetPicture(Glyph glyph);
    // The button object of a window made by this class, or null.
    static const BitButton* Of(HWND button);

    // Called by the parent on WM_DRAWITEM for a button made by this class.
    static void Draw(const DRAWITEMSTRUCT& item);

private:
    static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data);
    void DrawThemed(const DRAWITEMSTRUCT& item) const;
    void DrawClassic(const DRAWITEMSTRUCT& item, RECT& face) const; // face: where the frame leaves room

    HWND handle_ = nullptr;
    Glyph glyph_;
    HotState hot_;
    ButtonTheme theme_;
};
