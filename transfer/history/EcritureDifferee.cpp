#include "transfer/history/EcritureDifferee.h"

#include "journal/Poignee.h"
#include "journal/SansBoiteSysteme.h"

#include <deque>
#include <vector>
#include <utility>

BOOL(WINAPI* EcritureLot)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) = WriteFile;

namespace {

// Shared with the writing thread. Never destroyed: that thread may still be waiting on a
// disk when the program ends.
struct File {
    File() {
        InitializeCriticalSection(&verrou);
        travail = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        fait = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }
    CRITICAL_SECTION verrou;
    HANDLE travail; // a batch waits (auto-reset)
    HANDLE fait;    // a batch was done (reset by whoever waits)
    std::deque<LotTexte> lots;
    std::string enCours; // what the batch being written stands for
    unsigned long long deposes = 0, finis = 0;
    std::vector<EchecLot> echecs;
    bool ecrivain = false; // the thread runs
};

File& file = *new File;

class Verrou {
public:
    Verrou() { EnterCriticalSection(&file.verrou); }
    ~Verrou() { LeaveCriticalSection(&file.verrou); }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
};

// Windows' message for a system error code, in Windows-1252, without its line end.
std::string MessageSysteme(DWORD code) {
    char texte[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, texte, sizeof texte,
                   nullptr);
    std::string s = texte;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
        s.pop_back();
    return s.empty() ? "erreur Windows " + std::to_string(code) : s;
}

// Creates the folder of the file when missing (one level: the application-data folder exists).
void CreerDossier(const std::string& chemin) {
    const std::size_t coupure = chemin.find_last_of('\\');
    if (coupure != std::string::npos)
        CreateDirectoryA(chemin.substr(0, coupure).c_str(), nullptr);
}

// Whether the file already holds the line, read in blocks from its start; fin receives whether
// it ends with a line end.
bool ContientLigne(HANDLE fichier, const std::string& ligne, bool& fin) {
    std::string fenetre; // the end of what was read: a line may straddle two blocks
    std::vector<char> bloc(64 * 1024);
    bool trouve = false;
    fin = true;
    for (;;) {
        DWORD lus = 0;
        if (!ReadFile(fichier, bloc.data(), static_cast<DWORD>(bloc.size()), &lus, nullptr) || lus == 0)
            break;
        fenetre.append(bloc.data(), lus);
        fin = fenetre.back() == '\n';
        if (!trouve && fenetre.find(ligne) != std::string::npos)
            trouve = true;
        if (fenetre.size() > ligne.size())
            fenetre.erase(0, fenetre.size() - ligne.size());
    }
    return trouve;
}

// The header goes first in a new file. A file begun with other columns (by an earlier version)
// is continued: our header comes once, as a line of its own, before our first lines.
std::string AEcrire(HANDLE fichier, const LotTexte& lot) {
    LARGE_INTEGER taille{};
    if (!GetFileSizeEx(fichier, &taille) || taille.QuadPart == 0 || lot.entete.empty())
        return lot.entete + lot.texte;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string ligne = lot.entete.rfind(bom, 0) == 0 ? lot.entete.substr(bom.size()) : lot.entete;
    bool fin = true;
    if (ContientLigne(fichier, ligne, fin))
        return lot.texte;
    return (fin ? "" : "\r\n") + ligne + lot.texte;
}

DWORD Ecrire(const LotTexte& lot) {
    SansBoiteSysteme sansBoite;
    CreerDossier(lot.chemin);
    const Poignee fichier(CreateFileA(lot.chemin.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
    if (!fichier.Valide())
        return GetLastError();
    const std::string texte = AEcrire(fichier.Get(), lot);
    DWORD ecrits = 0;
    if (!EcritureLot(fichier.Get(), texte.data(), static_cast<DWORD>(texte.size()), &ecrits, nullptr))
        return GetLastError();
    if (ecrits != texte.size())
        return ERROR_HANDLE_DISK_FULL;
    // On the disk before it counts as written, so that a power cut keeps what was done.
    if (!FlushFileBuffers(fichier.Get()))
        return GetLastError();
    return 0;
}

void Finir(const LotTexte& lot, DWORD code) {
    const Verrou verrou;
    ++file.finis;
    file.enCours.clear();
    if (code != 0) {
        try {
            file.echecs.push_back({lot.quoi, MessageSysteme(code)});
        } catch (...) {
            // Out of memory: the count of batches done stays right, which matters more.
        }
    }
    SetEvent(file.fait);
}

void EcrireUn(const LotTexte& lot) {
    DWORD code = ERROR_OUTOFMEMORY;
    try {
        code = Ecrire(lot);
    } catch (...) {
    }
    Finir(lot, code);
}

DWORD WINAPI Ecrivain(LPVOID) {
    for (;;) {
        WaitForSingleObject(file.travail, INFINITE);
        for (;;) {
            LotTexte lot;
            {
                const Verrou verrou;
                if (file.lots.empty())
                    break;
                lot = std::move(file.lots.front());
                file.lots.pop_front();
                file.enCours = lot.quoi;
            }
            EcrireUn(lot);
        }
    }
}

} // namespace

unsigned long long DeposerLot(LotTexte lot) {
    unsigned long long numero;
    {
        const Verrou verrou;
        if (!file.ecrivain) {
            const HANDLE fil = CreateThread(nullptr, 0, Ecrivain, nullptr, 0, nullptr);
            if (fil) {
                CloseHandle(fil);
                file.ecrivain = true;
            }
        }
        numero = ++file.deposes;
        if (file.ecrivain) {
            file.lots.push_back(std::move(lot));
            SetEvent(file.travail);
            return numero;
        }
    }
    EcrireUn(lot); // no thread to be had: written here rather than not at all
    return numero;
}

bool AttendreLot(unsigned long long numero, DWORD delai) {
    const DWORD debut = GetTickCount();
    for (;;) {
        {
            const Verrou verrou;
            if (file.finis >= numero)
                return true;
            ResetEvent(file.fait); // under the lock: a batch done from here on sets it again
        }
        const DWORD ecoule = GetTickCount() - debut;
        if (ecoule >= delai)
            return false;
        WaitForSingleObject(file.fait, delai - ecoule);
    }
}

std::vector<std::string> LotsEnAttente(DWORD delai) {
    unsigned long long dernier;
    {
        const Verrou verrou;
        dernier = file.deposes;
    }
    AttendreLot(dernier, delai);
    const Verrou verrou;
    std::vector<std::string> attente;
    if (file.finis < file.deposes) {
        // The batch being written, if any, then those queued behind it.
        if (file.finis + file.lots.size() < file.deposes)
            attente.push_back(file.enCours);
        for (const LotTexte& lot : file.lots)
            attente.push_back(lot.quoi);
    }
    return attente;
}

std::vector<EchecLot> EchecsLots() {
    const Verrou verrou;
    return std::exchange(file.echecs, {});
}
