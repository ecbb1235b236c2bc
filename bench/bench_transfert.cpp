// Times the transfer with its progress and verification against a plain loop doing what the
// transfer did before them, on the same faxes in the same run: 200 faxes of 50 KB copied to
// a folder, their records appended to its journal. Goal: less than 10 % added.
//
// The plain loop runs twice: as the transfer once was, and with each copy flushed to the
// medium, which a transfer that no crash can make lose a fax must do whatever else it does.
// Against the second, the difference is the cost of the progress and the verification alone
// (reading back, comparing); the first also shows what the flush costs on this disk.
//
// Both run in copy mode, as an export does (the target folder's path begins with "A": a
// folder "Arrivee" beside the source, reached by a relative path), so the source is never
// touched and every repetition starts alike. The plain loop: NomLibre, CopyFileA, EcrireFiche
// for each fax. The transfer: Transferer with a listener of its progress, so each file is
// also flushed, read back and compared. The two alternate, the target emptied before each
// run, and the fastest run of each counts.

#include "bench/Chrono.h"
#include "faxlist/LigneFax.h"
#include "journal/Journal.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"
#include "transfer/names/NomLibre.h"
#include "transfer/words/Bilan.h"
#include "transfer/carry/Transfert.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int NombreFax = 200;
constexpr std::size_t TailleFax = 50 * 1024;
constexpr int Repetitions = 15;

void Ecrire(const std::string& chemin, const std::string& octets) {
    const HANDLE h = CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD ecrits = 0;
    const bool fait = h != INVALID_HANDLE_VALUE && WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr) &&
                      ecrits == octets.size();
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    if (!fait)
        throw std::runtime_error("cannot write " + chemin);
}

void Vider(const std::string& dossier) {
    WIN32_FIND_DATAA d;
    const HANDLE h = FindFirstFileA((dossier + "*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((dossier + d.cFileName).c_str());
    } while (FindNextFileA(h, &d));
    FindClose(h);
}

// A record that lists the given file; only that field matters to a transfer.
FaxRecu Fiche(int numero, const std::string& fichier) {
    FaxRecu fiche{};
    fiche.octets[0] = static_cast<unsigned char>(numero);
    fiche.EcrireFichier(fichier);
    return fiche;
}

class SuiviCompte : public SuiviTransfert {
public:
    void Progression(unsigned long long faits, unsigned long long) override { dernier = faits; }
    unsigned long long dernier = 0;
};

// The file's data on the medium, as the transfer asks before a record may list it.
void Vidanger(const std::string& chemin) {
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool fait = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    if (!fait)
        throw std::runtime_error("cannot flush " + chemin);
}

double BouclePlaine(const std::vector<LigneFax>& lignes, bool vidange, const Direction& d) {
    Chrono chrono;
    FichierJournal cible = OuvrirAjout(d.JournalCible);
    for (const auto& ligne : lignes) {
        FaxRecu fiche = ligne.Fiche();
        const std::string nom = ligne.FichierAffiche();
        const std::string libre = NomLibre(d.RepCible, nom).value();
        fiche.EcrireFichier(libre);
        if (!CopyFileA((d.RepSource + nom).c_str(), (d.RepCible + libre).c_str(), FALSE))
            throw std::runtime_error("CopyFileA failed");
        if (vidange)
            Vidanger(d.RepCible + libre);
        EcrireFiche(cible, fiche);
    }
    FermerJournal(cible);
    return chrono.Ms();
}

double Transfert(std::vector<LigneFax>& lignes, JournalLu& liste, const Direction& d) {
    std::vector<std::size_t> selection(lignes.size());
    for (std::size_t i = 0; i < selection.size(); ++i)
        selection[i] = i;
    SuiviCompte suivi;
    Chrono chrono;
    FichierJournal cible = OuvrirAjout(d.JournalCible);
    const BilanTransfert bilan = Transferer(cible, lignes, selection, suivi, liste, d);
    const double ms = chrono.Ms();
    const std::string message = TexteRapport(FaireRapport(bilan, SensDe(d)));
    if (!message.empty() || suivi.dernier != lignes.size() * TailleFax)
        throw std::runtime_error("transfer incomplete: " + message);
    return ms;
}

struct Mesure {
    double plaine, vidangee, transfert;
};

// The faxes written to Source\ under the folder, both ways timed into Arrivee\ beside it.
Mesure Mesurer(const std::string& base) {
    const std::string racine = base + "bench_transfert_" + std::to_string(GetCurrentProcessId()) + "\\";
    if (!CreateDirectoryA(racine.c_str(), nullptr) || !CreateDirectoryA((racine + "Source").c_str(), nullptr) ||
        !CreateDirectoryA((racine + "Arrivee").c_str(), nullptr))
        throw std::runtime_error("cannot create folders under " + base);
    char ici[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, ici);
    SetCurrentDirectoryA(racine.c_str());
    // Copied, not moved: with A: as the disk, a target folder starting with "A" is copied to.
    Direction d;
    d.RepDisquette = "A:\\";
    d.RepSource = racine + "Source\\";
    d.RepCible = "Arrivee\\";
    d.JournalSource = d.RepSource + NomJournal;
    d.JournalCible = d.RepCible + NomJournal;
    if (!d.ModeCopie())
        throw std::runtime_error("not in copy mode");

    std::vector<LigneFax> lignes;
    std::string image(TailleFax, '\0');
    for (int i = 0; i < NombreFax; ++i) {
        char nom[16];
        std::snprintf(nom, sizeof nom, "F%07d.TIF", i);
        for (std::size_t k = 0; k < image.size(); ++k)
            image[k] = static_cast<char>((k * 31 + static_cast<std::size_t>(i)) & 0xFF);
        Ecrire(d.RepSource + nom, image);
        lignes.emplace_back(Fiche(i, nom));
    }
    // The source journal the rows were listed from: a transfer checks it is still that one.
    {
        FichierJournal source = OuvrirAjout(d.JournalSource);
        for (const auto& ligne : lignes)
            EcrireFiche(source, ligne.Fiche());
        FermerJournal(source);
    }
    JournalLu liste = LireJournalParBlocs(d.JournalSource, [](std::span<const FaxRecu>) {});

    Mesure m{1e300, 1e300, 1e300};
    for (int tour = 0; tour < Repetitions; ++tour) {
        Vider(racine + "Arrivee\\");
        m.plaine = std::min(m.plaine, BouclePlaine(lignes, false, d));
        Vider(racine + "Arrivee\\");
        m.vidangee = std::min(m.vidangee, BouclePlaine(lignes, true, d));
        Vider(racine + "Arrivee\\");
        m.transfert = std::min(m.transfert, Transfert(lignes, liste, d));
    }
    Vider(racine + "Arrivee\\");
    Vider(d.RepSource);
    SetCurrentDirectoryA(ici);
    RemoveDirectoryA((racine + "Arrivee").c_str());
    RemoveDirectoryA((racine + "Source").c_str());
    RemoveDirectoryA(racine.c_str());
    return m;
}

} // namespace

