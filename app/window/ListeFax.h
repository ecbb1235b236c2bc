#pragma once
// The list of the faxes of the chosen direction: an owner-data list view over rows the pane
// owns, with the journal they were read from and the sizes of their files. It answers the
// list's own questions (texts, type-to-find, a row opened) and tells its owner what changed.

#include "faxlist/LigneFax.h"
#include "journal/FaxRecu.h"
#include "journal/Journal.h"
#include "transfer/disks/Direction.h"
#include "transfer/disks/Espace.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

class ListeFax {
public:
    // What a notification changed, for the window to pass on.
    struct Notification {
        LRESULT resultat = 0;
        bool selectionBasculee = false; // a row was selected or unselected
        bool changement = false;        // the send button and the summary are to follow
    };
    // The selection known by its records, and the first row shown, across a reading again.
    struct Reperes {
        std::set<std::array<unsigned char, FaxRecu::Longueur>> choisies;
        int haut = 0;
    };

    void Creer(HWND fenetre, int id, int dpi);
    void AppliquerPolice(HFONT police);
    // The columns' widths scaled from their 96-dpi widths; one the user resized keeps its new width.
    void ChangerDensite(int ancien, int dpi);
    // Widths saved with the window's place, in 96-dpi pixels; 0 keeps a column's own.
    void RendreLargeurs(const std::array<int, FaxRecu::NbColonnes>& largeurs96, int dpi);
    void Activer(bool actif);

    HWND Handle() const { return liste_; }
    // The worker's while a transfer runs.
    std::vector<LigneFax>& Lignes() { return lignes_; }
    const std::vector<LigneFax>& Lignes() const { return lignes_; }
    JournalLu& Journal() { return journal_; }
    // False while the rows may hold only part of the source journal (a failed load).
    bool Complete() const { return complete_; }

    // The rows are read off the window's thread (Listage): Vider leaves no row and gives their
    // room to the listing; Prendre takes in the rows it read, in the direction's source
    // folder, with the journal they were read from (complete when read whole) and the sizes
    // of their files.
    std::vector<LigneFax> Vider();
    void Prendre(std::vector<LigneFax> lignes, const JournalLu& journal, bool complete, TaillesLignes tailles,
                 const Direction& direction);
    // The control told the row count again, nothing selected.
    void Synchroniser();
    // The journal goes on with these records: they take their places, the selection, the
    // focus and the first row shown stay on the same faxes. Relire when the rows' room is
    // full: nothing changed, the journal is to be listed again.
    enum class Ajout { Aucune, Ajoutees, Relire };
    Ajout Ajouter(const std::vector<FaxRecu>& fiches);
    Reperes Memoriser() const;
    void Retrouver(const Reperes& reperes);
    // After a transfer: in move mode (not copie), the carried rows go, and their sizes.
    void Retirer(const std::vector<bool>& partis, bool copie);
    // The window going: the rows released.
    void Oublier();

    std::vector<std::size_t> Selection() const;
    std::size_t NombreSelectionnees() const;
    unsigned long long OctetsSelectionnes() const;
    // How many selected rows, from the top as a transfer takes them, fit in that room.
    std::size_t TiennentDans(const PlaceCible& place) const;
    void ToutSelectionner();
    // Exactly these rows selected, the first one focused and shown.
    void Rechoisir(const std::vector<std::size_t>& positions);

    LRESULT Recherche(NMHDR& entete) const;
    Notification Notifier(NMHDR& entete);
    // Opens the row's fax with its program; a message says why it could not.
    void OuvrirLigne(int position);
    // Enter: the row with the focus, else the first selected one.
    void OuvrirCourante();

private:
    HWND liste_ = nullptr;
    std::vector<LigneFax> lignes_;
    JournalLu journal_; // what the rows were loaded from: a transfer commits only to that journal
    bool complete_ = false;
    std::array<int, FaxRecu::NbColonnes> largeurs96_{}; // the columns' widths on a 96-dpi screen
    std::string tamponTexte_;                           // holds the text the list asks for until it has copied it
    TaillesLignes tailles_; // of the rows' files, measured once per load
    std::string repSource_; // the rows' files' folder
    std::string repFax_;    // the fax program's, whose own faxes it shows
};
