#pragma once
// Tooltips over some controls of one window: a text per control, shown while the mouse rests
// on it. The tooltip window is the owner's, and goes with it. It may be made after the
// texts are given: a start shows its window first, and no tip is needed before the mouse moves.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

class Bulles {
public:
    // The tooltip window, with the tips given so far.
    void Creer(HWND proprietaire);
    // The control's tip from now on; an empty text takes it away.
    void Fixer(HWND controle, const std::string& texte);
    // What it shows over the control; empty when none (also before Creer).
    std::string Texte(HWND controle) const;
    HWND Handle() const { return bulles_; }

private:
    HWND bulles_ = nullptr;
    std::vector<std::pair<HWND, std::string>> outils_; // the controls that have a tip, and its text
};
