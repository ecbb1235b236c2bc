#include "app/window/Place.h"

#include "app/system/Registre.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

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
    if (place.dpi < 48 || place.dpi > 960 || place.cadre.right <= place.cadre.left ||
        place.cadre.bottom <= place.cadre.top)
        return std::nullopt;
    const auto colonnes = LireOctetsRegistre(ValeurColonnes);
    if (!colonnes || !DeOctets(*colonnes, place.colonnes96.data(), place.colonnes96.size()))
        place.colonnes96.fill(0);
    return place;
}

PlaceFenetre PlaceActuelle(HWND fenetre, HWND liste, int dpi) {
    PlaceFenetre place;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(fenetre, &wp);
    place.cadre = wp.rcNormalPosition;
    place.agrandie =
        wp.showCmd == SW_SHOWMAXIMIZED || (wp.showCmd == SW_SHOWMINIMIZED && (wp.flags & WPF_RESTORETOMAXIMIZED));
    place.dpi = dpi;
    for (int i = 0; i < static_cast<int>(place.colonnes96.size()); ++i)
        place.colonnes96[i] = MulDiv(static_cast<int>(SendMessageA(liste, LVM_GETCOLUMNWIDTH, i, 0)), 96, dpi);
    return place;
}

RECT RamenerDans(const RECT& cadre, const RECT& travail) {
    const int largeur = std::min(cadre.right - cadre.left, travail.right - travail.left);
    const int hauteur = std::min(cadre.bottom - cadre.top, travail.bottom - travail.top);
    const int gauche = std::clamp(static_cast<int>(cadre.left), static_cast<int>(travail.left),
                                  static_cast<int>(travail.right) - largeur);
    const int haut = std::clamp(static_cast<int>(cadre.top), static_cast<int>(travail.top),
                                static_cast<int>(travail.bottom) - hauteur);
    return {gauche, haut, gauche + largeur, haut + hauteur};
}

void RendrePlace(HWND fenetre, const PlaceFenetre& place, int dpi, int commande) {
    // The size at the window's density; on another monitor, WM_DPICHANGED then scales it again.
    RECT cadre = place.cadre;
    cadre.right = cadre.left + MulDiv(place.cadre.right - place.cadre.left, dpi, place.dpi);
    cadre.bottom = cadre.top + MulDiv(place.cadre.bottom - place.cadre.top, dpi, place.dpi);
    // A placement is in workspace coordinates, which start at the primary monitor's work area.
    MONITORINFO principal{};
    principal.cbSize = sizeof principal;
    const POINT origine{0, 0};
    GetMonitorInfoA(MonitorFromPoint(origine, MONITOR_DEFAULTTOPRIMARY), &principal);
    const int dx = principal.rcWork.left - principal.rcMonitor.left;
    const int dy = principal.rcWork.top - principal.rcMonitor.top;
    RECT ecran{cadre.left + dx, cadre.top + dy, cadre.right + dx, cadre.bottom + dy};
    // A monitor unplugged, or a resolution lowered, since: back onto the nearest work area.
    if (!MonitorFromRect(&ecran, MONITOR_DEFAULTTONULL)) {
        MONITORINFO infos{};
        infos.cbSize = sizeof infos;
        if (GetMonitorInfoA(MonitorFromRect(&ecran, MONITOR_DEFAULTTONEAREST), &infos)) {
            ecran = RamenerDans(ecran, infos.rcWork);
            cadre = {ecran.left - dx, ecran.top - dy, ecran.right - dx, ecran.bottom - dy};
        }
    }
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    wp.rcNormalPosition = cadre;
    const bool reduite = commande == SW_SHOWMINIMIZED || commande == SW_MINIMIZE || commande == SW_SHOWMINNOACTIVE ||
                         commande == SW_FORCEMINIMIZE;
    wp.showCmd = reduite ? commande : place.agrandie ? SW_SHOWMAXIMIZED : commande;
    if (reduite && place.agrandie)
        wp.flags = WPF_RESTORETOMAXIMIZED;
    SetWindowPlacement(fenetre, &wp);
}