// Arguments: the folders to run in, "TEMP" for the temporary folder (the default). The goal
// is judged on every one.
int main(int argc, char** argv) {
    std::vector<std::string> dossiers(argv + 1, argv + argc);
    if (dossiers.empty())
        dossiers.emplace_back("TEMP");
    for (auto& dossier : dossiers) {
        char temp[MAX_PATH];
        if (dossier == "TEMP" && GetTempPathA(MAX_PATH, temp))
            dossier = temp;
    }
    std::printf("%d faxes of %zu KB copied to a folder, fastest of %d runs each\n", NombreFax, TailleFax / 1024,
                Repetitions);
    std::printf("%-28s %10s %12s %12s %8s %8s\n", "folder", "plain ms", "+flush ms", "verified ms", "added",
                "vs plain");
    bool atteint = true;
    try {
        for (auto& dossier : dossiers) {
            if (dossier.back() != '\\')
                dossier += '\\';
            const Mesure m = Mesurer(dossier);
            // The progress and verification against the same loop with its flushes.
            const double ajout = 100.0 * (m.transfert - m.vidangee) / m.vidangee;
            const double contrePlaine = 100.0 * (m.transfert - m.plaine) / m.plaine;
            atteint = atteint && ajout < 10.0;
            std::printf("%-28s %10.1f %12.1f %12.1f %7.1f%% %7.1f%%\n", dossier.c_str(), m.plaine, m.vidangee,
                        m.transfert, ajout, contrePlaine);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_transfert: %s\n", e.what());
        return 2;
    }
    std::printf("Goal (progress and verification add < 10 %% to the flushed loop, every folder): %s\n",
                atteint ? "met" : "MISSED");
    return atteint ? 0 : 1;
}
