#include "app/dialogs/APropos.h"

#include "app/controls/SystemMenu.h"
#include "app/system/Boites.h"
#include "app/system/Guide.h"
#include "journal/Existence.h"

#include "Version.h"

namespace {

constexpr char TitreAPropos[] = "À propos de Tramel"; // the item's caption and the box's title

} // namespace

void AjouterAPropos(HWND fenetre) {
    AppendToSystemMenu(GetSystemMenu(fenetre, FALSE), IdAPropos, TitreAPropos);
}

std::string TexteAPropos(const std::string& cheminGuide) {
    const bool present = FichierExiste(cheminGuide);
    return std::string("Tramel\nExport et Import de fax entre Telvio et une disquette ou une clé USB.\n\n"
                       "Version : " TRAMEL_VERSION "\nCommit : " TRAMEL_COMMIT "\nConstruit le : " TRAMEL_DATE
                       "\n\nGuide de l'utilisateur (touche F1) :\n") +
           cheminGuide + (present ? "" : "\n(introuvable : il doit se trouver à côté de Tramel.exe)");
}

bool CommandeAPropos(WPARAM commande) {
    if ((commande & 0xFFF0) != IdAPropos)
        return false;
    AfficherMessage(TexteAPropos(CheminGuide()), TitreAPropos);
    return true;
}
