// Stand-in for the fax program: what the demo starts from "Quitter et lancer Telvio", and
// what the tests start to see that the tool hands over with the fax folder as working folder.
//
// It writes "Telvio.lancement" into its working folder, holding that folder's path, then
// shows a box; with TRAMEL_TEST set it ends without the box, so that tests never wait on it.

#include <windows.h>

#include <fstream>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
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
