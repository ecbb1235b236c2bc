#pragma once
// Tooltips over some controls of one window: a text per control, shown while the mouse rests
// on it. The tooltip window is the owner's, and goes with it.

#include <windows.h>

#include <string>
#include <vector>

class Bulles {
public:
    void Creer(HWND proprietaire);
    // The control's tip from now on; an empty text takes it away.
    void Fixer(HWND controle, const std::string& texte);
    // What it shows over the control; empty when none.
    std::string Texte(HWND controle) const;
    HWND Handle() const { return bulles_; }

private:
    HWND bulles_ = nullptr;
    std::vector<HWND> outils_; // the controls that have a tip
};
