// Stand-in for the fax program: what the demo starts from "Quitter et lancer Telvio", and
// what the tests start to see that the tool hands over with the fax folder as working folder.
//
// It writes "Telvio.lancement" into its working folder, holding that folder's path, then
// shows a box; with TRAMEL_TEST set it ends without the box, so that tests never wait on it.
//
// "Telvio.exe /recevoir <journal> <records file>" receives faxes as the fax program does while
// Tramel runs: it appends the records file's bytes to the journal through a handle of its own,
// opened for appending and sharing reading and writing, then ends (0: all written).

#include <windows.h>

#include <cstdlib>

#include <fstream>
#include <iterator>
#include <string>

namespace {

int Recevoir(const std::string& journal, const std::string& fiches) {
    std::ifstream source(fiches, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    if (!source && !source.eof())
        return 2;
    const HANDLE h = CreateFileA(journal.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 3;
    DWORD ecrits = 0;
    const BOOL ok = WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr);
    CloseHandle(h);
    return ok && ecrits == octets.size() ? 0 : 4;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc == 4 && std::string(__argv[1]) == "/recevoir")
        return Recevoir(__argv[2], __argv[3]);
    char dossier[MAX_PATH + 1] = {};
    const DWORD longueur = GetCurrentDirectoryA(sizeof dossier, dossier);
    if (longueur == 0 || longueur > MAX_PATH)
        return 1;
    {
        std::ofstream trace("Telvio.lancement", std::ios::binary | std::ios::trunc);
        trace << std::string(dossier, longueur) << "\r\n";
        if (!trace)
            return 1;
    }
    if (GetEnvironmentVariableA("TRAMEL_TEST", nullptr, 0) == 0)
        MessageBoxA(nullptr, "Telvio (programme de démonstration) a démarré.", "Telvio", MB_OK | MB_ICONINFORMATION);
    return 0;
}
