#pragma once
// Journal files: records of 283 bytes laid end to end, written with one call per record.
// Every failure raises EInOutError.

#include "journal/EInOutError.h"
#include "journal/FaxRecu.h"
#include "journal/Identite.h"
#include "journal/LectureJournal.h"
#include "journal/Relecture.h"

#include <functional>
#include <optional>
#include <string>

#include <windows.h>

constexpr std::size_t LongueurCheminMax = 259;

// An open journal, owner of its handle (move-only). A rewrite goes to a temporary file
// created beside the journal under a name nobody uses, and replaces it only at FermerJournal; dropped without FermerJournal
// (an error on the way), the temporary file is removed and the journal keeps its records.
class FichierJournal {
public:
    FichierJournal() = default;
    FichierJournal(FichierJournal&& autre) noexcept;
    FichierJournal& operator=(FichierJournal&& autre) noexcept;
    FichierJournal(const FichierJournal&) = delete;
    FichierJournal& operator=(const FichierJournal&) = delete;
    ~FichierJournal();

    bool EstOuvert() const { return handle_ != INVALID_HANDLE_VALUE; }
    const std::string& Chemin() const { return chemin_; }
    // Who the open file is: its path may name another one since (a disk swapped).
    IdentiteFichier Identite() const;

private:
    friend FichierJournal OuvrirAjout(const std::string& chemin);
    friend FichierJournal ReecrireJournal(const std::string& chemin);
    friend void EcrireFiche(FichierJournal& journal, const FaxRecu& fiche);
    friend void ViderJournal(FichierJournal& journal);
    friend void FermerJournal(FichierJournal& journal);
    friend void RemplacerJournal(FichierJournal& journal);
    friend void Fermer(FichierJournal& journal, bool vider);
    friend void EcrireFicheRelue(FichierJournal& journal, const FaxRecu& fiche);
    friend void RelireReecriture(FichierJournal& journal);
    void Abandonner() noexcept;

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::string chemin_;
    std::string cheminTemporaire_; // set while a rewrite is in progress
    Relecteur relecteur_;          // reads back what the writes left on the disk
    std::string ecrits_;           // a rewrite's records as written, to compare and to write again
    long long relus_ = 0;          // bytes of a rewrite read back equal so far
};

// Opens the journal, or creates it empty when no file exists (after RetablirJournal). Each
// record is then written at the journal's end as it is at that moment.
FichierJournal OuvrirAjout(const std::string& chemin);

// Starts a new content for the journal; the old one stays until FermerJournal.
FichierJournal ReecrireJournal(const std::string& chemin);

// A write that fails part-way cuts the journal back to its last whole record before raising.
void EcrireFiche(FichierJournal& journal, const FaxRecu& fiche);

// Puts what was written so far on the disk and keeps the journal open.
void ViderJournal(FichierJournal& journal);

// Flushes and closes; for a rewrite, then puts the new content in place of the journal in one step.
void FermerJournal(FichierJournal& journal);

// For a rewrite whose records ViderJournal has just put on the disk: closes it and puts it in
// place of the journal with no flush between, so that the caller's last look at the journal
// is the last thing before the rename.
void RemplacerJournal(FichierJournal& journal);

// The replacement of a journal is one rename, but on FAT a rename over a file is a delete
// then a rename: a power cut between the two leaves no journal, only Tramel's whole
// temporary file. When the journal is missing, puts the newest such file that holds whole
// records in its place and gives its name; nothing when there was none.
std::optional<std::string> RetablirJournal(const std::string& chemin);

// How long an append waits for another writer to finish a record, and the step of the wait.
constexpr DWORD AttenteFinIncomplete = 1000;
constexpr DWORD PasAttente = 20;

// The calls EcrireFiche writes with (WriteFile), FermerJournal flushes with (FlushFileBuffers)
// and an append waits with (Sleep); tests swap them to make a write or a flush fail, or to
// finish another writer's record during the wait.
extern BOOL(WINAPI* EcritureFiche)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
extern BOOL(WINAPI* VidageJournal)(HANDLE);
extern void(WINAPI* PauseEcrivain)(DWORD);
