#pragma once
// How the window answers while the floppy is slow: the real program, started as a process of its
// own, lists the floppy (Importer), moves its fax to the fax program's folder, then copies it
// back to the floppy (Exporter), while a prober asks its window every 50 ms whether it
// answers (WM_NULL) and keeps how long each answer took, by phase. Each step waits for a state
// (rows shown, faxes on disk and the band free again), never for a length of time.

#include <array>
#include <string>
#include <vector>

enum class Phase { Liste, Deplacement, Copie };
constexpr std::array<Phase, 3> Phases{Phase::Liste, Phase::Deplacement, Phase::Copie};
const char* NomPhase(Phase phase); // "listing", "move", "copy"

struct ReponsesPhase {
    int sondes = 0;      // answers received
    double pireMs = 0;   // the longest wait for one answer
    double pireAMs = 0;  // when that wait began, from the phase's start
    double dureeMs = 0;  // the phase's length
};

struct Mesures {
    std::string echec;       // empty, or the state that never came, which ends the run
    double lignesMs = 0;     // from the press on Importer to its rows shown
    std::array<ReponsesPhase, 3> phases{};
    std::vector<std::string> evenements; // boxes the program opened, as read, then answered
};

// The folders of a run, as Windows paths ending with a backslash: the fax program's folder and
// the folder behind drive A:.
struct DossiersLents {
    std::string fax;
    std::string disquette;
};

// Empties both folders, lays out one fax on the floppy and an empty journal in the fax program's
// folder; points Win.ini at the latter and forgets the disk the program last chose, so that it
// takes A:.
void PoserDisquetteLente(const DossiersLents& dossiers);

// Runs the program given (a Windows path) on the folders laid out, and measures.
Mesures MesurerReactivite(const std::string& programme, const DossiersLents& dossiers);
