// The Windows side of the slow-floppy test: lays a few faxes on both sides, then drives the real
// program through a listing of the floppy, a move of its faxes and a copy back (Reactivite.h)
// while its window is asked every 50 ms whether it answers. Run with liblent.so making every read
// of the floppy wait; this process is not slowed, so it checks the disk at will.
//
//   pilote_lent <Tramel.exe> <fax folder> <floppy folder> <ms of one read>
//
// Paths are Linux paths. Exit status: 0 when the window never waited on the disk, 1 when it did or
// a step never came to its end, 2 when the run could not be made.

#include "tests/lent/Reactivite.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Well under one read of the floppy, so that a window that waits on a single read fails, and well
// over what a busy machine adds to an answer, so that a window that never waits does not.
constexpr double BorneMs = 1000;

// Wine shows the Linux root as drive Z:.
std::string CheminWindows(std::string chemin) {
    for (char& c : chemin)
        if (c == '/')
            c = '\\';
    return "Z:" + chemin;
}

std::string Dossier(const char* cheminUnix) {
    std::string dossier = CheminWindows(cheminUnix);
    if (dossier.back() != '\\')
        dossier += '\\';
    return dossier;
}

int Executer(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: pilote_lent <Tramel.exe> <fax folder> <floppy folder> <ms of one read>\n", stderr);
        return 2;
    }
    const DossiersLents dossiers{Dossier(argv[2]), Dossier(argv[3])};
    const double lectureMs = std::strtod(argv[4], nullptr);
    PoserDisquetteLente(dossiers);
    const Mesures mesures = MesurerReactivite(CheminWindows(argv[1]), dossiers);

    for (const std::string& evenement : mesures.evenements)
        std::printf("%s\n", evenement.c_str());
    for (const Phase phase : Phases) {
        const ReponsesPhase& p = mesures.phases[static_cast<std::size_t>(phase)];
        std::printf("%-8s %4d answers in %6.1f s, worst %6.0f ms, %6.0f ms into the phase\n", NomPhase(phase),
                    p.sondes, p.dureeMs / 1000, p.pireMs, p.pireAMs);
    }
    if (mesures.lignesMs > 0)
        std::printf("rows shown %.0f ms after Importer\n", mesures.lignesMs);

    bool reussi = true;
    if (!mesures.echec.empty()) {
        std::printf("FAILED: %s\n", mesures.echec.c_str());
        reussi = false;
    }
    // The rows cannot show before the floppy's journal is read: if they do, nothing was slowed
    // and the answers below say nothing.
    if (mesures.lignesMs > 0 && mesures.lignesMs < lectureMs) {
        std::printf("FAILED: the rows showed %.0f ms after Importer, before one read of the floppy (%.0f ms) could "
                    "end: the floppy was not slow (is liblent.so loaded?)\n",
                    mesures.lignesMs, lectureMs);
        reussi = false;
    }
    for (const Phase phase : Phases) {
        const ReponsesPhase& p = mesures.phases[static_cast<std::size_t>(phase)];
        if (p.dureeMs > 0 && p.pireMs >= BorneMs) {
            std::printf("FAILED: the window did not answer for %.0f ms during the %s, %.0f ms into it (bound %.0f "
                        "ms; one read of the floppy takes %.0f ms): it waited on the disk\n",
                        p.pireMs, NomPhase(phase), p.pireAMs, BorneMs, lectureMs);
            reussi = false;
        }
    }
    return reussi ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Executer(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pilote_lent: %s\n", e.what());
        return 2;
    }
}
