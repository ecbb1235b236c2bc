#pragma once
// A line of text in the band (the summary, the fax under way): drawn with "…" at its end where
// it does not fit, then shown whole in its tooltip; a screen reader hears each new text.

#include "app/controls/Bulles.h"

#include <windows.h>

#include <string>

// A control of the band, placed later (Placer); visible only when style says WS_VISIBLE.
HWND CreerDansBande(HWND panel, const char* classe, const char* texte, DWORD style, int id = -1);
// A static line of the band; it takes the mouse, so that its tooltip shows.
HWND CreerLigne(HWND panel, DWORD style);
// Its text, told to a screen reader that follows the window without the focus moving.
void FixerLigne(HWND ligne, const std::string& texte, Bulles* bulles);
// After its text or its width changed: whole in its tooltip when it is cut, no tooltip otherwise.
void AjusterBulle(HWND ligne, Bulles* bulles);
