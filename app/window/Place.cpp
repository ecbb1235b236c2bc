/*
 * Saves a window's frame, its maximised state and its list's column widths to the registry, and
 * puts the frame back later on whatever monitors are then present. PlaceActuelle takes the values
 * from the live window, SauverPlace writes them as two byte values, and PlaceSauvee reads them
 * back and rejects a frame it cannot use. RendrePlace then scales the frame to the monitor's
 * density and fits it into the work area through CadreSurMoniteur and RamenerDans. The stored
 * frame is in workspace coordinates and in pixels of the stored density, while column widths are
 * kept at 96 dpi.
 */
#include "app/window/Place.h"

#include "app/system/Densite.h"
#include "app/system/Registre.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

// RendrePlace asks about monitors through these two pointers, so other functions of the same
// signature can stand in for them; CentrerSurMoniteur calls Windows directly.
HMONITOR(WINAPI* MoniteurDuCadre)(LPCRECT, DWORD) = MonitorFromRect;
BOOL(WINAPI* InfosMoniteur)(HMONITOR, LPMONITORINFO) = GetMonitorInfoA;

namespace {

constexpr char ValeurFenetre[] = "Fenetre";
constexpr char ValeurColonnes[] = "Colonnes";

// Plain 32-bit numbers, in a fixed order.
std::string EnOctets(const int* nombres, std::size_t n) {
    std::string octets(n * sizeof(std::int32_t), '\0');
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t v = nombres[i];
        std::memcpy(octets.data() + i * sizeof v, &v, sizeof v);
    }
    return octets;
}

bool DeOctets(const std::string& octets, int* nombres, std::size_t n) {
    // The size is checked before anything is written: six numbers need exactly 24 bytes, and any
    // other length leaves the caller's array untouched.
    if (octets.size() != n * sizeof(std::int32_t))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t v;
        std::memcpy(&v, octets.data() + i * sizeof v, sizeof v);
        nombres[i] = v;
    }
    return true;
}

} // namespace

void SauverPlace(const PlaceFenetre& place) {
    // PlaceSauvee reads these six numbers back by index, so a change of order or count must be
    // made in both.
    const int fenetre[] = {place.cadre.left,   place.cadre.top,        place.cadre.right,
                           place.cadre.bottom, place.agrandie ? 1 : 0, place.dpi};
    EcrireOctetsRegistre(ValeurFenetre, EnOctets(fenetre, std::size(fenetre)));
    EcrireOctetsRegistre(ValeurColonnes, EnOctets(place.colonnes96.data(), place.colonnes96.size()));
}

std::optional<PlaceFenetre> PlaceSauvee() {
    const auto octets = LireOctetsRegistre(ValeurFenetre);
    int fenetre[6];
    if (!octets || !DeOctets(*octets, fenetre, std::size(fenetre)))
        return std::nullopt;
    PlaceFenetre place;
    place.cadre = {fenetre[0], fenetre[1], fenetre[2], fenetre[3]};
    place.agrandie = fenetre[4] != 0;
    place.dpi = fenetre[5];
    // RendrePlace divides by this density, so a zero must not get through; an empty or inverted
    // frame is refused too.
    if (place.dpi < 48 || place.dpi > 960 || place.cadre.right <= place.cadre.left ||
        place.cadre.bottom <= place.cadre.top)
        return std::nullopt;
    const auto colonnes = LireOctetsRegistre(ValeurColonnes);
    // Unusable column widths do not cost the frame: they become zeros and the place is still
    // returned.
    if (!colonnes || !DeOctets(*colonnes, place.colonnes96.data(), place.colonnes96.size()))
        place.colonnes96.fill(0);
    return place;
}

PlaceFenetre PlaceActuelle(HWND fenetre, HWND liste, int dpi) {
    PlaceFenetre place;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(fenetre, &wp);
    // This is the restored frame even while the window is maximised or minimised, which
    // GetWindowRect would not give.
    place.cadre = wp.rcNormalPosition;
    place.agrandie =
        wp.showCmd == SW_SHOWMAXIMIZED || (wp.showCmd == SW_SHOWMINIMIZED && (wp.flags & WPF_RESTORETOMAXIMIZED));
    place.dpi = dpi;
    for (int i = 0; i < static_cast<int>(place.colonnes96.size()); ++i)
        place.colonnes96[i] = MulDiv(static_cast<int>(SendMessageA(liste, LVM_GETCOLUMNWIDTH, i, 0)), 96, dpi);
    return place;
}

