#pragma once
// A flat-faced button that a click does not give the keyboard focus. Buttons of one group under
// one parent are exclusive: a click puts the clicked one down and the others up, and a click on
// the one already down leaves it down and fires again. The parent receives WM_COMMAND
// (BN_CLICKED) on every click; releasing the mouse outside the button does nothing.
// From the keyboard, a group is reached as one (its parent gives the tab stop to one of them):
// the arrows move the focus among the group's enabled buttons, Space presses the one focused,
// which shows a focus rectangle. With visual styles it is drawn as the theme's push button,
// hot under the mouse.

#include "app/controls/Glyph.h"
#include "app/controls/Theme.h"

#include <windows.h>

#include <string>

class SpeedButton {
public:
    SpeedButton() = default;
    SpeedButton(const SpeedButton&) = delete;
    SpeedButton& operator=(const SpeedButton&) = delete;

    static void Register(HINSTANCE instance);
    void Create(HWND parent, int id, RECT place, const std::string& caption, Glyph glyph, int group);

    HWND Handle() const { return handle_; }
    bool Down() const { return down_; }
    void SetDown(bool down);
    void SetEnabled(bool enabled) { EnableWindow(handle_, enabled); }
    bool Enabled() const { return IsWindowEnabled(handle_) != FALSE; }
    bool Hot() const { return static_cast<bool>(hot_); }
    bool Themed() const { return static_cast<bool>(theme_); }
    const Glyph& Picture() const { return glyph_; }
    void SetPicture(Glyph glyph);

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void PaintClassic(HDC dc, const RECT& face, bool enabled);
    void PaintThemed(HDC dc, const RECT& face, bool enabled);
    void Mouse(UINT message, LPARAM lParam);
    // True when the key was the button's own.
    bool Key(WPARAM key, LPARAM lParam);
    bool MouseInside(LPARAM lParam) const;
    void Click();
    // The next enabled, visible button of the group, in creation order, going round.
    HWND Neighbour(bool forward) const;

    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    Glyph glyph_;
    int group_ = 0;
    bool down_ = false;
    bool pressed_ = false;  // left button held down on it
    bool hovering_ = false; // while pressed, the mouse is over it
    HotState hot_;
    ButtonTheme theme_;
};
