#include "app/window/Sommaire.h"

#include "app/window/LigneBande.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Places in the band, at 96 dpi: the line under the buttons, the sign at its start.
constexpr RECT PlaceResume{16, 42, 735, 55};
constexpr RECT PlaceAlerte{16, 42, 29, 55}; // the summary then starts after it
constexpr int DecalageAlerte = 16;

} // namespace

void Sommaire::Creer(HWND panel, Bulles& bulles) {
    ligne_ = CreerLigne(panel, WS_VISIBLE);
    alerte_ = CreerDansBande(panel, WC_STATICA, "", SS_ICON | SS_CENTERIMAGE | SS_REALSIZECONTROL);
    bulles_ = &bulles;
}

void Sommaire::AppliquerPolice(HFONT police) {
    SendMessageA(ligne_, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
}

void Sommaire::Placer(const Gabarit& g) {
    RECT resume = PlaceResume;
    if (enAlerte_)
        resume.left += DecalageAlerte;
    RECT ligne = g.Place(resume);
    ligne.right = std::max<LONG>(ligne.right, g.largeur - g.X(g.largeur96 - PlaceResume.right)); // all the band's width
    ::Placer(ligne_, ligne);
    AjusterBulle(ligne_, bulles_);
    // The sign keeps its square at the band's density.
    const RECT signe = g.Place(PlaceAlerte);
    ::Placer(alerte_, {signe.left, signe.top, signe.left + g.Y(PlaceAlerte.bottom) - g.Y(PlaceAlerte.top), signe.bottom});
    // The sign drawn at the band's size: the system's warning icon, loaded at that size.
    const int cote = g.Y(PlaceAlerte.bottom) - g.Y(PlaceAlerte.top);
    HICON icone = static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(32515), IMAGE_ICON, cote, cote, 0));
    if (icone) {
        SendMessageA(alerte_, STM_SETICON, reinterpret_cast<WPARAM>(icone), 0);
        if (icone_)
            DestroyIcon(icone_);
        icone_ = icone;
    }
    gabarit_ = g;
}

void Sommaire::Montrer(bool visible) {
    ShowWindow(ligne_, visible ? SW_SHOWNA : SW_HIDE);
    ShowWindow(alerte_, visible && enAlerte_ ? SW_SHOWNA : SW_HIDE);
}

void Sommaire::Demander(HWND fenetre) {
    if (!poste_)
        poste_ = PostMessageA(fenetre, MessageResume, 0, 0) != FALSE;
}

void Sommaire::Afficher(const std::string& texte, bool alerte) {
    poste_ = false;
    if (alerte != enAlerte_) {
        enAlerte_ = alerte;
        if (gabarit_.px)
            Placer(gabarit_);
        ShowWindow(alerte_, alerte && IsWindowVisible(ligne_) ? SW_SHOWNA : SW_HIDE);
    }
    FixerLigne(ligne_, texte, bulles_);
}
