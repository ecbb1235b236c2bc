#include "transfer/Resume.h"

#include "transfer/Causes.h"
#include "transfer/Chemins.h"
#include "transfer/NomLibre.h"
#include "journal/SansBoiteSysteme.h"

#include <windows.h>

#include <algorithm>
#include <unordered_map>

namespace {

// Groups of three digits with a space, as French writes them.
std::string Chiffres(unsigned long long n) {
    const std::string chiffres = std::to_string(n);
    std::string s;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            s += ' ';
        s += chiffres[i];
    }
    return s;
}

// Tenths of a unit, nearest, shown with a decimal comma below a hundred units.
std::string Unites(unsigned long long octets, unsigned long long unite, const char* nom) {
    const unsigned long long dixiemes = (octets * 10 + unite / 2) / unite;
    if (dixiemes >= 1000)
        return Chiffres((octets + unite / 2) / unite) + " " + nom;
    return std::to_string(dixiemes / 10) + "," + std::to_string(dixiemes % 10) + " " + nom;
}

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

std::string TexteTaille(unsigned long long octets) {
    constexpr unsigned long long Ko = 1024, Mo = Ko * 1024, Go = Mo * 1024;
    if (octets < Ko)
        return Chiffres(octets) + (octets < 2 ? " octet" : " octets");
    // 1 023,6 Ko would read "1 024 Ko": from there on it is counted in Mo.
    if (octets < Mo - Ko / 2)
        return Chiffres((octets + Ko / 2) / Ko) + " Ko";
    if (octets < Go - Mo / 2)
        return Unites(octets, Mo, "Mo");
    return Unites(octets, Go, "Go");
}

std::string TexteResume(std::size_t nombre, unsigned long long octets, std::optional<unsigned long long> libresSurA,
                        const std::string& lecteur) {
    std::string texte;
    if (nombre == 0)
        texte = "Aucun fax sélectionné";
    else
        texte = Chiffres(nombre) + (nombre == 1 ? " fax sélectionné, " : " fax sélectionnés, ") + TexteTaille(octets);
    if (libresSurA)
        texte += " ; " + TexteTaille(*libresSurA) + (*libresSurA < 2 ? " libre sur " : " libres sur ") + lecteur;
    else if (lecteur == Lecteur(RepDisquette))
        texte += " ; pas de disquette dans " + lecteur;
    else
        texte += " ; " + lecteur + " ne répond pas";
    return texte;
}

std::optional<unsigned long long> EspaceLibre(const std::string& racine) {
    SansBoiteSysteme sansBoite;
    ULARGE_INTEGER libres{};
    if (!GetDiskFreeSpaceExA(racine.c_str(), &libres, nullptr, nullptr))
        return std::nullopt;
    return libres.QuadPart;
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
