#include "tests/lent/Reactivite.h"

#include "app/resource.h"
#include "app/system/Fil.h"
#include "tests/support/Fichiers.h"
#include "tests/support/Programme.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace {

using Horloge = std::chrono::steady_clock;

double MsDepuis(Horloge::time_point debut) {
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

// Every read of the floppy takes its second and a half, and the move of one fax makes about two
// hundred of them (about five minutes), a loaded machine more. A step that has not ended within
// this has hung.
constexpr auto DelaiEtape = std::chrono::minutes(15);
constexpr UINT DelaiMessageMs = 15 * 60 * 1000;
constexpr double IntervalleSondeMs = 50;

struct FaxPose {
    const char* emetteur;
    const char* date;
    const char* fichier;
    bool surDisquette;
};

// One fax on the floppy, none in the fax program's folder: moved, then copied back. Each read of
// the floppy costs its second and a half and a fax carried makes about two hundred of them (each
// name looked up, each handle asked its identity), so one fax each way is minutes already.
constexpr FaxPose Poses[] = {
    {"Transports Girard", "03/02/98", "FAX00011.DAT", true},
};
constexpr int NombreFax = sizeof Poses / sizeof Poses[0];
constexpr int NombreSurDisquette = 1;

std::string Image(const FaxPose& fax) {
    return std::string("II*\0", 4) + "image de " + fax.fichier + std::string(2000, static_cast<char>(fax.date[0]));
}

std::string Recus(const DossiersLents& d) {
    return d.fax + "Recus\\";
}

unsigned long long Taille(const std::string& chemin) {
    WIN32_FILE_ATTRIBUTE_DATA donnees;
    if (!GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &donnees))
        return ~0ull;
    return (static_cast<unsigned long long>(donnees.nFileSizeHigh) << 32) | donnees.nFileSizeLow;
}

// Asks the window every 50 ms whether it answers and keeps, for the phase under way, the
// longest wait. A wait is counted in the phase it began in.
class Sonde {
public:
    explicit Sonde(HWND fenetre) : fenetre_(fenetre), fil_([this] { Tourner(); }) {}
    ~Sonde() {
        fin_ = true;
        fil_.join();
    }
    Sonde(const Sonde&) = delete;
    Sonde& operator=(const Sonde&) = delete;

    void Entrer(Phase phase) {
        Sortir();
        const std::lock_guard<Verrou> garde(verrou_);
        const int i = static_cast<int>(phase);
        debuts_[static_cast<std::size_t>(i)] = Horloge::now();
        phase_ = i;
    }
    void Sortir() {
        const std::lock_guard<Verrou> garde(verrou_);
        const int i = phase_.exchange(-1);
        if (i >= 0)
            phases_[static_cast<std::size_t>(i)].dureeMs = MsDepuis(debuts_[static_cast<std::size_t>(i)]);
    }
    std::array<ReponsesPhase, 3> Resultats() {
        const std::lock_guard<Verrou> garde(verrou_);
        return phases_;
    }

private:
    void Tourner() {
        while (!fin_) {
            const int phase = phase_;
            const auto debut = Horloge::now();
            DWORD_PTR resultat = 0;
            const bool repondu =
                SendMessageTimeoutA(fenetre_, WM_NULL, 0, 0, SMTO_NORMAL, DelaiMessageMs, &resultat) != 0;
            const double ms = MsDepuis(debut);
            if (phase >= 0) {
                const std::lock_guard<Verrou> garde(verrou_);
                ReponsesPhase& p = phases_[static_cast<std::size_t>(phase)];
                p.sondes += repondu ? 1 : 0;
                if (ms > p.pireMs) {
                    p.pireMs = ms;
                    p.pireAMs = std::chrono::duration<double, std::milli>(
                                    debut - debuts_[static_cast<std::size_t>(phase)])
                                    .count();
                }
            }
            if (!repondu && !IsWindow(fenetre_))
                return;
            if (ms < IntervalleSondeMs)
                Sleep(static_cast<DWORD>(IntervalleSondeMs - ms));
        }
    }

    HWND fenetre_;
    std::atomic<bool> fin_{false};
    std::atomic<int> phase_{-1};
    Verrou verrou_;
    std::array<ReponsesPhase, 3> phases_{};
    std::array<Horloge::time_point, 3> debuts_{};
    Fil fil_; // last: it starts once the rest is made
};

struct Recherche {
    DWORD processus;
    const char* classe;
    std::vector<HWND> fenetres;
};

BOOL CALLBACK Retenir(HWND h, LPARAM p) {
    auto& recherche = *reinterpret_cast<Recherche*>(p);
    DWORD processus = 0;
    GetWindowThreadProcessId(h, &processus);
    char classe[64] = "";
    GetClassNameA(h, classe, sizeof classe);
    if (processus == recherche.processus && IsWindowVisible(h) && lstrcmpA(classe, recherche.classe) == 0)
        recherche.fenetres.push_back(h);
    return TRUE;
}

