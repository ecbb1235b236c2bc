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

// The caption as a screen reader reads it: "&&" gives "&", a lone "&" goes.
std::string CaptionWithoutMarks(const std::string& caption);
