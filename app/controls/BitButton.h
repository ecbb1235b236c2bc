#pragma once
// A push button with a picture left of its caption (owner-drawn BUTTON, so it keeps the
// keyboard focus, Tab and Space of a standard button). The parent panel draws it.

#include "app/controls/Glyph.h"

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

    // Called by the parent on WM_DRAWITEM for a button made by this class.
    static void Draw(const DRAWITEMSTRUCT& item);

private:
    HWND handle_ = nullptr;
    Glyph glyph_;
};
