#pragma once
// What a journal's writes left on the disk, read back and compared with what was written: a
// worn disk may take a write, say it is done, and hold it damaged.

#include <cstddef>
#include <string>

#include <windows.h>

class FichierJournal;
class FaxRecu;

// A second handle on a file being written, that reads what reached the disk: past the cache
// (FILE_FLAG_NO_BUFFERING, whole sectors into an aligned buffer), or through it on a volume that
// refuses that. Opened at the first read, and only on the very file the writing handle holds.
class Relecteur {
public:
    Relecteur() = default;
    Relecteur(Relecteur&& autre) noexcept;
    Relecteur& operator=(Relecteur&& autre) noexcept;
    Relecteur(const Relecteur&) = delete;
    Relecteur& operator=(const Relecteur&) = delete;
    ~Relecteur() { Fermer(); }

    // The bytes from position on, longueur at most: fewer where the file ends. Raises EInOutError.
    std::string Lire(const std::string& chemin, HANDLE ecriture, long long position, std::size_t longueur);
    void Fermer() noexcept;

private:
    void Ouvrir(const std::string& chemin, HANDLE ecriture);
    bool LireSansCache(long long position, std::size_t longueur, std::string& octets);
    bool LireParCache(long long position, std::size_t longueur, std::string& octets);

    HANDLE h_ = INVALID_HANDLE_VALUE;
    bool parCache_ = false; // the volume refused reads past the cache
};

// Appends the record as EcrireFiche does, then reads it back from the disk. A record read back
// unlike the one written is written again once, at its own place; when it still differs, the
// journal is cut back to its last good record and EInOutError (CodeJournalDifferent) says so.
void EcrireFicheRelue(FichierJournal& journal, const FaxRecu& fiche);

// For a rewrite that ViderJournal has just put on the disk: reads back what was written since
// the last call. On a difference the whole content is written again, flushed and read back
// whole; when it still differs, raises as above, and the old journal stays as it is.
void RelireReecriture(FichierJournal& journal);
