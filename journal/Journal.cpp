#include "journal/Journal.h"

#include "journal/Existence.h"
#include "journal/Ouverture.h"

#include <algorithm>
#include <utility>

namespace {

// The temporary file of a rewrite, in the journal's folder so that the final move is a
// rename on one volume. An 8.3 name (the base name, ".$$$") when the path stays within the
// limit, else the journal's own name with its last character changed, which is never longer.
std::string CheminTemporaire(const std::string& journal) {
    const std::size_t coupure = journal.find_last_of("\\/:") + 1; // 0 when there is no folder
    const std::string dossier = journal.substr(0, coupure);
    const std::string nom = journal.substr(coupure);
    if (nom.empty())
        throw EInOutError(ERROR_PATH_NOT_FOUND);
    const std::string base = nom.substr(0, std::min<std::size_t>(nom.find('.'), 8));
    std::string temporaire = base + ".$$$";
    if (!base.empty() && dossier.size() + temporaire.size() <= LongueurCheminMax &&
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, temporaire.c_str(), -1, nom.c_str(), -1) != CSTR_EQUAL)
        return dossier + temporaire;
    temporaire = nom;
    temporaire.back() = temporaire.back() == '$' ? '~' : '$';
    return dossier + temporaire;
}

// Replacing a journal that may not be written would bypass its protection: the rewrite
// fails as opening the journal itself would (read-only, a folder, held without sharing),
// and fails now rather than at the end when another program holds the journal open in a
// way that forbids replacing it.
void VerifierRemplacable(const std::string& journal) {
    try {
        Ouvrir(journal, OPEN_EXISTING, DELETE);
    } catch (const EInOutError& e) {
        if (e.Code() != ERROR_FILE_NOT_FOUND)
            throw;
    }
}

} // namespace

FichierJournal::FichierJournal(FichierJournal&& autre) noexcept
    : handle_(std::exchange(autre.handle_, INVALID_HANDLE_VALUE)), chemin_(std::move(autre.chemin_)),
      cheminTemporaire_(std::move(autre.cheminTemporaire_)) {
    autre.chemin_.clear();
    autre.cheminTemporaire_.clear();
}

FichierJournal& FichierJournal::operator=(FichierJournal&& autre) noexcept {
    if (this != &autre) {
        Abandonner();
        handle_ = std::exchange(autre.handle_, INVALID_HANDLE_VALUE);
        chemin_ = std::move(autre.chemin_);
        cheminTemporaire_ = std::move(autre.cheminTemporaire_);
        autre.chemin_.clear();
        autre.cheminTemporaire_.clear();
    }
    return *this;
}

FichierJournal::~FichierJournal() {
    Abandonner();
}

void FichierJournal::Abandonner() noexcept {
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    if (!cheminTemporaire_.empty())
        DeleteFileA(cheminTemporaire_.c_str());
    cheminTemporaire_.clear();
}

FichierJournal OuvrirAjout(const std::string& chemin) {
    VerifierChemin(chemin);
    FichierJournal journal;
    if (FichierExiste(chemin)) {
        Poignee fichier = Ouvrir(chemin, OPEN_EXISTING);
        // Behind the last whole record: a torn tail is overwritten by the first append.
        LARGE_INTEGER fin;
        fin.QuadPart = Taille(fichier.Get()) / static_cast<long long>(FaxRecu::Longueur) *
                       static_cast<long long>(FaxRecu::Longueur);
        if (!SetFilePointerEx(fichier.Get(), fin, nullptr, FILE_BEGIN))
            EchecSysteme();
        journal.handle_ = fichier.Lacher();
    } else {
        // CREATE_NEW, not CREATE_ALWAYS: a journal the search missed (a race with the fax
        // program, a folder that may not be listed) must fail here, never be emptied.
        journal.handle_ = Ouvrir(chemin, CREATE_NEW).Lacher();
    }
    journal.chemin_ = chemin;
    return journal;
}

FichierJournal ReecrireJournal(const std::string& chemin) {
    VerifierChemin(chemin);
    VerifierRemplacable(chemin);
    FichierJournal journal;
    journal.chemin_ = chemin;
    const std::string temporaire = CheminTemporaire(chemin);
    // A leftover of an earlier failed rewrite is ours to overwrite.
    journal.handle_ = Ouvrir(temporaire, CREATE_ALWAYS).Lacher();
    journal.cheminTemporaire_ = temporaire;
    return journal;
}

void EcrireFiche(FichierJournal& journal, const FaxRecu& fiche) {
    if (!journal.EstOuvert())
        throw EInOutError(ERROR_INVALID_HANDLE);
    DWORD ecrits = 0;
    if (!WriteFile(journal.handle_, fiche.octets.data(), FaxRecu::Longueur, &ecrits, nullptr))
        EchecSysteme();
    if (ecrits < FaxRecu::Longueur)
        throw EInOutError(CodeEcritureCourte);
}

void FermerJournal(FichierJournal& journal) {
    if (!journal.EstOuvert())
        throw EInOutError(ERROR_INVALID_HANDLE);
    if (journal.cheminTemporaire_.empty()) {
        if (!CloseHandle(std::exchange(journal.handle_, INVALID_HANDLE_VALUE)))
            EchecSysteme();
        return;
    }
    // The new content is on disk before it takes the journal's name, and the rename itself
    // is written through: a crash leaves either the old journal or the new one, whole.
    const HANDLE h = std::exchange(journal.handle_, INVALID_HANDLE_VALUE);
    bool reussi = FlushFileBuffers(h) != 0;
    DWORD code = reussi ? 0 : GetLastError();
    if (!CloseHandle(h) && reussi) {
        reussi = false;
        code = GetLastError();
    }
    if (reussi && !MoveFileExA(journal.cheminTemporaire_.c_str(), journal.chemin_.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        reussi = false;
        code = GetLastError();
    }
    if (!reussi) {
        journal.Abandonner(); // the journal keeps its old records
        throw EInOutError(code);
    }
    journal.cheminTemporaire_.clear();
}
