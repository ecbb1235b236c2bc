// Times the load of the list against the bare read of the same journal, and reports the
// peak memory against the goal of twice the journal's size plus 30 MB.
//
// For each size, ascending (the process's peak then belongs to the largest run so far), a
// journal of plausible records is written to a temporary folder, then read in turns: (a)
// LireJournal with a receiver that only counts, (b) RemplirLignes and TrierLignes, the list
// ready to show. Each runs several times and the fastest run counts. "1st touch" is the time
// to write as many fresh bytes as the rows take, the floor of the load's cost over the read.

#include "faxlist/Chargement.h"
#include "faxlist/Chronologie.h"
#include "journal/Journal.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double Mo = 1024.0 * 1024.0;

class Fichier {
public:
    explicit Fichier(HANDLE h) : h_(h) {}
    Fichier(const Fichier&) = delete;
    Fichier& operator=(const Fichier&) = delete;
    ~Fichier() {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    HANDLE Get() const { return h_; }

private:
    HANDLE h_;
};

class Chrono {
public:
    Chrono() {
        QueryPerformanceFrequency(&frequence_);
        QueryPerformanceCounter(&debut_);
    }
    double Ms() const {
        LARGE_INTEGER fin;
        QueryPerformanceCounter(&fin);
        return 1000.0 * static_cast<double>(fin.QuadPart - debut_.QuadPart) / static_cast<double>(frequence_.QuadPart);
    }

private:
    LARGE_INTEGER frequence_, debut_;
};

struct Hasard {
    std::uint32_t etat;
    unsigned operator()(unsigned n) {
        etat = etat * 1664525u + 1013904223u;
        return (etat >> 8) % n;
    }
};

void PoserTexte(unsigned char* fiche, std::size_t offset, std::size_t largeur, const char* texte) {
    const std::size_t n = std::min(largeur, std::strlen(texte));
    std::memcpy(fiche + offset, texte, n);
    if (n < largeur)
        fiche[offset + n] = 0;
}

void PoserEntier(unsigned char* fiche, std::size_t offset, std::size_t largeur, std::uint32_t valeur) {
    for (std::size_t i = 0; i < largeur; ++i)
        fiche[offset + i] = static_cast<unsigned char>(valeur >> (8 * i));
}

// One record as the fax program writes them: dates over 1990-2025 in any order, as the
// journals of a merged floppy and fax folder look; 2 % of them no longer listed.
void FaireFiche(unsigned char* fiche, unsigned numero, Hasard& hasard) {
    static const char* const emetteurs[] = {"Dupont SA", "Martin & Fils", "Garage Petit", "Mairie de Vals",
                                            "Cabinet Roux", "+33 4 75 12 34 56", "Transports Girard"};
    for (std::size_t i = 0; i < FaxRecu::Longueur; ++i)
        fiche[i] = static_cast<unsigned char>(hasard(256));
    char texte[32];
    PoserTexte(fiche, 1, 21, emetteurs[hasard(std::size(emetteurs))]);
    const unsigned annee = (90 + hasard(36)) % 100;
    std::snprintf(texte, sizeof texte, "%02u/%02u/%02u", 1 + hasard(28), 1 + hasard(12), annee);
    PoserTexte(fiche, 89, 8, texte);
    std::snprintf(texte, sizeof texte, "%02u:%02u:%02u", hasard(24), hasard(60), hasard(60));
    PoserTexte(fiche, 99, 8, texte);
    std::snprintf(texte, sizeof texte, "F%07u.TIF", numero % 10000000);
    PoserTexte(fiche, 109, 12, texte);
    PoserEntier(fiche, 146, 2, 1 + hasard(12));
    std::snprintf(texte, sizeof texte, "00:%02u:%02u", hasard(10), hasard(60));
    PoserTexte(fiche, 148, 8, texte);
    PoserEntier(fiche, 158, 2, hasard(10) == 0 ? 1 + hasard(20) : 0);
    PoserEntier(fiche, 160, 2, hasard(2));
    PoserEntier(fiche, 162, 2, hasard(6));
    PoserEntier(fiche, 191, 2, hasard(50) == 0 ? 0 : 1);
    PoserEntier(fiche, 235, 4, 20000 + hasard(400000));
    PoserTexte(fiche, 252, 31, hasard(4) == 0 ? "A rappeler" : "");
}

void EcrireJournal(const std::string& chemin, unsigned nombre) {
    Fichier f(CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.Get() == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + chemin);
    Hasard hasard{nombre};
    std::vector<unsigned char> tampon(4096 * FaxRecu::Longueur);
    for (unsigned fait = 0; fait < nombre;) {
        const unsigned lot = std::min(nombre - fait, 4096u);
        for (unsigned i = 0; i < lot; ++i)
            FaireFiche(tampon.data() + i * FaxRecu::Longueur, fait + i, hasard);
        const DWORD octets = static_cast<DWORD>(lot * FaxRecu::Longueur);
        DWORD ecrits = 0;
        if (!WriteFile(f.Get(), tampon.data(), octets, &ecrits, nullptr) || ecrits != octets)
            throw std::runtime_error("cannot write " + chemin);
        fait += lot;
    }
}

// Fresh pages from the system, released on every way out.
class Pages {
public:
    explicit Pages(std::size_t octets) : p_(VirtualAlloc(nullptr, octets, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
        if (!p_)
            throw std::runtime_error("cannot allocate " + std::to_string(octets) + " bytes");
    }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    ~Pages() { VirtualFree(p_, 0, MEM_RELEASE); }
    void* Get() const { return p_; }

private:
    void* p_;
};

// The time to write as many fresh bytes as the rows take: the part of the load that only
// the machine's memory decides (a virtual machine may make each first touch of a page costly).
double PremierContact(std::size_t octets) {
    if (octets == 0)
        return 0;
    Chrono chrono;
    Pages pages(octets);
    std::memset(pages.Get(), 1, octets);
    return chrono.Ms();
}

struct Mesure {
    unsigned fiches = 0;
    std::size_t lignes = 0;
    double lecture = 1e300, chargement = 1e300, remplissage = 0, tri = 0; // the last two from the fastest load
    double contact = 1e300;
    double picTravail = 0, picPagination = 0;
};

Mesure Mesurer(const std::string& journal, unsigned nombre) {
    // More turns for the short runs, whose times a busy machine disturbs most.
    const int tours = nombre >= 1000000 ? 3 : nombre >= 100000 ? 7 : 21;
    Mesure m;
    m.fiches = nombre;
    for (int tour = 0; tour < tours; ++tour) {
        {
            std::size_t lues = 0;
            Chrono chrono;
            LireJournal(journal, [&lues](const FaxRecu&) { ++lues; });
            m.lecture = std::min(m.lecture, chrono.Ms());
            if (lues != nombre)
                throw std::runtime_error("read " + std::to_string(lues) + " records");
        }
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
        m.contact = std::min(m.contact, PremierContact(m.lignes * sizeof(LigneFax)));
    }
    PROCESS_MEMORY_COUNTERS memoire{};
    memoire.cb = sizeof memoire;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memoire, sizeof memoire)) {
        m.picTravail = static_cast<double>(memoire.PeakWorkingSetSize) / Mo;
        m.picPagination = static_cast<double>(memoire.PeakPagefileUsage) / Mo;
    }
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
        std::printf("%9s %9s %8s %10s %10s %9s %8s %9s %10s %9s %9s %8s\n", "records", "rows", "journal",
                    "read loop", "load+sort", "(load", "sort)", "overhead", "1st touch", "peak WS", "peak PF", "goal");
        std::printf("%9s %9s %8s %10s %10s %9s %8s %9s %10s %9s %9s %8s\n", "", "", "MB", "ms", "ms", "ms", "ms", "",
                    "ms", "MB", "MB", "MB");
        for (unsigned nombre : tailles) {
            EcrireJournal(journal, nombre);
            const Mesure m = Mesurer(journal, nombre);

            const double taille = nombre * static_cast<double>(FaxRecu::Longueur) / Mo;
            const double but = 2 * taille + 30;
            const double surcout = 100.0 * (m.chargement - m.lecture) / m.lecture;
            std::printf("%9u %9zu %8.1f %10.1f %10.1f %9.1f %8.1f %8.1f%% %10.1f %9.1f %9.1f %8.1f\n", nombre,
                        m.lignes, taille, m.lecture, m.chargement, m.remplissage, m.tri, surcout, m.contact,
                        m.picTravail, m.picPagination, but);
            if ((nombre >= 100000 && surcout >= 25.0) || m.picTravail >= but)
                atteints = false;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_liste: %s\n", e.what());
        return 2;
    }
    std::printf("Goals (overhead < 25 %% from 100,000 records, peak working set < goal): %s\n",
                atteints ? "met" : "MISSED");
    return atteints ? 0 : 1;
}
