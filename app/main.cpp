// Tramel: carries received faxes between the fax program's folder and a floppy disk.

#include "app/BouclePrincipale.h"
#include "app/system/InstanceUnique.h"
#include "app/system/ModeErreurs.h"
#include "app/window/UE_Tramel.h"

#include <objbase.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int commandeAffichage) {
    SansBoitesSystemeProcessus();
    // Two Tramels would rewrite the same journals under each other: a second start shows the first.
    InstanceUnique unique(NomInstanceTramel);
    if (!unique.Premiere()) {
        unique.AmenerPremiere(10000);
        return 0;
    }
    // Accessibility tools reach our buttons' objects through COM.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    T_EcrPrin::EnregistrerClasses(instance);
    T_EcrPrin ecrPrin;
    ecrPrin.Creer();
    ecrPrin.Afficher(commandeAffichage);

    BouclePrincipale(ecrPrin);
    if (com)
        CoUninitialize();
    return 0; // the window is destroyed with ecrPrin, its rows released first
}
