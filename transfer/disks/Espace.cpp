/*
 * Measures the free room on a target and keeps one file size per row, in row order. Names are
 * matched through CleNom, on the rows' side and the folder's alike. TaillesLignes holds the sizes
 * and their total, which change together: Mesurer rebuilds both from a folder listing, and Inserer
 * and Retirer then follow the rows' changes without measuring the old files again. Each such
 * change to the rows must be passed on, since sizes are found by position alone.
 */
#include "transfer/disks/Espace.h"

#include "transfer/disks/EspaceDisque.h"

#include "transfer/disks/Chemins.h"
#include "transfer/names/NomLibre.h"
#include "journal/SansBoiteSysteme.h"

#include <windows.h>

#include <algorithm>
#include <unordered_map>

namespace {

// Owns a FindFirstFile handle and closes it on destruction; copying is barred because two owners
// would close it twice. Donnees means something only once Trouve is true, and Suivant overwrites
// it.
class Recherche {
public:
    explicit Recherche(const std::string& motif) {
        handle_ = FindFirstFileA(motif.c_str(), &donnees_);
    }
    ~Recherche() {
        if (handle_ != INVALID_HANDLE_VALUE)
            FindClose(handle_);
    }
    Recherche(const Recherche&) = delete;
    Recherche& operator=(const Recherche&) = delete;
    bool Trouve() const { return handle_ != INVALID_HANDLE_VALUE; }
    const WIN32_FIND_DATAA& Donnees() const { return donnees_; }
    bool Suivant() { return FindNextFileA(handle_, &donnees_) != FALSE; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA donnees_{};
};

unsigned long long TailleTrouvee(const WIN32_FIND_DATAA& d) {
    // The high half counts units of 4 GiB: high 1 and low 5 give 4294967301 bytes.
    return (static_cast<unsigned long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

// Fills in sizes with one search per new row. A name left out here keeps the 0 that Inserer put in
// the map.
void TaillesUneParUne(std::unordered_map<std::string, unsigned long long>& parNom, const std::vector<LigneFax>& lignes,
                      const std::vector<std::size_t>& positions, const std::string& dossier) {
    SansBoiteSysteme sansBoite;
    for (const std::size_t p : positions) {
        const std::string nom = lignes[p].FichierAffiche();
        // Tested before the name is joined to the folder, so that a rejected name never becomes a
        // search pattern.
        if (!EstNomSimple(nom))
            continue;
        const Recherche recherche(dossier + nom);
        const auto& d = recherche.Donnees();
        // A short name standing for another file does not count: the folder's listing would not give it.
        if (recherche.Trouve() && !(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && CleNom(d.cFileName) == CleNom(nom))
            parNom[CleNom(nom)] = TailleTrouvee(d);
    }
}

void TaillesParDossier(std::unordered_map<std::string, unsigned long long>& parNom, const std::string& dossier) {
    SansBoiteSysteme sansBoite;
    Recherche recherche(dossier + "*");
    for (bool encore = recherche.Trouve(); encore; encore = recherche.Suivant()) {
        const auto& d = recherche.Donnees();
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        // Uses find rather than [], so the map does not grow with the folder's other files.
        const auto trouve = parNom.find(CleNom(d.cFileName));
        if (trouve != parNom.end())
            trouve->second = TailleTrouvee(d);
    }
}

} // namespace

BOOL(WINAPI* EspaceDisque)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER) = GetDiskFreeSpaceExA;
BOOL(WINAPI* GeometrieDisque)(LPCSTR, LPDWORD, LPDWORD, LPDWORD, LPDWORD) = GetDiskFreeSpaceA;

std::optional<unsigned long long> EspaceLibre(const std::string& racine) {
    SansBoiteSysteme sansBoite;
    ULARGE_INTEGER libres{};
    if (!EspaceDisque(racine.c_str(), &libres, nullptr, nullptr))
        return std::nullopt;
    return libres.QuadPart;
}

std::optional<PlaceCible> MesurerPlace(const std::string& dossier, const std::string& journal) {
    const std::optional<unsigned long long> libres = EspaceLibre(dossier);
    if (!libres)
        return std::nullopt;
    PlaceCible place;
    place.libres = *libres;
    SansBoiteSysteme sansBoite;
    // The unit of the volume's root; unknown, bytes alone are counted.
    DWORD secteursParUnite = 0, octetsParSecteur = 0, unitesLibres = 0, unites = 0;
    // With 8 sectors of 512 bytes per unit, grappe becomes 4096.
    if (GeometrieDisque(Racine(dossier).c_str(), &secteursParUnite, &octetsParSecteur, &unitesLibres, &unites))
        place.grappe = static_cast<unsigned long long>(secteursParUnite) * octetsParSecteur;
    WIN32_FILE_ATTRIBUTE_DATA infos;
    // A journal that cannot be read, or a folder of that name, leaves place.journal at its
    // default.
    if (GetFileAttributesExA(journal.c_str(), GetFileExInfoStandard, &infos) &&
        !(infos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        place.journal = (static_cast<unsigned long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
    return place;
}

void TaillesLignes::Mesurer(const std::vector<LigneFax>& lignes, const std::string& dossier) {
    std::unordered_map<std::string, unsigned long long> parNom;
    {
        SansBoiteSysteme sansBoite;
        Recherche recherche(dossier + "*");
        for (bool encore = recherche.Trouve(); encore; encore = recherche.Suivant()) {
            const auto& d = recherche.Donnees();
            if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                parNom[CleNom(d.cFileName)] =
                    (static_cast<unsigned long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
        }
    }
    // Sizes start at 0, so a row with no matching file adds nothing to the total; two rows naming
    // the same file each count it.
    tailles_.assign(lignes.size(), 0);
    total_ = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const auto trouve = parNom.find(CleNom(lignes[i].FichierAffiche()));
        if (trouve != parNom.end()) {
            tailles_[i] = trouve->second;
            total_ += trouve->second;
        }
    }
}

void TaillesLignes::Inserer(const std::vector<LigneFax>& lignes, const std::vector<std::size_t>& positions,
                            const std::string& dossier) {
    // The old sizes and the new rows must add up to lignes. After Vider, one row inserted into a
    // list of 50 gives 0 + 1, so everything is measured afresh.
    if (tailles_.size() + positions.size() != lignes.size()) {
        Mesurer(lignes, dossier);
        return;
    }
    std::unordered_map<std::string, unsigned long long> parNom;
    for (const std::size_t p : positions)
        parNom.emplace(CleNom(lignes[p].FichierAffiche()), 0);
    // A few new files are looked up one by one (a folder of a million faxes is not listed
    // for one new fax), many in one pass over the folder that keeps only the new names.
    if (positions.size() <= 256)
        TaillesUneParUne(parNom, lignes, positions, dossier);
    else
        TaillesParDossier(parNom, dossier);

    // From the end, each old size moves once.
    std::size_t ancienne = tailles_.size();
    tailles_.resize(lignes.size());
    std::size_t k = positions.size();
    // Going backwards keeps an old size from being overwritten before it moves. With sizes 10, 20
    // and a new row at 1, 20 goes to index 2, the new size to index 1, and the loop stops with 10
    // already in place. Ascending positions are required, as k walks them from the last.
    for (std::size_t i = tailles_.size(); i-- > 0 && k > 0;) {
        if (positions[k - 1] == i) {
            tailles_[i] = parNom[CleNom(lignes[i].FichierAffiche())];
            total_ += tailles_[i];
            --k;
        } else {
            tailles_[i] = tailles_[--ancienne];
        }
    }
}

// Closes the gaps in one pass: sizes 10, 20, 30 with the middle row gone become 10, 30, and the
// total falls by 20. Rows past the end of partis are kept.
void TaillesLignes::Retirer(const std::vector<bool>& partis) {
    std::size_t garde = 0;
    for (std::size_t i = 0; i < tailles_.size(); ++i) {
        if (i < partis.size() && partis[i])
            total_ -= tailles_[i];
        else
            tailles_[garde++] = tailles_[i];
    }
    tailles_.resize(garde);
}

void TaillesLignes::Vider() {
    tailles_.clear();
    // Clearing alone would keep the memory of a long list.
    tailles_.shrink_to_fit();
    total_ = 0;
}

unsigned long long TaillesLignes::Taille(std::size_t position) const {
    // A position beyond the sizes held, as after Vider, gives 0.
    return position < tailles_.size() ? tailles_[position] : 0;
}
