#pragma once
// The paths of a transfer's direction, as a value: made when the user chooses the direction
// or the disk, held by the window's controller and handed to what acts in it (the list, the
// band's line, the transfer and its worker, the history). Folder paths end with a backslash
// and names are joined to them with no separator.

#include <string>

struct Direction {
    std::string RepFax;            // the fax program's folder, exactly as read at the start
    std::string FichierHistorique; // where each transfer is written down, set at the start; empty: nowhere
    std::string RepDisquette;      // the chosen disk's root: "A:\" unless another disk is chosen
    // Empty until a direction is chosen.
    std::string JournalSource;
    std::string JournalCible;
    std::string RepSource;
    std::string RepCible;

    // With A: chosen, files are copied when the target folder starts with a capital "A",
    // moved otherwise; with another disk, copied when the target is that disk (an export).
    // After a move the source journal is rewritten.
    bool ModeCopie() const;
    // The direction as the user chose it: towards the disk is an export.
    bool VersDisque() const { return RepCible == RepDisquette; }
    // The chosen drive as the captions name it: "A:", "E:".
    std::string Lecteur() const;
    // Where a fax of this path is: "dans Telvio" in the fax program's folder, "sur la
    // disquette A" elsewhere.
    std::string Lieu(const std::string& chemin) const;
    // On the chosen disk's drive: the disk's side, not the fax program's.
    bool SurDisque(const std::string& chemin) const;
};

// No direction chosen yet: the fax program's folder and the disk of this letter ("A").
Direction SansDirection(const std::string& repFax, char lecteur);
// The same folder, history and disk with the four paths of each direction. RepFax is joined
// as read: a folder without its closing backslash gives "C:\FAXRecu.jrn".
Direction DirectionExport(Direction choix);
Direction DirectionImport(Direction choix);
