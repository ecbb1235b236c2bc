#include "journal/Relecture.h"

#include "journal/Identite.h"
#include "journal/Journal.h"
#include "journal/OuvertureJournal.h"
#include "journal/SurDisque.h"
#include "journal/TamponAligne.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace {

// A record read back is one sector, or two when it straddles their border; a rewrite is read
// by larger blocks.
constexpr long long Secteur = static_cast<long long>(TailleSecteur);
constexpr std::size_t BlocRelecture = 64 * 1024;

bool Placer(HANDLE h, long long position) {
    LARGE_INTEGER p;
    p.QuadPart = position;
    return SetFilePointerEx(h, p, nullptr, FILE_BEGIN) != 0;
}

std::string_view Octets(const FaxRecu& fiche) {
    return {reinterpret_cast<const char*>(fiche.octets.data()), FaxRecu::Longueur};
}

// Writes at the handle's position with the journal's own call, whole or not at all.
void Ecrire(HANDLE h, std::string_view octets) {
    DWORD ecrits = 0;
    if (!EcritureFiche(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr))
        EchecSysteme();
    if (ecrits < octets.size())
        throw EInOutError(CodeEcritureCourte);
}

EInOutError Different(const std::string& journal) {
    return EInOutError(CodeJournalDifferent,
                       "Le journal " + journal +
                           " relu diffère de ce qui y a été écrit : le disque est peut-être usé ou abîmé. Essayez avec "
                           "un autre disque, puis relancez le transfert des fax restés.");
}

} // namespace

Relecteur::Relecteur(Relecteur&& autre) noexcept
    : h_(std::exchange(autre.h_, INVALID_HANDLE_VALUE)), parCache_(autre.parCache_) {}

Relecteur& Relecteur::operator=(Relecteur&& autre) noexcept {
    if (this != &autre) {
        Fermer();
        h_ = std::exchange(autre.h_, INVALID_HANDLE_VALUE);
        parCache_ = autre.parCache_;
    }
    return *this;
}

void Relecteur::Fermer() noexcept {
    if (h_ != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE));
}

// Opened by its path, which Windows XP offers no other way to do: a disk swapped since the
// writing handle was opened has another file there, which is never taken for ours.
void Relecteur::Ouvrir(const std::string& chemin, HANDLE ecriture) {
    for (;;) {
        const DWORD drapeaux = parCache_ ? 0 : FILE_FLAG_NO_BUFFERING;
        Poignee h(CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | drapeaux | SansSuivreLiens(chemin), nullptr));
        if (!h.Valide()) {
            if (!parCache_ && GetLastError() == ERROR_INVALID_PARAMETER) {
                parCache_ = true;
                continue;
            }
            EchecSysteme();
        }
        const IdentiteFichier lu = IdentiteDe(h.Get()), ecrit = IdentiteDe(ecriture);
        const bool autre = (lu.Connue() && ecrit.Connue()) ? !(lu == ecrit) : lu.volume != ecrit.volume;
        if (autre)
            throw EInOutError(ERROR_MEDIA_CHANGED);
        h_ = h.Lacher();
        return;
    }
}

// A volume may refuse reads past the cache only when they come (invalid parameter): they are
// then made through it, as the copies of the faxes do on such a volume.
std::string Relecteur::Lire(const std::string& chemin, HANDLE ecriture, long long position, std::size_t longueur) {
    for (;;) {
        if (h_ == INVALID_HANDLE_VALUE)
            Ouvrir(chemin, ecriture);
        std::string octets;
        if (parCache_ ? LireParCache(position, longueur, octets) : LireSansCache(position, longueur, octets))
            return octets;
        const DWORD code = GetLastError();
        if (parCache_ || code != ERROR_INVALID_PARAMETER)
            throw EInOutError(code);
        Fermer();
        parCache_ = true;
    }
}

