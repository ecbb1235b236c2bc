#include "app/system/SondeDisques.h"

#include "app/system/ModeErreurs.h"

#include <utility>

void SondeDisques::Demander(HWND fenetre) {
    {
        std::lock_guard<Verrou> garde(verrou_);
        fenetre_ = fenetre;
    }
    if (!demande_) {
        demande_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!demande_)
            return; // no look: the list stays as it was
        fil_ = Fil([this] { Boucle(); });
    }
    SetEvent(demande_); // during a look, it stays set: one more look after it
}

void SondeDisques::Boucle() {
    TaireBoitesSystemeFil();
    for (;;) {
        WaitForSingleObject(demande_, INFINITE);
        HWND fenetre = nullptr;
        {
            std::lock_guard<Verrou> garde(verrou_);
            if (fin_)
                return;
            fenetre = fenetre_;
        }
        std::vector<Disque> disques = ListerDisques();
        std::string lecteurs = EmpreinteLecteurs();
        {
            std::lock_guard<Verrou> garde(verrou_);
            disques_ = std::move(disques);
            lecteurs_ = std::move(lecteurs);
            pret_ = true;
        }
        PostMessageA(fenetre, MessageSonde, 0, 0);
    }
}

bool SondeDisques::Resultat(std::vector<Disque>& disques, std::string& lecteurs) {
    std::lock_guard<Verrou> garde(verrou_);
    if (!pret_)
        return false;
    pret_ = false;
    disques = std::move(disques_);
    lecteurs = std::move(lecteurs_);
    return true;
}

void SondeDisques::Attendre() {
    if (!fil_.joinable())
        return;
    {
        std::lock_guard<Verrou> garde(verrou_);
        fin_ = true;
    }
    SetEvent(demande_);
    fil_.join();
    CloseHandle(demande_);
    demande_ = nullptr;
    fin_ = false;
}
