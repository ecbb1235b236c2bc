#include "journal/SurDisque.h"

namespace {

// "A:\" for a path on a drive; empty for a share or a relative path.
std::string Racine(const std::string& chemin) {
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
    return Amovible(Racine(chemin)) ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
}

bool HorsDuDisque(HANDLE h, const std::string& chemin) {
    const std::string racine = Racine(chemin);
    if (!Amovible(racine))
        return false;
    BY_HANDLE_FILE_INFORMATION infos;
    if (!GetFileInformationByHandle(h, &infos))
        return true; // what cannot be told is not trusted
    if (infos.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    // A link that Windows followed all the same (one of another kind) lands on another volume.
    DWORD serie = 0;
    return GetVolumeInformationA(racine.c_str(), nullptr, 0, &serie, nullptr, nullptr, nullptr, 0) &&
           serie != infos.dwVolumeSerialNumber;
}
