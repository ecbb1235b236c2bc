#include "app/system/SondeDisques.h"

#include "app/system/ModeErreurs.h"

#include <utility>

void SondeDisques::Demander(HWND fenetre) {
    fenetre_ = fenetre;
    if (fil_.joinable()) {
        encore_ = true; // the disk may have changed after the look under way read it
        return;
    }
    Lancer();
}

void SondeDisques::Lancer() {
    fil_ = Fil([this] {
        SansBoitesSystemeFil();
        disques_ = ListerDisques();
        lecteurs_ = EmpreinteLecteurs();
        PostMessageA(fenetre_, MessageSonde, 0, 0);
    });
}

bool SondeDisques::Resultat(std::vector<Disque>& disques, std::string& lecteurs) {
    if (!fil_.joinable())
        return false;
    fil_.join();
    disques = std::move(disques_);
    lecteurs = std::move(lecteurs_);
    if (encore_) {
        encore_ = false;
        Lancer();
    }
    return true;
}

void SondeDisques::Attendre() {
    encore_ = false;
    if (fil_.joinable())
        fil_.join();
}