RECT RamenerDans(const RECT& cadre, const RECT& travail) {
    if (cadre.left >= travail.left && cadre.top >= travail.top && cadre.right <= travail.right &&
        cadre.bottom <= travail.bottom)
        return cadre;
    // One side sticking out recentres both axes, with the size cut to the work area if larger. In
    // a work area of 1920 by 1040, an 800 by 600 frame at left 1800, top 100 goes to left 560, top
    // 220.
    const int largeur = std::min(cadre.right - cadre.left, travail.right - travail.left);
    const int hauteur = std::min(cadre.bottom - cadre.top, travail.bottom - travail.top);
    const int gauche = travail.left + (travail.right - travail.left - largeur) / 2;
    const int haut = travail.top + (travail.bottom - travail.top - hauteur) / 2;
    return {gauche, haut, gauche + largeur, haut + hauteur};
}

void CentrerSurMoniteur(HWND fenetre) {
    RECT cadre;
    GetWindowRect(fenetre, &cadre);
    MONITORINFO infos{};
    infos.cbSize = sizeof infos;
    if (!GetMonitorInfoA(MonitorFromWindow(fenetre, MONITOR_DEFAULTTOPRIMARY), &infos))
        return;
    // Centred even when it fits: it is not refitted from a place of its own.
    const int largeur = std::min(cadre.right - cadre.left, infos.rcWork.right - infos.rcWork.left);
    const int hauteur = std::min(cadre.bottom - cadre.top, infos.rcWork.bottom - infos.rcWork.top);
    // The frame is handed over just beyond the work area's bottom right corner, so that
    // RamenerDans cannot return it as it is and has to centre it.
    const RECT centre = RamenerDans({infos.rcWork.right, infos.rcWork.bottom, infos.rcWork.right + largeur,
                                     infos.rcWork.bottom + hauteur},
                                    infos.rcWork);
    SetWindowPos(fenetre, nullptr, centre.left, centre.top, centre.right - centre.left, centre.bottom - centre.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CadreSurMoniteur(const RECT& cadre, int dpiSauve, const Moniteur& moniteur) {
    // The top left corner stays and only the size is scaled: 800 pixels saved at 96 dpi become
    // 1200 at 144.
    const RECT mis{cadre.left, cadre.top, cadre.left + MulDiv(cadre.right - cadre.left, moniteur.dpi, dpiSauve),
                   cadre.top + MulDiv(cadre.bottom - cadre.top, moniteur.dpi, dpiSauve)};
    return RamenerDans(mis, moniteur.travail);
}

void RendrePlace(HWND fenetre, const PlaceFenetre& place, int dpi, int commande) {
    // A placement is in workspace coordinates, which start at the primary monitor's work area.
    MONITORINFO principal{};
    principal.cbSize = sizeof principal;
    const POINT origine{0, 0};
    InfosMoniteur(MonitorFromPoint(origine, MONITOR_DEFAULTTOPRIMARY), &principal);
    // With a task bar 60 pixels wide on the left, dx is 60: a saved left of 100 is 160 on the
    // screen. The offset is added to compare with monitors and taken off again before
    // SetWindowPlacement.
    const int dx = principal.rcWork.left - principal.rcMonitor.left;
    const int dy = principal.rcWork.top - principal.rcMonitor.top;
    const RECT sauve{place.cadre.left + dx, place.cadre.top + dy, place.cadre.right + dx, place.cadre.bottom + dy};
    // A monitor unplugged, a resolution or a task bar changed since: the frame is fitted to
    // the work area of the monitor nearest to where it was, whole, at that monitor's density.
    const HMONITOR moniteur = MoniteurDuCadre(&sauve, MONITOR_DEFAULTTONEAREST);
    MONITORINFO infos{};
    infos.cbSize = sizeof infos;
    RECT ecran = sauve;
    if (InfosMoniteur(moniteur, &infos)) {
        ecran = CadreSurMoniteur(sauve, place.dpi, {infos.rcWork, DpiMoniteur(moniteur)});
    } else { // no monitor known: at the window's density where it was
        ecran.right = ecran.left + MulDiv(sauve.right - sauve.left, dpi, place.dpi);
        ecran.bottom = ecran.top + MulDiv(sauve.bottom - sauve.top, dpi, place.dpi);
    }
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    wp.rcNormalPosition = {ecran.left - dx, ecran.top - dy, ecran.right - dx, ecran.bottom - dy};
    const bool reduite = commande == SW_SHOWMINIMIZED || commande == SW_MINIMIZE || commande == SW_SHOWMINNOACTIVE ||
                         commande == SW_FORCEMINIMIZE;
    // A request to start minimised wins over the saved maximised state, which the flag below then
    // keeps for when the window is restored.
    wp.showCmd = reduite ? commande : place.agrandie ? SW_SHOWMAXIMIZED : commande;
    if (reduite && place.agrandie)
        wp.flags = WPF_RESTORETOMAXIMIZED;
    SetWindowPlacement(fenetre, &wp);
    // Reaching a monitor of another density than its own, the window took the frame Windows
    // scaled for it (WM_DPICHANGED); it is now at that density, and takes the fitted one.
    if (DpiFenetre(fenetre) != dpi)
        SetWindowPlacement(fenetre, &wp);
}
