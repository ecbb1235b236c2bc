// Tramel: carries received faxes between the fax program's folder and a floppy disk.

#include "app/UE_Tramel.h"

#include <objbase.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int commandeAffichage) {
    // Accessibility tools reach our buttons' objects through COM.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    T_EcrPrin::EnregistrerClasses(instance);
    T_EcrPrin ecrPrin;
    ecrPrin.Creer();
    ecrPrin.Afficher(commandeAffichage);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!ecrPrin.TraduireMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    if (com)
        CoUninitialize();
    return 0; // the window is destroyed with ecrPrin, its rows released first
}
