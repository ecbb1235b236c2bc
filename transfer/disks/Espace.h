#pragma once
// The room on a target and the sizes of the rows' files, as the band and the transfer count
// them. The sizes are those of the files on disk, measured once per load, so that a selection
// change costs no file-system call.

#include "faxlist/LigneFax.h"
#include "transfer/disks/Contenance.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Free bytes of a drive for the caller, or nothing when the drive holds no disk. Never
// lets Windows ask the user to insert one.
std::optional<unsigned long long> EspaceLibre(const std::string& racine);

// The target's room as Contenance counts it: its free bytes, its allocation unit, and the
// size of the journal that receives the records. Nothing when the drive holds no disk.
std::optional<PlaceCible> MesurerPlace(const std::string& dossier, const std::string& journal);

// The size of each row's file in a folder, looked up once for all rows.
class TaillesLignes {
public:
    // Lists the folder once; a row whose file is missing weighs nothing.
    void Mesurer(const std::vector<LigneFax>& lignes, const std::string& dossier);
    // Rows were inserted at these positions (ascending) of lignes: only their files are looked up.
    void Inserer(const std::vector<LigneFax>& lignes, const std::vector<std::size_t>& positions,
                 const std::string& dossier);
    // The rows whose partis is true went (in order, as RetirerLignes takes them out): their sizes go too.
    void Retirer(const std::vector<bool>& partis);
    void Vider();

    unsigned long long Taille(std::size_t position) const;
    unsigned long long Total() const { return total_; }
    std::size_t Nombre() const { return tailles_.size(); }

private:
    std::vector<unsigned long long> tailles_;
    unsigned long long total_ = 0;
};
