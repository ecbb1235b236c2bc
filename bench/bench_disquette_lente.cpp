// The window's answers on a slow floppy: the real program lists the floppy (Importer), moves its
// faxes to the fax program's folder and copies every fax back (Exporter), while liblent.so makes
// each of its reads of the floppy wait (1.5 s unless LENT_MS says otherwise) and the window is
// asked every 50 ms whether it answers (tests/lent/Reactivite.h). Goal: every answer within 100 ms
// in each phase. The time until the rows show is given beside, with no goal: it is the floppy's.
//
// Usage: bench_disquette_lente TRAMEL.EXE FAX_FOLDER FLOPPY_FOLDER (Linux paths; drive A: of the
// prefix points at the floppy folder, and the program runs with liblent.so preloaded)

#include "tests/lent/Reactivite.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

constexpr double ButMs = 100;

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_disquette_lente TRAMEL.EXE FAX_FOLDER FLOPPY_FOLDER\n");
        return 2;
    }
    const char* lecture = std::getenv("LENT_MS");
    const DossiersLents dossiers{Dossier(argv[2]), Dossier(argv[3])};
    Mesures mesures;
    try {
        PoserDisquetteLente(dossiers);
        mesures = MesurerReactivite(CheminWindows(argv[1]), dossiers);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_disquette_lente: %s\n", e.what());
        return 2;
    }
    std::printf("Slow floppy, every read %s ms: the window asked every 50 ms whether it answers\n",
                lecture ? lecture : "1500");
    std::printf("%-28s %10s %10s %10s %10s\n", "phase", "answers", "phase s", "worst ms", "goal ms");
    bool atteints = mesures.echec.empty();
    for (const Phase phase : Phases) {
        const ReponsesPhase& p = mesures.phases[static_cast<std::size_t>(phase)];
        std::printf("%-28s %10d %10.1f %10.0f %10.0f\n", NomPhase(phase), p.sondes, p.dureeMs / 1000, p.pireMs, ButMs);
        atteints = atteints && p.dureeMs > 0 && p.pireMs <= ButMs;
    }
    std::printf("%-28s %10.0f ms\n", "rows shown after Importer", mesures.lignesMs);
    for (const std::string& evenement : mesures.evenements)
        std::printf("(%s)\n", evenement.c_str());
    if (!mesures.echec.empty())
        std::printf("(run cut short: %s)\n", mesures.echec.c_str());
    for (const Phase phase : Phases) {
        const ReponsesPhase& p = mesures.phases[static_cast<std::size_t>(phase)];
        std::printf("Goal (%s: every answer within 100 ms): %s\n", NomPhase(phase),
                    p.dureeMs > 0 && p.pireMs <= ButMs && mesures.echec.empty() ? "met" : "MISSED");
    }
    return atteints ? 0 : 1;
}
