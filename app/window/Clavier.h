#pragma once
// The window's shortcut keys: Ctrl+E chooses Export, Ctrl+I Import, Ctrl+A selects every
// row of the list, F1 opens the guide. The table is built at run time, so the captions stay as they are.

#include <windows.h>

constexpr int IdRaccourciExporter = 200;
constexpr int IdRaccourciImporter = 201;
constexpr int IdRaccourciToutSelectionner = 202;
constexpr int IdRaccourciGuide = 203; // F1

class Raccourcis {
public:
    Raccourcis();
    ~Raccourcis();
    Raccourcis(const Raccourcis&) = delete;
    Raccourcis& operator=(const Raccourcis&) = delete;

    // Turns a shortcut key meant for the window or one of its controls into WM_COMMAND
    // (notification code 1, no control) sent to the window; true when it did.
    bool Traduire(HWND fenetre, MSG& message) const;

private:
    HACCEL table_;
};
