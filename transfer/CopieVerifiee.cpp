#include "transfer/CopieVerifiee.h"

#include "journal/Poignee.h"

#include <cstdint>
#include <cstring>
#include <memory>

void (*AlterationRelecture)(char* octets, std::size_t taille) = nullptr;

namespace {

// A floppy writes this in about half a second, which keeps progress and stop lively there.
constexpr DWORD BlocCopie = 16 * 1024;
// Reads that bypass the cache must be whole sectors into a buffer aligned on a sector; a
// multiple of 4 KB aligned on 4 KB suits every usual sector size.
constexpr DWORD BlocRelecture = 256 * 1024;
constexpr std::size_t AlignementSecteur = 4096;

// Bytes left uninitialised (they are read into at once), the start aligned on a sector for
// reads that bypass the cache.
class TamponAligne {
public:
    explicit TamponAligne(std::size_t taille) : octets_(new char[taille + AlignementSecteur]) {}
    char* Debut() {
        const auto adresse = reinterpret_cast<std::uintptr_t>(octets_.get());
        return octets_.get() + (AlignementSecteur - adresse % AlignementSecteur) % AlignementSecteur;
    }

private:
    std::unique_ptr<char[]> octets_;
};

// Whole sectors holding the file and one byte more (a copy longer than its original shows),
// at most one read-back block: a small file costs no large buffer.
DWORD BlocPour(unsigned long long taille) {
    const unsigned long long secteurs = (taille + 1 + AlignementSecteur - 1) / AlignementSecteur * AlignementSecteur;
    return secteurs < BlocRelecture ? static_cast<DWORD>(secteurs) : BlocRelecture;
}

// Reads up to taille bytes, fewer only at the end of the file.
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

// The copy read back and compared with its original, from the start of both.
ResultatCopie Comparer(HANDLE original, HANDLE copie, DWORD bloc) {
    LARGE_INTEGER debut{};
    if (!SetFilePointerEx(original, debut, nullptr, FILE_BEGIN))
        return {IssueCopie::Illisible, GetLastError()};
    TamponAligne tampon(bloc);
    const std::unique_ptr<char[]> attendu(new char[bloc]);
    for (;;) {
        DWORD lus = 0, attendus = 0;
        if (!ReadFile(copie, tampon.Debut(), bloc, &lus, nullptr))
            return {IssueCopie::Illisible, GetLastError()};
        if (AlterationRelecture)
            AlterationRelecture(tampon.Debut(), lus);
        // As many bytes of the original, plus one at the end of the copy to see it ends too.
        const DWORD voulus = lus == 0 ? 1 : lus;
        if (!LireTout(original, attendu.get(), voulus, attendus))
            return {IssueCopie::Illisible, GetLastError()};
        if (lus == 0)
            return {attendus == 0 ? IssueCopie::Verifiee : IssueCopie::Differente};
        if (attendus != lus || std::memcmp(tampon.Debut(), attendu.get(), lus) != 0)
            return {IssueCopie::Differente};
    }
}

// From the medium where the volume allows it, else through the cache.
ResultatCopie Relire(HANDLE original, const std::string& arrivee, unsigned long long taille) {
    for (const DWORD sansCache : {DWORD{FILE_FLAG_NO_BUFFERING}, DWORD{0}}) {
        Poignee copie(CreateFileA(arrivee.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN | sansCache, nullptr));
        if (!copie.Valide()) {
            if (sansCache)
                continue;
            return {IssueCopie::Illisible, GetLastError()};
        }
        const ResultatCopie resultat = Comparer(original, copie.Get(), BlocPour(taille));
        // A volume whose sectors do not divide our blocks refuses unbuffered reads.
        if (sansCache && resultat.issue == IssueCopie::Illisible && resultat.code == ERROR_INVALID_PARAMETER)
            continue;
        return resultat;
    }
    return {IssueCopie::Illisible, ERROR_INVALID_PARAMETER};
}

// Writes the whole original into the new file, flushed to the medium.
ResultatCopie Ecrire(HANDLE original, HANDLE copie, unsigned long long taille,
                     const std::function<bool(unsigned long long)>& avance) {
    const std::unique_ptr<char[]> bloc(new char[BlocCopie]);
    unsigned long long faits = 0;
    if (!avance(faits))
        return {IssueCopie::Arretee};
    for (;;) {
        DWORD lus = 0, ecrits = 0;
        if (!ReadFile(original, bloc.get(), BlocCopie, &lus, nullptr))
            return {IssueCopie::Echec, GetLastError()};
        if (lus == 0)
            break;
        if (!WriteFile(copie, bloc.get(), lus, &ecrits, nullptr))
            return {IssueCopie::Echec, GetLastError()};
        if (ecrits != lus)
            return {IssueCopie::Echec, ERROR_DISK_FULL};
        faits += lus;
        // A copy whose bytes are all written is finished rather than thrown away.
        if (!avance(faits) && faits < taille)
            return {IssueCopie::Arretee};
    }
    // The copy keeps the date of its original, as a copy by Windows does; only cosmetic.
    FILETIME ecriture;
    if (GetFileTime(original, nullptr, nullptr, &ecriture))
        SetFileTime(copie, nullptr, nullptr, &ecriture);
    if (!FlushFileBuffers(copie))
        return {IssueCopie::Echec, GetLastError()};
    return {IssueCopie::Verifiee};
}

} // namespace

ResultatCopie CopierVerifier(const std::string& depart, const std::string& arrivee,
                             const std::function<bool(unsigned long long)>& avance) {
    Poignee original(CreateFileA(depart.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER taille;
    if (!original.Valide() || !GetFileSizeEx(original.Get(), &taille))
        return {IssueCopie::Echec, GetLastError()};
    // CREATE_NEW: a file that appeared under the free name since it was sought is never
    // overwritten, and what this creates is ours to remove.
    Poignee copie(CreateFileA(arrivee.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copie.Valide()) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ||
            GetFileAttributesA(arrivee.c_str()) != INVALID_FILE_ATTRIBUTES)
            return {IssueCopie::NomPris, code};
        return {IssueCopie::Echec, code};
    }
    ResultatCopie resultat = Ecrire(original.Get(), copie.Get(), static_cast<unsigned long long>(taille.QuadPart), avance);
    if (!CloseHandle(copie.Lacher()) && resultat.issue == IssueCopie::Verifiee)
        resultat = {IssueCopie::Echec, GetLastError()};
    if (resultat.issue == IssueCopie::Verifiee)
        resultat = Relire(original.Get(), arrivee, static_cast<unsigned long long>(taille.QuadPart));
    if (resultat.issue != IssueCopie::Verifiee)
        DeleteFileA(arrivee.c_str());
    return resultat;
}