std::vector<HWND> Fenetres(const Programme& programme, const char* classe) {
    Recherche recherche{programme.Id(), classe, {}};
    EnumWindows(&Retenir, reinterpret_cast<LPARAM>(&recherche));
    return recherche.fenetres;
}

DWORD_PTR Envoyer(HWND h, UINT message, WPARAM w = 0, LPARAM l = 0) {
    DWORD_PTR resultat = 0;
    SendMessageTimeoutA(h, message, w, l, SMTO_NORMAL, DelaiMessageMs, &resultat);
    return resultat;
}

// The program under test, its window's controls, and the boxes it opened on the way.
class Conduite {
public:
    Conduite(const Programme& programme, HWND fenetre, Mesures& mesures)
        : programme_(programme), fenetre_(fenetre), panel_(GetDlgItem(fenetre, IDC_PANEL1)),
          liste_(GetDlgItem(fenetre, IDC_LISTE)), mesures_(mesures) {}

    HWND Bouton(int id) const { return GetDlgItem(panel_, id); }
    int Lignes() const { return static_cast<int>(Envoyer(liste_, LVM_GETITEMCOUNT)); }

    // A press as a button takes it, posted: the driver goes on watching while it is handled.
    void Presser(int id) const { PostMessageA(Bouton(id), BM_CLICK, 0, 0); }

    // Waits for the state, answering the boxes met on the way; false, with why, if it never came.
    bool Attendre(const std::string& etat, const std::function<bool()>& condition) {
        const bool venu = ::Attendre(
            [&] {
                if (programme_.Fini())
                    return true;
                RepondreBoites();
                return condition();
            },
            DelaiEtape);
        if (programme_.Fini())
            mesures_.echec = "the program ended while waiting for " + etat;
        else if (!venu)
            mesures_.echec = etat + " never came";
        return mesures_.echec.empty();
    }

    // Every row chosen, as a click on each would: one item written into the program, since the
    // list takes a pointer into its own memory.
    void ToutChoisir() const {
        void* distant =
            VirtualAllocEx(programme_.Processus(), nullptr, sizeof(LVITEMA), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!distant)
            throw std::runtime_error("cannot reach the program's memory");
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        SIZE_T ecrits = 0;
        if (WriteProcessMemory(programme_.Processus(), distant, &item, sizeof item, &ecrits))
            Envoyer(liste_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(distant));
        VirtualFreeEx(programme_.Processus(), distant, 0, MEM_RELEASE);
    }

    // The band takes input again: no transfer under way, no box open.
    bool BandeLibre() const {
        return IsWindowEnabled(Bouton(IDC_BTNSTARTFAX)) && !IsWindowVisible(Bouton(IDC_BTNARRETER)) &&
               Fenetres(programme_, "#32770").empty();
    }

private:
    // As the user reads it, then its first push button pressed.
    void RepondreBoites() {
        for (HWND boite : Fenetres(programme_, "#32770")) {
            if (std::find(vues_.begin(), vues_.end(), boite) == vues_.end()) {
                vues_.push_back(boite);
                std::string texte;
                for (HWND h = GetWindow(boite, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
                    char classe[64] = "", ligne[512] = "";
                    GetClassNameA(h, classe, sizeof classe);
                    if (lstrcmpiA(classe, "Static") == 0 && GetWindowTextA(h, ligne, sizeof ligne) > 0)
                        texte += (texte.empty() ? "" : " | ") + std::string(ligne);
                }
                std::replace(texte.begin(), texte.end(), '\n', ' ');
                mesures_.evenements.push_back("box: " + texte);
            }
            HWND bouton = nullptr;
            for (HWND h = GetWindow(boite, GW_CHILD); h && !bouton; h = GetWindow(h, GW_HWNDNEXT)) {
                char classe[64] = "";
                GetClassNameA(h, classe, sizeof classe);
                const LONG style = GetWindowLongA(h, GWL_STYLE);
                if (lstrcmpiA(classe, "Button") == 0 && IsWindowVisible(h) && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON)
                    bouton = h;
            }
            if (bouton)
                PostMessageA(bouton, BM_CLICK, 0, 0);
            else
                PostMessageA(boite, WM_COMMAND, IDOK, 0);
        }
    }

    const Programme& programme_;
    HWND fenetre_;
    HWND panel_;
    HWND liste_;
    Mesures& mesures_;
    std::vector<HWND> vues_;
};

// Every fax of the floppy moved: its journal emptied, its files gone, each in the fax
// program's folder and listed by its journal.
bool DeplacementFait(const DossiersLents& d) {
    if (Taille(d.disquette + "Recu.jrn") != 0 || Taille(d.fax + "Recu.jrn") != NombreFax * FaxRecu::Longueur)
        return false;
    return std::all_of(std::begin(Poses), std::end(Poses), [&](const FaxPose& fax) {
        return !fax.surDisquette || (!Existe(d.disquette + fax.fichier) && Existe(Recus(d) + fax.fichier));
    });
}

// Every fax copied to the floppy: each listed by its journal, beside it.
bool CopieFaite(const DossiersLents& d) {
    return Taille(d.disquette + "Recu.jrn") == NombreFax * FaxRecu::Longueur &&
           std::all_of(std::begin(Poses), std::end(Poses),
                       [&](const FaxPose& fax) { return Taille(d.disquette + fax.fichier) == Image(fax).size(); });
}

// The listing, the move and the copy, each step once the one before has shown its end.
void Parcourir(Conduite& conduite, Sonde& sonde, const DossiersLents& dossiers, Mesures& mesures) {
    sonde.Entrer(Phase::Liste);
    const auto presse = Horloge::now();
    conduite.Presser(IDC_BTNIMPORT);
    if (!conduite.Attendre("the floppy's rows after Importer",
                           [&] { return conduite.Lignes() == NombreSurDisquette; }))
        return;
    mesures.lignesMs = MsDepuis(presse);

    sonde.Entrer(Phase::Deplacement);
    conduite.ToutChoisir();
    if (!conduite.Attendre("the send button enabled for the floppy's rows",
                           [&] { return IsWindowEnabled(conduite.Bouton(IDC_BTNENVOYER)) != FALSE; }))
        return;
    conduite.Presser(IDC_BTNENVOYER);
    if (!conduite.Attendre("the move's end (faxes in the fax program's folder, the band free)", [&] {
            return DeplacementFait(dossiers) && conduite.BandeLibre() && conduite.Lignes() == 0;
        }))
        return;

    sonde.Entrer(Phase::Copie);
    conduite.Presser(IDC_BTNEXPORT);
    if (!conduite.Attendre("the fax program's rows after Exporter", [&] { return conduite.Lignes() == NombreFax; }))
        return;
    conduite.ToutChoisir();
    if (!conduite.Attendre("the send button enabled for every row",
                           [&] { return IsWindowEnabled(conduite.Bouton(IDC_BTNENVOYER)) != FALSE; }))
        return;
    conduite.Presser(IDC_BTNENVOYER);
    if (!conduite.Attendre("the copy's end (faxes on the floppy, the band free)",
                           [&] { return CopieFaite(dossiers) && conduite.BandeLibre(); }))
        return;
    sonde.Sortir();
}

} // namespace

