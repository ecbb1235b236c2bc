#pragma once
// The band's news of a disk being read outside a transfer: what is read, with a moving bar,
// in the place of the summary (Sommaire); or, once the disk has not answered for long, why
// and what to do, without the bar. The controller says when; this pane only shows it.

#include "app/controls/Bulles.h"
#include "app/window/Gabarit.h"
#include "app/window/Sommaire.h"

#include <windows.h>

#include <string>

class Patience {
public:
    void Creer(HWND panel, Bulles& bulles, Sommaire& sommaire);
    void AppliquerPolice(HFONT police);
    void Placer(const Gabarit& g);

    // The text and the moving bar while the disk is read.
    void Lecture(const std::string& texte);
    // The text alone, over the whole line: the disk does not answer.
    void SansReponse(const std::string& texte);
    // The summary again.
    void Cacher();
    // The summary again after a disk that did not answer, not during a read: the user has moved on.
    void OublierSansReponse() {
        if (visible_ && !barreVisible_)
            Cacher();
    }
    bool Visible() const { return visible_; }

    HWND Texte() const { return texte_; }
    HWND Barre() const { return barre_; }

private:
    void Montrer(const std::string& texte, bool barre);

    HWND texte_ = nullptr;
    HWND barre_ = nullptr;
    Bulles* bulles_ = nullptr;
    Sommaire* sommaire_ = nullptr;
    Gabarit gabarit_;
    bool visible_ = false;
    bool barreVisible_ = false;
};
