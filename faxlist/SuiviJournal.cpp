#include "faxlist/SuiviJournal.h"

#include "journal/Poignee.h"
#include "journal/Regard.h"
#include "journal/SansBoiteSysteme.h"

#include <algorithm>

namespace {

constexpr unsigned long long L = FaxRecu::Longueur;

// Read-only, sharing everything, so that the fax program and Tramel's own transfers are never
// hindered; a floppy drive without a disk fails without a box.
Poignee OuvrirLecture(const std::string& chemin) {
    Regarder(chemin.c_str());
    SansBoiteSysteme sansBoite;
    return Poignee(CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool LireA(HANDLE h, unsigned long long position, void* octets, DWORD longueur) {
    LARGE_INTEGER ou;
    ou.QuadPart = static_cast<LONGLONG>(position);
    DWORD n = 0;
    return SetFilePointerEx(h, ou, nullptr, FILE_BEGIN) && ReadFile(h, octets, longueur, &n, nullptr) && n == longueur;
}

// The journal is gone rather than busy: it is to be listed again (and fails then).
bool Absent(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_NOT_READY ||
           code == ERROR_INVALID_DRIVE || code == ERROR_BAD_NETPATH || code == ERROR_DEV_NOT_EXIST;
}

} // namespace

void SuiviJournal::Commencer(const std::string& chemin, std::optional<unsigned long long> octetsLus) {
    chemin_ = chemin;
    complet_ = octetsLus.has_value();
    lus_ = complet_ ? *octetsLus - *octetsLus % L : 0;
    derniere_.reset();
    identite_ = {};
    const Poignee fichier = OuvrirLecture(chemin);
    present_ = fichier.Valide();
    BY_HANDLE_FILE_INFORMATION infos;
    if (!present_ || !GetFileInformationByHandle(fichier.Get(), &infos))
        return;
    identite_ = {infos.dwVolumeSerialNumber, infos.nFileIndexHigh, infos.nFileIndexLow};
    LARGE_INTEGER taille;
    taille_ = GetFileSizeEx(fichier.Get(), &taille) ? static_cast<unsigned long long>(taille.QuadPart) : 0;
    FaxRecu fiche;
    if (lus_ >= L && LireA(fichier.Get(), lus_ - L, fiche.octets.data(), L))
        derniere_ = fiche;
}

void SuiviJournal::Arreter() {
    chemin_.clear();
    present_ = false;
    derniere_.reset();
    lus_ = 0;
}

SuiviJournal::Changement SuiviJournal::Verifier(std::vector<FaxRecu>& nouvelles) {
    nouvelles.clear();
    if (!Actif())
        return Changement::Aucun;
    const Poignee fichier = OuvrirLecture(chemin_);
    if (!fichier.Valide()) {
        if (!present_ || !Absent(GetLastError()))
            return Changement::Aucun;
        present_ = false;
        return Changement::Relire;
    }
    if (!present_)
        return Changement::Relire; // appeared: a disk put in, a journal created
    BY_HANDLE_FILE_INFORMATION infos;
    LARGE_INTEGER taille;
    if (!GetFileInformationByHandle(fichier.Get(), &infos) || !GetFileSizeEx(fichier.Get(), &taille))
        return Changement::Aucun;
    if (!(Identite{infos.dwVolumeSerialNumber, infos.nFileIndexHigh, infos.nFileIndexLow} == identite_))
        return Changement::Relire;
    const auto octets = static_cast<unsigned long long>(taille.QuadPart);
    if (!complet_)
        return octets != taille_ ? Changement::Relire : Changement::Aucun;
    if (octets < lus_)
        return Changement::Relire;
    if (derniere_) {
        FaxRecu fiche;
        if (!LireA(fichier.Get(), lus_ - L, fiche.octets.data(), L))
            return Changement::Aucun;
        if (fiche.octets != derniere_->octets)
            return Changement::Relire;
    }
    // A huge growth is taken in several looks, each reading a bounded block.
    const unsigned long long entieres = std::min<unsigned long long>((octets - lus_) / L, 65536);
    if (entieres == 0)
        return Changement::Aucun;
    std::vector<FaxRecu> lues(static_cast<std::size_t>(entieres));
    if (!LireA(fichier.Get(), lus_, lues.data(), static_cast<DWORD>(entieres * L)))
        return Changement::Aucun; // cut meanwhile: the next look tells
    lus_ += entieres * L;
    derniere_ = lues.back();
    nouvelles = std::move(lues);
    return Changement::Ajouts;
}
