#pragma once
// The band's disk list, "Disque :": the floppy drive A: and every ready removable drive.
// The chosen disk is remembered per user by its volume and found again under whatever
// letter it has; at the first start, or when it is absent, A: is chosen, as without the list.

#include "app/window/Gabarit.h"
#include "transfer/disks/Disques.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ListeDisques {
public:
    void Creer(HWND panel, int id);
    void AppliquerPolice(HFONT police);
    void Placer(const Gabarit& g);
    void Montrer(bool visible);
    void Activer(bool actif);

    HWND Liste() const { return liste_; }
    HWND Legende() const { return legende_; }

    // Lists the drives again and finds the remembered disk among them; the chosen letter.
    char Rafraichir();
    // The same from drives already looked at (ListerDisques, EmpreinteLecteurs), touching no
    // medium: true when something changed since the last look (a disk put in, taken out, or
    // another one, or another disk chosen).
    bool Appliquer(std::vector<Disque> disques, const std::string& lecteurs);
    // A choice the user made in the list: remembered, and its letter.
    char ChoixUtilisateur();
    char Choisi() const { return choisi_; }
    // The chosen disk as remembered, for a check off the window's thread (DisqueToujoursLa).
    DisqueRetenu Retenu() const;

private:
    void Remplir();

    HWND legende_ = nullptr;
    HWND liste_ = nullptr;
    std::vector<Disque> disques_;
    char choisi_ = 'A';
    std::string empreinte_; // of the drives' letters and types at the last look
    Disque sonde_;          // the chosen drive at the last look
};
