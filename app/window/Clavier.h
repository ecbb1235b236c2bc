#pragma once
// The main window's keyboard, as a dialog box has it: the shortcut keys (Ctrl+E chooses
// Export, Ctrl+I Import, Ctrl+A selects every row of the list, F1 opens the guide), Enter on
// the control that has the focus, Tab among the list, the two directions (one group, the
// arrows moving within it), the picture buttons and the disk list, and the focus kept across
// activations and message boxes.

#include <windows.h>

class Bandeau;
class ListeFax;

class Clavier {
public:
    Clavier(ListeFax& liste, Bandeau& bande);
    ~Clavier();
    Clavier(const Clavier&) = delete;
    Clavier& operator=(const Clavier&) = delete;

    // Before dispatch, for a message of the window or its controls: shortcut keys, Enter,
    // then the dialog manager's Tab and Space. True when the message was taken.
    bool Traduire(HWND fenetre, MSG& message);
    // A shortcut key, as WM_COMMAND with notification code 1 and no control.
    void Raccourci(HWND fenetre, int id);
    // WM_ACTIVATE and WM_SETFOCUS.
    void Activation(HWND fenetre, WPARAM wParam);
    void RendreFocus(HWND fenetre);

private:
    bool ToucheEntree(HWND fenetre);

    ListeFax& liste_;
    Bandeau& bande_;
    HACCEL table_ = nullptr; // built at run time, so the captions stay as they are
    HWND focusSauve_ = nullptr; // the control that had the focus when the window lost the activation
};
