#pragma once
// Our buttons as accessibility tools (MSAA, which UI Automation bridges) should see them: a
// push button named by its caption, with its state. Windows' default proxy does not know our
// speed buttons, and Wine's reports every control as a bare client area.

#include <windows.h>

#include <string>

// The interface id of IAccessible, held here by value: the import library's copy did not
// match the one Wine's oleacc compares with.
extern const IID IidAccessible;

// Answers WM_GETOBJECT for a button: for its client object, a push button whose name is the
// caption without its access-letter marks; unavailable when disabled, pressed while
// BM_GETSTATE says so, focusable when it is a tab stop, focused when it has the focus; its
// default action "Appuyer" sends it BM_CLICK. Any other object gets 0, the system's own.
LRESULT AnswerGetObject(HWND button, WPARAM wParam, LPARAM lParam);

// Makes a standard BUTTON answer WM_GETOBJECT through AnswerGetObject.
void MakeButtonAccessible(HWND button);

// Makes a progress bar answer WM_GETOBJECT as a progress bar named by its window text, whose
// value is its position in whole percents of its range ("45 %").
void RendreBarreAccessible(HWND barre);
// That value, from 0 to 100.
int ValeurBarre(HWND barre);

// A control named by its label, as a dialog's proxy does but Wine's does not ("Disque :" names
// the disk list, "Disque"); the rest of what a screen reader asks is the standard object's.
void NommerParEtiquette(HWND controle, HWND etiquette);

// The caption as a screen reader reads it: "&&" gives "&", a lone "&" goes.
std::string CaptionWithoutMarks(const std::string& caption);
