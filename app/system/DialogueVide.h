#pragma once
// What the dialogs of our own share: a template with no control, whose controls the dialog
// makes itself, the work area it must fit in, and the size a text takes.

#include <windows.h>

#include <string>

// The font a template may name: the dialog then gives it to the controls it makes and
// measures its dialog units in it. points 0: none, the dialog gives its controls a font itself.
struct PoliceModele {
    WORD points = 0;
    const wchar_t* nom = L"";
};

// Runs a modal dialog of the given style over its owner; its procedure gets param at WM_INITDIALOG.
INT_PTR OuvrirDialogueVide(HWND proprietaire, DWORD style, DLGPROC procedure, LPARAM param,
                           const PoliceModele& police = {});

// A visible control of the dialog, placed later: the dialog lays its controls out itself.
HWND CreerControle(HWND dlg, const char* classe, const char* texte, DWORD style, int id, DWORD styleEtendu = 0);

// The work area of the monitor the window is on.
RECT ZoneTravail(HWND fenetre);

struct TailleTexte {
    int cx, cy;
};

// The size of the text drawn with the font (DrawText's format flags); largeur bounds a
// wrapped text.
TailleTexte MesurerTexte(HWND fenetre, HFONT police, const std::string& texte, int largeur, UINT format);
