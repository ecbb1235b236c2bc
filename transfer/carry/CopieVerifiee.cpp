#include "transfer/carry/CopieVerifiee.h"

#include "journal/EInOutError.h"
#include "journal/Poignee.h"
#include "journal/SurDisque.h"
#include "journal/TamponAligne.h"
#include "transfer/history/Sha256.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

void (*AlterationRelecture)(char* octets, std::size_t taille) = nullptr;
BOOL(WINAPI* EcritureCopie)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) = WriteFile;

bool LireTout(HANDLE h, char* octets, DWORD taille, DWORD& lus) {
    lus = 0;
    while (lus < taille) {
        DWORD n = 0;
        if (!ReadFile(h, octets + lus, taille - lus, &n, nullptr))
            return false;
        if (n == 0)
            break;
        lus += n;
    }
    return true;
}

namespace {

constexpr std::size_t Secteur = TailleSecteur; // see TamponAligne
// A floppy writes this in about half a second, which keeps progress and stop lively there.
constexpr DWORD BlocCopie = 16 * 1024;
constexpr DWORD BlocRelecture = 256 * 1024;

unsigned long long EnSecteurs(unsigned long long octets) {
    return (octets + Secteur - 1) / Secteur * Secteur;
}


bool AuDebut(HANDLE h) {
    LARGE_INTEGER zero{};
    return SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) != 0;
}

// Writes the whole original into the new file, flushed to the medium. Without the cache the
// last block goes out padded to whole sectors, then the file is cut to its length.
ResultatCopie Ecrire(HANDLE original, HANDLE copie, unsigned long long taille, bool sansCache,
                     const std::function<bool(unsigned long long)>& avance, unsigned long long& faits) {
    TamponAligne bloc(BlocCopie);
    faits = 0;
    if (!AuDebut(original))
        return {IssueCopie::Echec, GetLastError()};
    if (!avance(faits))
        return {IssueCopie::Arretee};
    for (;;) {
        DWORD lus = 0, ecrits = 0;
        if (!LireTout(original, bloc.Debut(), BlocCopie, lus))
            return {IssueCopie::Echec, GetLastError()};
        if (lus == 0)
            break;
        DWORD longueur = lus;
        if (sansCache) {
            longueur = static_cast<DWORD>(EnSecteurs(lus));
            std::memset(bloc.Debut() + lus, 0, longueur - lus);
        }
        if (!EcritureCopie(copie, bloc.Debut(), longueur, &ecrits, nullptr))
            return {IssueCopie::Echec, GetLastError()};
        if (ecrits != longueur)
            return {IssueCopie::Echec, ERROR_DISK_FULL};
        faits += lus;
        // A copy whose bytes are all written is finished rather than thrown away.
        if (!avance(faits) && faits < taille)
            return {IssueCopie::Arretee};
        if (lus < BlocCopie)
            break; // the end of the original: a padded block is always the last
    }
    LARGE_INTEGER fin;
    fin.QuadPart = static_cast<LONGLONG>(faits);
    if (sansCache && !(SetFilePointerEx(copie, fin, nullptr, FILE_BEGIN) && SetEndOfFile(copie)))
        return {IssueCopie::Echec, GetLastError()};
    // The copy keeps the date of its original, as a copy by Windows does; only cosmetic.
    FILETIME ecriture;
    if (GetFileTime(original, nullptr, nullptr, &ecriture))
        SetFileTime(copie, nullptr, nullptr, &ecriture);
    if (!FlushFileBuffers(copie))
        return {IssueCopie::Echec, GetLastError()};
    return {IssueCopie::Verifiee};
}

