#include "app/dialogs/APropos.h"

#include "app/system/Boites.h"
#include "app/system/Guide.h"
#include "journal/Existence.h"

#include "Version.h"

void AjouterAPropos(HWND fenetre) {
    HMENU menu = GetSystemMenu(fenetre, FALSE);
    if (!menu)
        return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IdAPropos, "À propos de Tramel");
}

std::string TexteAPropos(const std::string& cheminGuide) {
    const bool present = FichierExiste(cheminGuide);
    return std::string("Tramel ") + TRAMEL_VERSION +
           "\nExport et Import de fax entre TELVIO et une disquette.\n\n"
           "Version : " TRAMEL_VERSION "\nCommit : " TRAMEL_COMMIT "\nConstruit le : " TRAMEL_DATE
           "\n\nGuide de l'utilisateur (touche F1) :\n" +
           cheminGuide + (present ? "" : "\n(introuvable : il doit se trouver à côté de Tramel.exe)");
}

bool CommandeAPropos(WPARAM commande) {
    if ((commande & 0xFFF0) != IdAPropos)
        return false;
    AfficherMessage(TexteAPropos(CheminGuide()));
    return true;
}
