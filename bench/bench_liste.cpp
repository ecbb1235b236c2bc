// Times the load of the list against the way the journal was read before and against two
// floors, and reports the peak memory against the goal of the journal's size plus 30 MB.
//
// For each size, ascending (the process's peak then belongs to the largest run so far), a
// journal of plausible records is written to a temporary folder, then read in turns:
// (a) the per-record loop the list was loaded with before (a size query, a position query
//     and one 283-byte read per record), kept here as the reference;
// (b) the first floor: the file read through one reused 1 MB buffer;
// (c) the second floor: the file read into a new block of its own size, whose first touch
//     of fresh memory is the part no load that keeps the records can avoid;
// (d) the load of the list: RemplirLignes and TrierLignes, the rows ready to show.
// Each runs several times and the fastest run counts.

#include "bench/Chrono.h"
#include "bench/JournalBanc.h"
#include "faxlist/Chargement.h"
#include "faxlist/Chronologie.h"
#include "journal/Journal.h"
#include "journal/Poignee.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using banc::EcrireJournal;

constexpr double Mo = 1024.0 * 1024.0;

std::runtime_error Echec(const std::string& quoi) {
    return std::runtime_error(quoi + " (error " + std::to_string(GetLastError()) + ")");
}

Poignee OuvrirJournal(const std::string& chemin) {
    Poignee f(CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.Get() == INVALID_HANDLE_VALUE)
        throw Echec("cannot open " + chemin);
    return f;
}

long long TailleFichier(HANDLE h) {
    LARGE_INTEGER taille;
    if (!GetFileSizeEx(h, &taille))
        throw Echec("cannot size");
    return taille.QuadPart;
}

// (a) The journal as it was read before: the length and the position asked before every
// record, then a new record read by a call of its own and handed to the receiver.
std::size_t BoucleParFiche(const std::string& chemin) {
    std::size_t lues = 0;
    const std::function<void(const FaxRecu&)> recevoir = [&lues](const FaxRecu&) { ++lues; };
    Poignee f = OuvrirJournal(chemin);
    BY_HANDLE_FILE_INFORMATION infos;
    if (!GetFileInformationByHandle(f.Get(), &infos))
        throw Echec("cannot query");
    for (;;) {
        LARGE_INTEGER zero{}, position;
        if (!SetFilePointerEx(f.Get(), zero, &position, FILE_CURRENT))
            throw Echec("cannot seek");
        if (position.QuadPart >= TailleFichier(f.Get()))
            break;
        FaxRecu fiche;
        DWORD lus = 0;
        if (!ReadFile(f.Get(), fiche.octets.data(), FaxRecu::Longueur, &lus, nullptr) || lus < FaxRecu::Longueur)
            throw Echec("short read");
        recevoir(fiche);
    }
    return lues;
}

// (b) Every byte through one reused buffer of 1 MB.
std::size_t LectureTampon(const std::string& chemin) {
    Poignee f = OuvrirJournal(chemin);
    std::vector<unsigned char> tampon(std::size_t{1} << 20);
    std::size_t total = 0;
    for (;;) {
        DWORD lus = 0;
        if (!ReadFile(f.Get(), tampon.data(), static_cast<DWORD>(tampon.size()), &lus, nullptr))
            throw Echec("cannot read");
        if (lus == 0)
            break;
        total += lus;
    }
    return total / FaxRecu::Longueur;
}

// (c) Every byte into a new block of the file's size, released at the end like a list's rows.
std::size_t LectureBloc(const std::string& chemin) {
    Poignee f = OuvrirJournal(chemin);
    const std::size_t taille = static_cast<std::size_t>(TailleFichier(f.Get()));
    const std::unique_ptr<unsigned char[]> bloc(new unsigned char[taille]);
    std::size_t total = 0;
    while (total < taille) {
        DWORD lus = 0;
        const DWORD demande = static_cast<DWORD>(std::min<std::size_t>(taille - total, std::size_t{1} << 30));
        if (!ReadFile(f.Get(), bloc.get() + total, demande, &lus, nullptr))
            throw Echec("cannot read");
        if (lus == 0)
            break;
        total += lus;
    }
    // One byte per page, so that the block cannot be thought unused.
    unsigned somme = 0;
    for (std::size_t i = 0; i < total; i += 4096)
        somme += bloc[i];
    volatile unsigned garde = somme;
    (void)garde;
    return total / FaxRecu::Longueur;
}

struct Mesure {
    std::size_t lignes = 0;
    double boucle = 1e300, tampon = 1e300, bloc = 1e300, chargement = 1e300;
    double remplissage = 0, tri = 0; // parts of the fastest load
    double picTravail = 0;
};

