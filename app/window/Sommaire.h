#pragma once
// The band's summary line when no transfer runs: what is chosen and where it goes, what the
// last transfer did, after the warning sign when it warns. Its words are FaireLigneResume's;
// this pane only shows them, in the place the progress takes during a transfer.

#include "app/controls/Bulles.h"
#include "app/window/Gabarit.h"

#include <windows.h>

#include <string>

class Sommaire {
public:
    static constexpr UINT MessageResume = WM_APP + 3; // the selection changed: show the summary again

    Sommaire() = default;
    ~Sommaire() {
        if (icone_)
            DestroyIcon(icone_);
    }
    Sommaire(const Sommaire&) = delete;
    Sommaire& operator=(const Sommaire&) = delete;

    // The tooltips show whole a line too long for the band.
    void Creer(HWND panel, Bulles& bulles);
    void AppliquerPolice(HFONT police);
    // Places the line from 96-dpi units, over the band's whole width, after the sign when it warns.
    void Placer(const Gabarit& g);
    // Hidden while a transfer's progress takes its place.
    void Montrer(bool visible);

    // Coalesces the selection's changes into one MessageResume.
    void Demander(HWND fenetre);
    // On MessageResume: the line, after the warning sign when alerte.
    void Afficher(const std::string& texte, bool alerte);

    HWND Ligne() const { return ligne_; }
    HWND Alerte() const { return alerte_; }

private:
    HWND ligne_ = nullptr;
    HWND alerte_ = nullptr; // the warning sign before a summary that warns
    HICON icone_ = nullptr; // its picture, at the band's density
    Bulles* bulles_ = nullptr;
    bool enAlerte_ = false;
    bool poste_ = false; // a MessageResume is on its way
    Gabarit gabarit_;
};
