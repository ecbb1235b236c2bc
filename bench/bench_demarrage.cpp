// The program's start against the smallest program with a window: each is started in turns,
// timed from its process's creation to its main window shown and painted, then closed and
// waited for. The fastest of several turns counts for each; the goal is 1.2 x.
//
// Usage: bench_demarrage TRAMEL.EXE FENETRE_VIDE.EXE

#include "bench/Chrono.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int Tours = 9;
constexpr double But = 1.2;

struct Recherche {
    DWORD processus;
    const char* classe;
    HWND trouvee = nullptr;
};

BOOL CALLBACK Regarder(HWND fenetre, LPARAM donnees) {
    auto& r = *reinterpret_cast<Recherche*>(donnees);
    DWORD processus = 0;
    GetWindowThreadProcessId(fenetre, &processus);
    char classe[64] = "";
    GetClassNameA(fenetre, classe, sizeof classe);
    if (processus == r.processus && IsWindowVisible(fenetre) && lstrcmpA(classe, r.classe) == 0) {
        r.trouvee = fenetre;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds from the start to the main window shown and answering (its first paint done).
double Demarrer(const std::string& programme, const char* classe) {
    std::string ligne = "\"" + programme + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    Chrono chrono;
    if (!CreateProcessA(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        throw std::runtime_error("cannot start " + programme);
    Recherche r{pi.dwProcessId, classe};
    double ms = -1;
    while (chrono.Ms() < 60000) {
        EnumWindows(Regarder, reinterpret_cast<LPARAM>(&r));
        DWORD_PTR reponse = 0;
        // Answering a message means the start's work before the loop is over.
        if (r.trouvee && SendMessageTimeoutA(r.trouvee, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &reponse)) {
            ms = chrono.Ms();
            break;
        }
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0)
            break;
    }
    if (r.trouvee)
        PostMessageA(r.trouvee, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (ms < 0)
        throw std::runtime_error(programme + " showed no window");
    return ms;
}

// The fax program's folder as Tramel finds it at a start: its journal, empty, and its faxes' folder.
class DossierFaxVide {
public:
    DossierFaxVide() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        chemin_ = std::string(temp) + "tramel_demarrage_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(chemin_.c_str(), nullptr);
        CreateDirectoryA((chemin_ + "Recus").c_str(), nullptr);
        CloseHandle(CreateFileA((chemin_ + "Recu.jrn").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        WritePrivateProfileStringA("telviopro", "Path", chemin_.c_str(), "win.ini");
    }
    DossierFaxVide(const DossierFaxVide&) = delete;
    DossierFaxVide& operator=(const DossierFaxVide&) = delete;
    ~DossierFaxVide() {
        DeleteFileA((chemin_ + "Recu.jrn").c_str());
        RemoveDirectoryA((chemin_ + "Recus").c_str());
        RemoveDirectoryA(chemin_.c_str());
    }

private:
    std::string chemin_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_demarrage TRAMEL.EXE FENETRE_VIDE.EXE\n");
        return 2;
    }
    double tramel = 1e300, vide = 1e300;
    try {
        const DossierFaxVide dossier;
        Demarrer(argv[2], "FenetreVide"); // the system's own start-up paid once, outside the figures
        for (int tour = 0; tour < Tours; ++tour) {
            vide = std::min(vide, Demarrer(argv[2], "FenetreVide"));
            tramel = std::min(tramel, Demarrer(argv[1], "T_EcrPrin"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_demarrage: %s\n", e.what());
        return 2;
    }
    std::printf("%-28s %10s %10s %8s %8s\n", "start to window shown", "Tramel ms", "empty ms", "ratio", "goal");
    std::printf("%-28s %10.0f %10.0f %8.2f %8.2f\n", "fastest of 9 turns", tramel, vide, tramel / vide, But);
    const bool atteint = tramel / vide <= But;
    std::printf("Goal (start within 1.2 x an empty window): %s\n", atteint ? "met" : "MISSED");
    return atteint ? 0 : 1;
}