template <class F> double Chronometrer(F&& action, std::size_t attendues, const char* quoi) {
    Chrono chrono;
    const std::size_t lues = action();
    const double ms = chrono.Ms();
    if (lues != attendues)
        throw std::runtime_error(std::string(quoi) + " read " + std::to_string(lues) + " records");
    return ms;
}

Mesure Mesurer(const std::string& journal, unsigned nombre) {
    // More turns for the short runs, whose times a busy machine disturbs most; the turns
    // interleave the four reads so that a busy spell hits them alike.
    const int tours = nombre >= 1000000 ? 3 : nombre >= 100000 ? 7 : 21;
    Mesure m;
    for (int tour = 0; tour < tours; ++tour) {
        m.boucle = std::min(m.boucle, Chronometrer([&] { return BoucleParFiche(journal); }, nombre, "loop"));
        m.tampon = std::min(m.tampon, Chronometrer([&] { return LectureTampon(journal); }, nombre, "buffer"));
        m.bloc = std::min(m.bloc, Chronometrer([&] { return LectureBloc(journal); }, nombre, "block"));
        {
            std::vector<LigneFax> lignes;
            Chrono chrono;
            RemplirLignes(lignes, journal);
            const double rempli = chrono.Ms();
            TrierLignes(lignes);
            const double total = chrono.Ms();
            if (total < m.chargement) {
                m.chargement = total;
                m.remplissage = rempli;
                m.tri = total - rempli;
            }
            m.lignes = lignes.size();
            for (std::size_t i = 1; i < lignes.size(); ++i)
                if (CleDateHeure(lignes[i - 1]) < CleDateHeure(lignes[i]))
                    throw std::runtime_error("list not sorted");
        }
    }
    PROCESS_MEMORY_COUNTERS memoire{};
    memoire.cb = sizeof memoire;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memoire, sizeof memoire))
        m.picTravail = static_cast<double>(memoire.PeakWorkingSetSize) / Mo;
    return m;
}
// A private folder under %TEMP% and the journal written in it, both removed on every way out.
class DossierBanc {
public:
    DossierBanc() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        chemin_ = std::string(temp) + "tramel_bench_" + std::to_string(GetCurrentProcessId());
        if (!CreateDirectoryA(chemin_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + chemin_);
        chemin_ += "\\";
    }
    DossierBanc(const DossierBanc&) = delete;
    DossierBanc& operator=(const DossierBanc&) = delete;
    ~DossierBanc() {
        DeleteFileA(Journal().c_str());
        RemoveDirectoryA(chemin_.c_str());
    }
    std::string Journal() const { return chemin_ + "Recu.jrn"; }

private:
    std::string chemin_;
};

} // namespace

int main() {
    const unsigned tailles[] = {1000, 100000, 1000000};
    bool atteints = true;
    try {
        const DossierBanc dossier;
        const std::string journal = dossier.Journal();
        std::printf("%9s %9s %8s %10s %9s %9s %10s %9s %8s %7s %7s %9s %8s\n", "records", "rows", "journal",
                    "per-record", "1 MB buf", "new blk", "load+sort", "(rows", "sort)", "/blk", "/loop", "peak WS",
                    "goal");
        std::printf("%9s %9s %8s %10s %9s %9s %10s %9s %8s %7s %7s %9s %8s\n", "", "", "MB", "ms", "ms", "ms", "ms",
                    "ms", "ms", "", "", "MB", "MB");
        for (unsigned nombre : tailles) {
            EcrireJournal(journal, nombre);
            const Mesure m = Mesurer(journal, nombre);

            const double taille = nombre * static_cast<double>(FaxRecu::Longueur) / Mo;
            const double but = taille + 30;
            const double surBloc = m.chargement / m.bloc;
            const double surBoucle = m.chargement / m.boucle;
            std::printf("%9u %9zu %8.1f %10.1f %9.1f %9.1f %10.1f %9.1f %8.1f %7.2f %7.3f %9.1f %8.1f\n", nombre,
                        m.lignes, taille, m.boucle, m.tampon, m.bloc, m.chargement, m.remplissage, m.tri, surBloc,
                        surBoucle, m.picTravail, but);
            if ((nombre >= 100000 && (surBloc > 1.5 || surBoucle >= 0.2)) || m.picTravail >= but)
                atteints = false;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_liste: %s\n", e.what());
        return 2;
    }
    std::printf("Goals (from 100,000 records load+sort <= 1.5 x new blk and < 0.2 x per-record; peak WS < goal): %s\n",
                atteints ? "met" : "MISSED");
    return atteints ? 0 : 1;
}
