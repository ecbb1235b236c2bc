// Tramel: carries received faxes between the fax program's folder and a floppy disk.

#include "app/BouclePrincipale.h"
#include "app/controls/SystemLibrary.h"
#include "app/system/Boites.h"
#include "app/system/InstanceUnique.h"
#include "app/system/ModeErreurs.h"
#include "app/window/UE_Tramel.h"

#include <objbase.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int commandeAffichage) {
    // Before any DLL is loaded on demand: none from the program's or the current folder.
    RestrictDllSearch();
    TaireBoitesSystemeProcessus();
    // Two Tramels would rewrite the same journals under each other: a second start shows the
    // first, or tells that it runs in another session.
    InstanceUnique unique(NomInstanceTramel, NomMachineTramel);
    if (unique.Autre() == AutreTramel::MemeSession) {
        unique.AmenerPremiere(10000);
        return 0;
    }
    if (unique.Autre() == AutreTramel::AutreSession) {
        AfficherMessage(MessageAutreSession);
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
