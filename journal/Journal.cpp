#include "journal/Journal.h"

#include "journal/Existence.h"
#include "journal/OuvertureJournal.h"

#include <algorithm>
#include <utility>

namespace {

long long Position(HANDLE h) {
    LARGE_INTEGER zero{}, position;
    if (!SetFilePointerEx(h, zero, &position, FILE_CURRENT))
        EchecSysteme();
    return position.QuadPart;
}

} // namespace

// Names for the temporary file of a rewrite, of the journal's own length so that the path
// stays within the limit: its last characters replaced by "$" and a counter ("Recu.$00",
// "Recu.$01"...; a name of one character gets "$", "~"...). Empty when the counter runs out.
std::string NomTemporaire(const std::string& nom, unsigned n) {
    static constexpr char chiffres[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::size_t k = std::min<std::size_t>(nom.size(), 3);
    std::string suffixe;
    if (k == 1) {
        static constexpr char seuls[] = "$~_#";
        if (n >= sizeof seuls - 1)
            return {};
        suffixe = seuls[n];
    } else {
        suffixe = "$";
        for (std::size_t i = 1; i < k; ++i) {
            suffixe.insert(1, 1, chiffres[n % 36]);
            n /= 36;
        }
        if (n != 0)
            return {};
    }
    return nom.substr(0, nom.size() - k) + suffixe;
}

namespace {

// The temporary file of a rewrite, in the journal's folder so that the final move is a
// rename on one volume. Created exclusively: a file that is already there, whoever made it,
// is passed over, never emptied nor later renamed over the journal.
Poignee CreerTemporaire(const std::string& journal, std::string& temporaire) {
    const std::size_t coupure = journal.find_last_of("\\/:") + 1; // 0 when there is no folder
    const std::string dossier = journal.substr(0, coupure);
    const std::string nom = journal.substr(coupure);
    if (nom.empty())
        throw EInOutError(ERROR_PATH_NOT_FOUND);
    for (unsigned n = 0;; ++n) {
        const std::string essai = NomTemporaire(nom, n);
        if (essai.empty())
            throw EInOutError(ERROR_FILE_EXISTS);
        if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, essai.c_str(), -1, nom.c_str(), -1) == CSTR_EQUAL)
            continue;
        temporaire = dossier + essai;
        try {
            return Ouvrir(temporaire, CREATE_NEW);
        } catch (const EInOutError&) {
            // Taken (a file or a folder of that name): try the next one. Any other failure
            // is the folder's, and the next name would fail the same way.
            if (GetFileAttributesA(temporaire.c_str()) == INVALID_FILE_ATTRIBUTES)
                throw;
        }
    }
}

// The fax program appends to its journal while Tramel runs: each record goes at the end as it
// is now, never at a place fixed earlier, so none of its records is written over. A length
// that is not whole is another writer mid-record: it is given a moment to finish; a tail
// that stays torn lists no fax and is written over.
void AllerALaFin(HANDLE h) {
    constexpr long long L = FaxRecu::Longueur;
    long long taille = Taille(h);
    for (DWORD attendu = 0; taille % L != 0 && attendu < AttenteFinIncomplete; attendu += PasAttente) {
        PauseEcrivain(PasAttente);
        taille = Taille(h);
    }
    LARGE_INTEGER fin;
    fin.QuadPart = taille / L * L;
    if (!SetFilePointerEx(h, fin, nullptr, FILE_BEGIN))
        EchecSysteme();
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

BOOL(WINAPI* EcritureFiche)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) = WriteFile;
BOOL(WINAPI* VidageJournal)(HANDLE) = FlushFileBuffers;
void(WINAPI* PauseEcrivain)(DWORD) = Sleep;

FichierJournal::FichierJournal(FichierJournal&& autre) noexcept
    : handle_(std::exchange(autre.handle_, INVALID_HANDLE_VALUE)), chemin_(std::move(autre.chemin_)),
      cheminTemporaire_(std::move(autre.cheminTemporaire_)), relecteur_(std::move(autre.relecteur_)),
      ecrits_(std::move(autre.ecrits_)), relus_(std::exchange(autre.relus_, 0)) {
    autre.chemin_.clear();
    autre.cheminTemporaire_.clear();
    autre.ecrits_.clear();
}

FichierJournal& FichierJournal::operator=(FichierJournal&& autre) noexcept {
    if (this != &autre) {
        Abandonner();
        handle_ = std::exchange(autre.handle_, INVALID_HANDLE_VALUE);
        chemin_ = std::move(autre.chemin_);
        cheminTemporaire_ = std::move(autre.cheminTemporaire_);
        relecteur_ = std::move(autre.relecteur_);
        ecrits_ = std::move(autre.ecrits_);
        relus_ = std::exchange(autre.relus_, 0);
        autre.chemin_.clear();
        autre.cheminTemporaire_.clear();
        autre.ecrits_.clear();
    }
    return *this;
}