// Whole sectors around the bytes asked for; a read that comes short is the end of the file.
bool Relecteur::LireSansCache(long long position, std::size_t longueur, std::string& octets) {
    long long debut = position / Secteur * Secteur;
    const long long fin = (position + static_cast<long long>(longueur) + Secteur - 1) / Secteur * Secteur;
    TamponAligne tampon(static_cast<std::size_t>(std::min<long long>(fin - debut, BlocRelecture)));
    if (!Placer(h_, debut))
        return false;
    while (debut < fin) {
        const auto bloc = static_cast<DWORD>(std::min<long long>(fin - debut, BlocRelecture));
        DWORD lus = 0;
        if (!ReadFile(h_, tampon.Debut(), bloc, &lus, nullptr))
            return false;
        const long long saut = std::max(position - debut, 0LL);
        const long long utiles = std::min<long long>(lus, position + static_cast<long long>(longueur) - debut) - saut;
        if (utiles > 0)
            octets.append(tampon.Debut() + saut, static_cast<std::size_t>(utiles));
        if (lus < bloc)
            break;
        debut += bloc;
    }
    return true;
}

bool Relecteur::LireParCache(long long position, std::size_t longueur, std::string& octets) {
    octets.resize(longueur);
    if (!Placer(h_, position))
        return false;
    std::size_t total = 0;
    while (total < longueur) {
        DWORD lus = 0;
        const auto bloc = static_cast<DWORD>(std::min(longueur - total, BlocRelecture));
        if (!ReadFile(h_, octets.data() + total, bloc, &lus, nullptr))
            return false;
        if (lus == 0)
            break;
        total += lus;
    }
    octets.resize(total);
    return true;
}

void EcrireFicheRelue(FichierJournal& journal, const FaxRecu& fiche) {
    EcrireFiche(journal, fiche);
    LARGE_INTEGER debut{}, ici{};
    if (!SetFilePointerEx(journal.handle_, debut, &ici, FILE_CURRENT))
        EchecSysteme();
    debut.QuadPart = ici.QuadPart - static_cast<long long>(FaxRecu::Longueur);
    // Whatever goes wrong from here, the journal keeps no record that did not read back whole.
    try {
        for (int essai = 0;; ++essai) {
            const std::string relu = journal.relecteur_.Lire(journal.cheminTemporaire_.empty() ? journal.chemin_
                                                                                                : journal.cheminTemporaire_,
                                                             journal.handle_, debut.QuadPart, FaxRecu::Longueur);
            if (relu == Octets(fiche))
                return;
            if (essai == 1)
                throw Different(journal.chemin_);
            if (!Placer(journal.handle_, debut.QuadPart))
                EchecSysteme();
            Ecrire(journal.handle_, Octets(fiche));
        }
    } catch (...) {
        Recouper(journal.handle_, debut);
        throw;
    }
}

// A part read back is compared with one byte more than written, so that a file longer than
// what was written differs too.
void RelireReecriture(FichierJournal& journal) {
    if (!journal.EstOuvert() || journal.cheminTemporaire_.empty())
        throw EInOutError(ERROR_INVALID_FUNCTION);
    const auto egal = [&](long long depuis) {
        const std::string_view attendu = std::string_view(journal.ecrits_).substr(static_cast<std::size_t>(depuis));
        return journal.relecteur_.Lire(journal.cheminTemporaire_, journal.handle_, depuis, attendu.size() + 1) ==
               attendu;
    };
    if (!egal(journal.relus_)) {
        if (!Placer(journal.handle_, 0))
            EchecSysteme();
        const std::string_view tout(journal.ecrits_);
        for (std::size_t i = 0; i < tout.size(); i += FaxRecu::Longueur)
            Ecrire(journal.handle_, tout.substr(i, FaxRecu::Longueur));
        if (!SetEndOfFile(journal.handle_) || !VidageJournal(journal.handle_))
            EchecSysteme();
        if (!egal(0))
            throw Different(journal.chemin_);
    }
    journal.relus_ = static_cast<long long>(journal.ecrits_.size());
}
