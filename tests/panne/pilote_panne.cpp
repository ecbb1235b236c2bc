// The Windows side of the fault-injection test, one step per call so that the script can
// switch faults on only while the program runs:
//
//   pilote_panne poser <fax folder> <floppy folder>       lays the starting set, points Win.ini at it
//   pilote_panne transferer export|import <Tramel.exe>    one whole transfer through the window
//   pilote_panne constater <fax folder> <floppy folder> [export|import]
//                                                         lists both journals as the program's next
//                                                         listing would (a journal lost mid-replacement
//                                                         put back), then checks what is left against
//                                                         the set; with a direction, also that every fax
//                                                         of its source side is still there untouched
//
// Folders and the program are given as Linux paths. Exit status: 0 when all is well, 1 when
// a check found a problem or the program hung, 2 when the step itself could not be done.

#include "tests/panne/Constat.h"
#include "tests/panne/JeuDeDepart.h"
#include "tests/panne/Pilote.h"

#include "journal/Journal.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace {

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

int Usage() {
    std::fputs("usage: pilote_panne poser <fax folder> <floppy folder>\n"
               "       pilote_panne constater <fax folder> <floppy folder> [export|import]\n"
               "       pilote_panne transferer export|import <Tramel.exe>\n",
               stderr);
    return 2;
}

int Executer(int argc, char** argv) {
    if (argc < 4)
        return Usage();
    const std::string etape = argv[1];
    if (argc != 4 && !(argc == 5 && etape == "constater"))
        return Usage();
    if (etape == "poser" || etape == "constater") {
        const Dossiers dossiers{Dossier(argv[2]), Dossier(argv[3])};
        if (etape == "poser") {
            PoserJeu(dossiers);
            WritePrivateProfileStringA("telviopro", "Path", dossiers.fax.c_str(), "win.ini");
            return 0;
        }
        for (const std::string& journal : {dossiers.JournalFax(), dossiers.JournalDisquette()})
            if (const auto remis = RetablirJournal(journal))
                std::printf("put back: %s from %s\n", journal.c_str(), remis->c_str());
        std::optional<Cote> sourceIntacte;
        if (argc == 5) {
            const std::string sens = argv[4];
            if (sens != "export" && sens != "import")
                return Usage();
            sourceIntacte = sens == "export" ? Cote::Fax : Cote::Disquette;
        }
        const auto problemes = Constater(dossiers, sourceIntacte);
        for (const auto& probleme : problemes)
            std::printf("%s\n", probleme.c_str());
        return problemes.empty() ? 0 : 1;
    }
    if (etape == "transferer") {
        const std::string sens = argv[2];
        if (sens != "export" && sens != "import")
            return Usage();
        const Deroulement deroulement =
            Piloter(CheminWindows(argv[3]), sens == "export" ? Direction::Export : Direction::Import);
        for (const auto& evenement : deroulement.evenements)
            std::printf("%s\n", evenement.c_str());
        if (!deroulement.blocage.empty())
            std::printf("hung: %s\n", deroulement.blocage.c_str());
        return deroulement.blocage.empty() ? 0 : 1;
    }
    return Usage();
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Executer(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pilote_panne: %s\n", e.what());
        return 2;
    }
}
