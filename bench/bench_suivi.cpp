// The list following a journal of a million records through the real window: how long one and
// a thousand records appended by another writer take to be shown, and the peak memory of the
// list, listed and then appended to, over the idle window, against the journal's size plus 30 MB.
//
// The journal and the fax folder are made in a temporary folder named as the fax program's
// folder; the window is created as Tramel creates it, Export is clicked, and the messages are
// handled as the program's loop does. An append is timed from the write to the new rows
// painted, with the window's own watch (its timer and the folder's notification) in between.

#include "app/window/UE_Tramel.h"
#include "bench/Chrono.h"
#include "bench/JournalBanc.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double Mo = 1024.0 * 1024.0;
constexpr unsigned Fiches = 1000000;
constexpr double ButAffichageMs = 2000;
constexpr int Tours = 3;

double PicTravail() {
    PROCESS_MEMORY_COUNTERS memoire{};
    memoire.cb = sizeof memoire;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &memoire, sizeof memoire))
        throw std::runtime_error("no memory counters");
    return static_cast<double>(memoire.PeakWorkingSetSize) / Mo;
}

// Handles the messages until the state holds; false after the deadline.
bool Pomper(const std::function<bool()>& etat, DWORD limiteMs) {
    const DWORD debut = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (etat())
            return true;
        if (GetTickCount() - debut > limiteMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

int Lignes(HWND liste) {
    return static_cast<int>(SendMessageA(liste, LVM_GETITEMCOUNT, 0, 0));
}

// New faxes, as the fax program records them today: each newer than every listed one.
std::vector<unsigned char> NouvellesFiches(unsigned premier, unsigned nombre) {
    std::vector<unsigned char> octets(nombre * FaxRecu::Longueur);
    banc::Hasard hasard{premier};
    for (unsigned i = 0; i < nombre; ++i) {
        unsigned char* fiche = octets.data() + i * FaxRecu::Longueur;
        banc::FaireFiche(fiche, premier + i, hasard);
        char texte[16];
        std::snprintf(texte, sizeof texte, "%02u/01/26", 1 + (premier + i) / 1440 % 28);
        banc::PoserTexte(fiche, 89, 8, texte);
        std::snprintf(texte, sizeof texte, "%02u:%02u:00", (premier + i) / 60 % 24, (premier + i) % 60);
        banc::PoserTexte(fiche, 99, 8, texte);
        banc::PoserEntier(fiche, 191, 2, 1);
    }
    return octets;
}

void Ajouter(const std::string& journal, const std::vector<unsigned char>& octets) {
    Poignee f(CreateFileA(journal.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD ecrits = 0;
    if (!f.Valide() || !WriteFile(f.Get(), octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr) ||
        ecrits != octets.size())
        throw std::runtime_error("cannot append to " + journal);
}

// The fax program's folder under %TEMP%: its journal and its faxes' folder, removed at the end.
class DossierFaxBanc {
public:
    DossierFaxBanc() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        chemin_ = std::string(temp) + "tramel_suivi_" + std::to_string(GetCurrentProcessId()) + "\\";
        if (!CreateDirectoryA(chemin_.c_str(), nullptr) || !CreateDirectoryA(Recus().c_str(), nullptr))
            throw std::runtime_error("cannot create " + chemin_);
    }
    DossierFaxBanc(const DossierFaxBanc&) = delete;
    DossierFaxBanc& operator=(const DossierFaxBanc&) = delete;
    ~DossierFaxBanc() {
        for (const std::string& f : fichiers_)
            DeleteFileA(f.c_str());
        DeleteFileA(Journal().c_str());
        RemoveDirectoryA(Recus().c_str());
        RemoveDirectoryA(chemin_.c_str());
    }
    const std::string& Chemin() const { return chemin_; }
    std::string Journal() const { return chemin_ + "Recu.jrn"; }
    std::string Recus() const { return chemin_ + "Recus\\"; }
    // The image files of these records, so that their sizes are looked up as in an office.
    void Images(const std::vector<unsigned char>& octets) {
        for (std::size_t i = 0; i < octets.size(); i += FaxRecu::Longueur) {
            FaxRecu fiche;
            std::copy_n(octets.begin() + static_cast<std::ptrdiff_t>(i), FaxRecu::Longueur, fiche.octets.begin());
            const std::string f = Recus() + fiche.Fichier();
            Poignee h(CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD ecrits = 0;
            WriteFile(h.Get(), "II*", 3, &ecrits, nullptr);
            fichiers_.push_back(f);
        }
    }

private:
    std::string chemin_;
    std::vector<std::string> fichiers_;
};

} // namespace

int main() {
    bool atteints = true;
    try {
        DossierFaxBanc dossier;
        banc::EcrireJournal(dossier.Journal(), Fiches);
        WritePrivateProfileStringA("telviopro", "Path", dossier.Chemin().c_str(), "win.ini");
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tramel"); // a first start: the window's own place

        T_EcrPrin::EnregistrerClasses(GetModuleHandleA(nullptr));
        T_EcrPrin fenetre;
        fenetre.Creer();
        fenetre.Afficher(SW_SHOWNORMAL);
        const HWND liste = fenetre.Liste();
        Pomper([] { return false; }, 1000);
        const double repos = PicTravail();

        fenetre.BtnExportClick();
        if (!Pomper([&] { return Lignes(liste) > 0; }, 60000))
            throw std::runtime_error("the journal was not listed");
        Pomper([] { return false; }, 1000);
        const int listees = Lignes(liste);
        const double picListe = PicTravail();

        std::printf("Live list through the real window, %d rows listed from a journal of %u records\n", listees,
                    Fiches);
        std::printf("%-28s %10s %10s %8s\n", "appended at once", "shown ms", "goal ms", "ratio");
        unsigned suivante = 0;
        for (const unsigned nombre : {1u, 1000u}) {
            double pire = 0;
            for (int tour = 0; tour < Tours; ++tour) {
                const std::vector<unsigned char> octets = NouvellesFiches(suivante, nombre);
                suivante += nombre;
                dossier.Images(octets);
                Pomper([] { return false; }, 700); // a tick apart, whatever the timer's phase
                const int avant = Lignes(liste);
                Chrono chrono;
                Ajouter(dossier.Journal(), octets);
                if (!Pomper([&] { return Lignes(liste) == avant + static_cast<int>(nombre); }, 60000))
                    throw std::runtime_error("the appended records were not listed");
                UpdateWindow(liste);
                pire = std::max(pire, chrono.Ms());
            }
            std::printf("%-28s %10.0f %10.0f %8.2f\n", (std::to_string(nombre) + (nombre == 1 ? " record" : " records"))
                        .c_str(), pire, ButAffichageMs, pire / ButAffichageMs);
            atteints = atteints && pire <= ButAffichageMs;
        }
        Pomper([] { return false; }, 1000);
        const double picAjouts = PicTravail();

        const double journal = Fiches * static_cast<double>(FaxRecu::Longueur) / Mo;
        const double but = journal + 30;
        std::printf("%-28s %10s %10s %8s\n", "peak over the idle window", "MB", "goal MB", "ratio");
        std::printf("%-28s %10.1f %10.1f %8.2f\n", "listed", picListe - repos, but, (picListe - repos) / but);
        std::printf("%-28s %10.1f %10.1f %8.2f\n", "listed, then appended to", picAjouts - repos, but,
                    (picAjouts - repos) / but);
        std::printf("(idle window %.1f MB, journal %.1f MB)\n", repos, journal);
        atteints = atteints && picAjouts - repos <= but;
        DestroyWindow(fenetre.Handle());
        Pomper([] { return false; }, 200);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_suivi: %s\n", e.what());
        return 2;
    }
    std::printf("Goals (each append shown within 2 s, peak within the journal plus 30 MB): %s\n",
                atteints ? "met" : "MISSED");
    return atteints ? 0 : 1;
}
