#include "app/system/InstanceUnique.h"

namespace {

// What the block holds: the thread that owns the first start's windows, written once.
struct Contenu {
    volatile LONG fil;
};

// The window to bring forward: the main window of the thread, or the box it has open
// (a window disabled by a modal box cannot take the focus).
struct FenetreAAmener {
    HWND trouvee = nullptr;
};

BOOL CALLBACK Examiner(HWND h, LPARAM p) {
    if (!IsWindowVisible(h))
        return TRUE; // hidden helpers of the system, or the window before it is shown
    HWND active = GetLastActivePopup(GetAncestor(h, GA_ROOTOWNER));
    reinterpret_cast<FenetreAAmener*>(p)->trouvee = active && IsWindowVisible(active) ? active : h;
    return FALSE;
}

} // namespace

AutreTramel QuelAutreTramel(bool blocDeSessionPris, bool nomDeMachinePris) {
    if (blocDeSessionPris)
        return AutreTramel::MemeSession;
    return nomDeMachinePris ? AutreTramel::AutreSession : AutreTramel::Aucun;
}

const char MessageAutreSession[] =
    "Tramel est déjà ouvert dans une autre session de Windows sur ce PC.\n"
    "Un seul Tramel peut travailler à la fois sur les mêmes journaux : fermez-le dans l'autre session (ou "
    "demandez à son utilisateur de le fermer), puis lancez Tramel de nouveau.";

InstanceUnique::InstanceUnique(const std::string& nomSession, const std::string& nomMachine) {
    bloc_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Contenu), nomSession.c_str());
    const bool sessionPrise = bloc_ && GetLastError() == ERROR_ALREADY_EXISTS;
    bool machinePrise = false;
    if (!sessionPrise) {
        // A mutex, since a mapping in the machine's namespace needs a privilege users lack. Made
        // by another user, its default security refuses us: taken as well.
        machine_ = CreateMutexA(nullptr, FALSE, nomMachine.c_str());
        const DWORD code = GetLastError();
        machinePrise = machine_ ? code == ERROR_ALREADY_EXISTS : code == ERROR_ACCESS_DENIED;
    }
    autre_ = QuelAutreTramel(sessionPrise, machinePrise);
    if (!Premiere() || !bloc_)
        return;
    if (auto* contenu = static_cast<Contenu*>(MapViewOfFile(bloc_, FILE_MAP_WRITE, 0, 0, sizeof(Contenu)))) {
        InterlockedExchange(&contenu->fil, static_cast<LONG>(GetCurrentThreadId()));
        UnmapViewOfFile(contenu);
    }
}

InstanceUnique::~InstanceUnique() {
    for (HANDLE h : {bloc_, machine_})
        if (h)
            CloseHandle(h);
}

bool InstanceUnique::AmenerPremiere(DWORD delaiMs) const {
    if (!bloc_ || autre_ != AutreTramel::MemeSession)
        return false;
    auto* contenu = static_cast<Contenu*>(MapViewOfFile(bloc_, FILE_MAP_READ, 0, 0, sizeof(Contenu)));
    if (!contenu)
        return false;
    // The first start may still be creating its window: asked again until it shows.
    HWND fenetre = nullptr;
    const DWORD debut = GetTickCount();
    for (;;) {
        const DWORD fil = static_cast<DWORD>(contenu->fil);
        FenetreAAmener recherche;
        if (fil != 0)
            EnumThreadWindows(fil, Examiner, reinterpret_cast<LPARAM>(&recherche));
        fenetre = recherche.trouvee;
        if (fenetre || GetTickCount() - debut >= delaiMs)
            break;
        Sleep(50);
    }
    UnmapViewOfFile(contenu);
    if (!fenetre)
        return false;
    HWND principale = GetAncestor(fenetre, GA_ROOTOWNER);
    if (IsIconic(principale))
        ShowWindowAsync(principale, SW_RESTORE);
    // This start was the user's last gesture, so Windows lets it give the first one the front.
    DWORD processus = 0;
    GetWindowThreadProcessId(fenetre, &processus);
    AllowSetForegroundWindow(processus);
    return SetForegroundWindow(fenetre) != FALSE;
}