const char* NomPhase(Phase phase) {
    switch (phase) {
    case Phase::Liste:
        return "listing";
    case Phase::Deplacement:
        return "move";
    case Phase::Copie:
        return "copy";
    }
    return "?";
}

void PoserDisquetteLente(const DossiersLents& d) {
    ViderDossier(d.fax);
    ViderDossier(d.disquette);
    CreateDirectoryA(Recus(d).c_str(), nullptr);
    std::vector<FaxRecu> fax, disquette;
    unsigned graine = 0;
    for (const FaxPose& pose : Poses) {
        EcrireOctets((pose.surDisquette ? d.disquette : Recus(d)) + pose.fichier, Image(pose));
        (pose.surDisquette ? disquette : fax)
            .push_back(FaireFiche({.emetteur = pose.emetteur, .date = pose.date, .fichier = pose.fichier}, ++graine));
    }
    EcrireOctets(d.fax + "Recu.jrn", OctetsJournal(fax));
    EcrireOctets(d.disquette + "Recu.jrn", OctetsJournal(disquette));
    WritePrivateProfileStringA("telviopro", "Path", d.fax.c_str(), "win.ini");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tramel");
}

Mesures MesurerReactivite(const std::string& chemin, const DossiersLents& dossiers) {
    Mesures mesures;
    const Programme programme(chemin);
    if (!programme.Demarre()) {
        mesures.echec = "cannot start " + chemin + " (error " + std::to_string(programme.Erreur()) + ")";
        return mesures;
    }
    HWND fenetre = nullptr;
    DWORD_PTR resultat = 0;
    if (!::Attendre(
            [&] {
                const auto fenetres = Fenetres(programme, "T_EcrPrin");
                fenetre = fenetres.empty() ? nullptr : fenetres.front();
                return programme.Fini() ||
                       (fenetre &&
                        SendMessageTimeoutA(fenetre, WM_NULL, 0, 0, SMTO_NORMAL, DelaiMessageMs, &resultat) != 0);
            },
            DelaiEtape) ||
        programme.Fini()) {
        mesures.echec = "the program's window never showed";
        return mesures;
    }
    Conduite conduite(programme, fenetre, mesures);
    {
        Sonde sonde(fenetre);
        Parcourir(conduite, sonde, dossiers, mesures);
        sonde.Sortir();
        mesures.phases = sonde.Resultats();
    }
    PostMessageA(fenetre, WM_CLOSE, 0, 0);
    if (!programme.Fini(static_cast<DWORD>(std::chrono::milliseconds(DelaiEtape).count())) && mesures.echec.empty())
        mesures.echec = "the window did not close";
    return mesures;
}
