#include "transfer/Resume.h"

#include "transfer/EspaceDisque.h"

#include "transfer/Causes.h"
#include "transfer/Chemins.h"
#include "transfer/NomLibre.h"
#include "journal/SansBoiteSysteme.h"

#include <windows.h>

#include <algorithm>
#include <unordered_map>

namespace {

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
    if (GeometrieDisque(Racine(dossier).c_str(), &secteursParUnite, &octetsParSecteur, &unitesLibres, &unites))
        place.grappe = static_cast<unsigned long long>(secteursParUnite) * octetsParSecteur;
    WIN32_FILE_ATTRIBUTE_DATA infos;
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

void TaillesLignes::Vider() {
    tailles_.clear();
    tailles_.shrink_to_fit();
    total_ = 0;
}

unsigned long long TaillesLignes::Taille(std::size_t position) const {
    return position < tailles_.size() ? tailles_[position] : 0;
}
