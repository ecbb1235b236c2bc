#include "journal/SurDisque.h"

namespace {

// "A:\" for a path on a drive; empty for a share or a relative path.
std::string RacineDeLettre(const std::string& chemin) {
    if (chemin.size() >= 3 && chemin[1] == ':' && (chemin[2] == '\\' || chemin[2] == '/'))
        return chemin.substr(0, 2) + "\\";
    return {};
}

// Drives A and B are floppies whatever Windows reports of them, as DOS gave them.
bool Amovible(const std::string& racine) {
    if (racine.empty())
        return false;
    const char lettre = static_cast<char>(racine[0] & ~0x20);
    return lettre == 'A' || lettre == 'B' || GetDriveTypeA(racine.c_str()) == DRIVE_REMOVABLE;
}

} // namespace

DWORD SansSuivreLiens(const std::string& chemin) {
    return Amovible(RacineDeLettre(chemin)) ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
}

bool HorsDuDisque(HANDLE h, const std::string& chemin) {
    const std::string racine = RacineDeLettre(chemin);
    if (!Amovible(racine))
        return false;
    BY_HANDLE_FILE_INFORMATION infos;
    if (!GetFileInformationByHandle(h, &infos))
        return true; // what cannot be told is not trusted
    if (infos.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    // A link that Windows followed all the same (one of another kind) lands on another volume:
    // the disk's is asked of its root the same way, through a handle.
    const HANDLE racineOuverte = CreateFileA(racine.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (racineOuverte == INVALID_HANDLE_VALUE)
        return false; // the file was just opened there: the disk is in
    BY_HANDLE_FILE_INFORMATION disque;
    const bool connu = GetFileInformationByHandle(racineOuverte, &disque);
    CloseHandle(racineOuverte);
    return connu && disque.dwVolumeSerialNumber != infos.dwVolumeSerialNumber;
}