// The copy read back from its start and compared with the original, by blocks of whole
// sectors holding the bytes written and one more, at most BlocRelecture: a read that comes
// short is the end of the copy, which must then hold exactly the bytes written.
ResultatCopie Comparer(HANDLE original, HANDLE copie, unsigned long long ecrits, Sha256* sha) {
    if (!AuDebut(original) || !AuDebut(copie))
        return {IssueCopie::Illisible, GetLastError()};
    const DWORD bloc = static_cast<DWORD>(std::min<unsigned long long>(EnSecteurs(ecrits + 1), BlocRelecture));
    TamponAligne relu(bloc);
    const std::unique_ptr<char[]> attendu(new char[bloc]);
    unsigned long long total = 0;
    for (;;) {
        DWORD lus = 0, attendus = 0;
        if (!ReadFile(copie, relu.Debut(), bloc, &lus, nullptr))
            return {IssueCopie::Illisible, GetLastError()};
        if (AlterationRelecture)
            AlterationRelecture(relu.Debut(), lus);
        if (!LireTout(original, attendu.get(), lus, attendus))
            return {IssueCopie::Illisible, GetLastError()};
        if (attendus != lus || std::memcmp(relu.Debut(), attendu.get(), lus) != 0)
            return {IssueCopie::Differente};
        if (sha)
            sha->Ajouter(attendu.get(), lus);
        total += lus;
        if (lus < bloc)
            return {total == ecrits ? IssueCopie::Verifiee : IssueCopie::Differente};
    }
}

bool NomOccupe(DWORD code, const std::string& chemin) {
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ||
           GetFileAttributesA(chemin.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

// The copy is written and read back through one handle that bypasses the cache, so the
// comparison reads what reached the medium; a volume that refuses such access (invalid
// parameter, at the open or at the first transfer) gets the same steps through the cache.
ResultatCopie CopierVerifier(const std::string& depart, const std::string& arrivee,
                             const std::function<bool(unsigned long long)>& avance, std::string* sha256) {
    Poignee original(CreateFileA(depart.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_SEQUENTIAL_SCAN | SansSuivreLiens(depart), nullptr));
    LARGE_INTEGER longueur;
    if (!original.Valide() || !GetFileSizeEx(original.Get(), &longueur))
        return {IssueCopie::Echec, GetLastError()};
    // A link on a disk from outside would carry a file of the PC instead of a fax.
    if (HorsDuDisque(original.Get(), depart))
        return {IssueCopie::Echec, CodeHorsDuDisque};
    const auto taille = static_cast<unsigned long long>(longueur.QuadPart);
    const std::optional<FichierVu> vuOriginal = VuDe(original.Get());
    ResultatCopie resultat{IssueCopie::Echec, ERROR_INVALID_PARAMETER};
    for (const bool sansCache : {true, false}) {
        // CREATE_NEW: a file that appeared under the free name since it was sought is never
        // overwritten, and what this creates is ours to remove.
        const DWORD drapeaux = sansCache ? FILE_FLAG_NO_BUFFERING | FILE_FLAG_WRITE_THROUGH : 0;
        Poignee copie(CreateFileA(arrivee.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | drapeaux, nullptr));
        if (!copie.Valide()) {
            const DWORD code = GetLastError();
            if (NomOccupe(code, arrivee))
                return {IssueCopie::NomPris, code};
            if (sansCache && code == ERROR_INVALID_PARAMETER)
                continue;
            return {IssueCopie::Echec, code};
        }
        unsigned long long ecrits = 0;
        resultat = Ecrire(original.Get(), copie.Get(), taille, sansCache, avance, ecrits);
        std::optional<Sha256> sha;
        if (sha256)
            sha.emplace();
        if (resultat.issue == IssueCopie::Verifiee)
            resultat = Comparer(original.Get(), copie.Get(), ecrits, sha ? &*sha : nullptr);
        if (resultat.issue == IssueCopie::Verifiee) {
            resultat.original = vuOriginal;
            resultat.copie = VuDe(copie.Get());
        }
        if (!CloseHandle(copie.Lacher()) && resultat.issue == IssueCopie::Verifiee)
            resultat = {IssueCopie::Echec, GetLastError()};
        if (resultat.issue == IssueCopie::Verifiee) {
            if (sha)
                *sha256 = sha->Fin();
            return resultat;
        }
        DeleteFileA(arrivee.c_str());
        if (!(sansCache && resultat.code == ERROR_INVALID_PARAMETER))
            return resultat;
    }
    return resultat;
}
