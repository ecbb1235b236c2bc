#include "app/window/Patience.h"

#include "app/window/LigneBande.h"

#include <commctrl.h>

namespace {

// Places in the band, at 96 dpi: the summary's line, the text at its start and the bar after
// it, where a transfer's progress stands; without the bar, the text takes the whole line.
constexpr RECT PlaceTexte{16, 42, 268, 55};
constexpr RECT PlaceBarre{272, 44, 585, 53};
constexpr RECT PlaceLigne{16, 42, 735, 55};
constexpr UINT PeriodeMarquee = 40; // ms between the bar's steps

} // namespace

void Patience::Creer(HWND panel, Bulles& bulles, Sommaire& sommaire) {
    texte_ = CreerLigne(panel, 0);
    // A bar that moves by itself: how long a disk takes is not known.
    barre_ = CreerDansBande(panel, PROGRESS_CLASSA, "Lecture du disque", PBS_MARQUEE);
    bulles_ = &bulles;
    sommaire_ = &sommaire;
}

void Patience::AppliquerPolice(HFONT police) {
    SendMessageA(texte_, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
}

void Patience::Placer(const Gabarit& g) {
    gabarit_ = g;
    if (!g.px)
        return;
    ::Placer(texte_, g.Place(barreVisible_ ? PlaceTexte : PlaceLigne));
    ::Placer(barre_, g.Place(PlaceBarre));
    AjusterBulle(texte_, bulles_);
}

void Patience::Lecture(const std::string& texte) {
    Montrer(texte, true);
}

void Patience::SansReponse(const std::string& texte) {
    Montrer(texte, false);
}

void Patience::Montrer(const std::string& texte, bool barre) {
    if (barre != barreVisible_ || !visible_) {
        barreVisible_ = barre;
        Placer(gabarit_);
    }
    FixerLigne(texte_, texte, bulles_);
    SendMessageA(barre_, PBM_SETMARQUEE, barre, PeriodeMarquee);
    ShowWindow(barre_, barre ? SW_SHOWNA : SW_HIDE);
    ShowWindow(texte_, SW_SHOWNA);
    if (!visible_)
        sommaire_->Montrer(false);
    visible_ = true;
}

void Patience::Cacher() {
    if (!visible_)
        return;
    visible_ = false;
    SendMessageA(barre_, PBM_SETMARQUEE, FALSE, 0);
    ShowWindow(barre_, SW_HIDE);
    ShowWindow(texte_, SW_HIDE);
    sommaire_->Montrer(true);
}
