#pragma once
// The visual style's push button, for buttons we draw ourselves: open while the system draws
// with visual styles, closed without them and in high contrast, where the classic drawing in
// the system colours is the one users chose.

#include <windows.h>
// after windows.h, which it needs
#include <uxtheme.h>

class ButtonTheme {
public:
    ButtonTheme() = default;
    ButtonTheme(const ButtonTheme&) = delete;
    ButtonTheme& operator=(const ButtonTheme&) = delete;
    ~ButtonTheme() { Close(); }

    // Opens the theme for a button, closing the one it had; called again on WM_THEMECHANGED.
    void Open(HWND button);
    void Close();
    explicit operator bool() const { return theme_ != nullptr; }

    // Draws the face of a push button in a state (PBS_NORMAL, PBS_HOT, ...).
    void DrawFace(HDC dc, const RECT& face, int state) const;
    COLORREF TextColour(int state) const;

private:
    HTHEME theme_ = nullptr;
};

// What a button shows, turned into the push-button state that draws it. A button that stays
// down (the chosen direction) is drawn pressed whether or not it can be clicked again.
struct ButtonLook {
    bool enabled = true;
    bool down = false;      // stays down
    bool pressed = false;   // held down under the mouse or the space bar
    bool hot = false;       // the mouse is over it
    bool defaulted = false; // has the keyboard focus, so Enter would press it
};
int PushButtonState(const ButtonLook& look);

// Whether the mouse is over a button: set on WM_MOUSEMOVE, cleared on WM_MOUSELEAVE, which
// setting it asks Windows to send. Each change redraws the button.
class HotState {
public:
    explicit operator bool() const { return hot_; }
    void Set(HWND button, bool hot);

private:
    bool hot_ = false;
};