FichierJournal::~FichierJournal() {
    Abandonner();
}

void FichierJournal::Abandonner() noexcept {
    relecteur_.Fermer();
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    if (!cheminTemporaire_.empty())
        DeleteFileA(cheminTemporaire_.c_str());
    cheminTemporaire_.clear();
}

FichierJournal OuvrirAjout(const std::string& chemin) {
    VerifierChemin(chemin);
    FichierJournal journal;
    // A journal that a power cut took away mid-replacement comes back before anything is added.
    if (!FichierExiste(chemin))
        RetablirJournal(chemin);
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
    std::string temporaire;
    Poignee fichier = CreerTemporaire(chemin, temporaire);
    journal.cheminTemporaire_ = temporaire;
    journal.handle_ = fichier.Lacher();
    return journal;
}

void EcrireFiche(FichierJournal& journal, const FaxRecu& fiche) {
    if (!journal.EstOuvert())
        throw EInOutError(ERROR_INVALID_HANDLE);
    if (journal.cheminTemporaire_.empty())
        AllerALaFin(journal.handle_);
    LARGE_INTEGER debut;
    debut.QuadPart = Position(journal.handle_);
    DWORD ecrits = 0;
    if (!EcritureFiche(journal.handle_, fiche.octets.data(), FaxRecu::Longueur, &ecrits, nullptr)) {
        const DWORD code = GetLastError();
        Recouper(journal.handle_, debut);
        throw EInOutError(code);
    }
    if (ecrits < FaxRecu::Longueur) {
        Recouper(journal.handle_, debut);
        throw EInOutError(CodeEcritureCourte);
    }
    if (!journal.cheminTemporaire_.empty())
        journal.ecrits_.append(reinterpret_cast<const char*>(fiche.octets.data()), FaxRecu::Longueur);
}

void ViderJournal(FichierJournal& journal) {
    if (!journal.EstOuvert())
        throw EInOutError(ERROR_INVALID_HANDLE);
    if (!VidageJournal(journal.handle_))
        EchecSysteme();
}

void FermerJournal(FichierJournal& journal) {
    Fermer(journal, true);
}

void RemplacerJournal(FichierJournal& journal) {
    if (journal.cheminTemporaire_.empty())
        throw EInOutError(ERROR_INVALID_FUNCTION);
    Fermer(journal, false);
}

void Fermer(FichierJournal& journal, bool vider) {
    if (!journal.EstOuvert())
        throw EInOutError(ERROR_INVALID_HANDLE);
    // The records are on disk before anything that relies on them: for an append, the
    // rewrite of the other journal; for a rewrite, the rename, itself written through, so
    // that a crash leaves either the old journal or the new one, whole. The handle that read
    // them back goes first: it would hold the temporary file against its rename.
    journal.relecteur_.Fermer();
    journal.ecrits_.clear();
    const HANDLE h = std::exchange(journal.handle_, INVALID_HANDLE_VALUE);
    bool reussi = !vider || VidageJournal(h) != 0;
    DWORD code = reussi ? 0 : GetLastError();
    if (!CloseHandle(h) && reussi) {
        reussi = false;
        code = GetLastError();
    }
    if (journal.cheminTemporaire_.empty()) {
        if (!reussi)
            throw EInOutError(code);
        return;
    }
    if (reussi && !MoveFileExA(journal.cheminTemporaire_.c_str(), journal.chemin_.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        reussi = false;
        code = GetLastError();
        // On FAT the old journal goes before the new one takes its name: when it has gone, the
        // whole temporary file is all there is of the journal. It takes the name now, or
        // stays for the next listing to put in place (RetablirJournal); it is never removed.
        if (GetFileAttributesA(journal.chemin_.c_str()) == INVALID_FILE_ATTRIBUTES &&
            GetLastError() == ERROR_FILE_NOT_FOUND) {
            if (!MoveFileExA(journal.cheminTemporaire_.c_str(), journal.chemin_.c_str(), MOVEFILE_WRITE_THROUGH))
                journal.cheminTemporaire_.clear();
            else
                reussi = true;
        }
    }
    if (!reussi) {
        journal.Abandonner(); // the journal keeps its old records
        throw EInOutError(code);
    }
    journal.cheminTemporaire_.clear();
}

IdentiteFichier FichierJournal::Identite() const {
    return EstOuvert() ? IdentiteDe(handle_) : IdentiteFichier{};
}
