#pragma once
// The window's place between runs, per user: its normal frame, whether it was maximised,
// and the columns' widths, kept in pixels of a 96-dpi screen so that they come back at the
// density of the monitor the window opens on.

#include "journal/FaxRecu.h"

#include <windows.h>

#include <array>
#include <optional>

using LargeursColonnes = std::array<int, FaxRecu::NbColonnes>;

struct PlaceFenetre {
    RECT cadre{}; // the normal frame, at the density below
    bool agrandie = false;
    int dpi = 96; // of the window when it was saved
    LargeursColonnes colonnes96{};
};

void SauverPlace(const PlaceFenetre& place);
std::optional<PlaceFenetre> PlaceSauvee();

// The place of a window as it is now; the list's columns read at its density.
PlaceFenetre PlaceActuelle(HWND fenetre, HWND liste, int dpi);

// Shows the window at the saved place, wholly within the work area of the monitor nearest to
// it, at that monitor's density. dpi is the window's now. commande is the start-up's show
// command; a maximised window is shown maximised unless that asks for a minimised one.
void RendrePlace(HWND fenetre, const PlaceFenetre& place, int dpi, int commande);

// How RendrePlace finds the monitor nearest to a frame and its work area (MonitorFromRect and
// GetMonitorInfoA); tests set them to play the monitors Wine's single desktop cannot show.
extern HMONITOR(WINAPI* MoniteurDuCadre)(LPCRECT cadre, DWORD defaut);
extern BOOL(WINAPI* InfosMoniteur)(HMONITOR moniteur, LPMONITORINFO infos);

// A frame that lies within a work area stays where it is; another is shrunk to fit it if need
// be and centred in it, not left against the edge it was pushed to.
RECT RamenerDans(const RECT& cadre, const RECT& travail);

// Shown at first start: the window fitted to the work area of its monitor and centred there.
void CentrerSurMoniteur(HWND fenetre);

// What a frame is fitted to: a monitor's work area, in screen coordinates, and its dpi.
struct Moniteur {
    RECT travail;
    int dpi;
};
// A frame saved at dpiSauve as it opens on the monitor: its size scaled to the monitor's
// density from its top-left corner, then brought into the work area (RamenerDans), so that its
// caption, its buttons and the band's right end can be reached.
RECT CadreSurMoniteur(const RECT& cadre, int dpiSauve, const Moniteur& moniteur);
