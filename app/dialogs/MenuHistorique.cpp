#include "app/dialogs/MenuHistorique.h"

#include "app/controls/SystemMenu.h"
#include "app/dialogs/SansProgramme.h"
#include "app/system/Boites.h"
#include "app/system/OuvrirFax.h"
#include "journal/Existence.h"
#include "transfer/Historique.h"

void AjouterMenuHistorique(HWND fenetre) {
    AppendToSystemMenu(GetSystemMenu(fenetre, FALSE), IdmHistorique, "Historique des transferts…");
}

void OuvrirHistorique(HWND fenetre) {
    const std::string& chemin = FichierHistorique();
    if (chemin.empty()) {
        AfficherMessage("Windows ne donne pas de dossier de données d'application : l'historique n'est pas tenu.");
        return;
    }
    if (!FichierExiste(chemin)) {
        AfficherMessage("Aucun transfert n'a encore été noté.\nL'historique sera dans " + chemin);
        return;
    }
    const std::size_t coupure = chemin.find_last_of('\\') + 1;
    const IssueOuverture issue = OuvrirFax(fenetre, chemin.substr(0, coupure), chemin.substr(coupure));
    // A text file: Notepad shows it where no program is associated with the type.
    if (!issue.sansProgramme.empty())
        AfficherSansProgramme(fenetre, issue.message, issue.sansProgramme, true);
    else if (!issue.message.empty())
        AfficherMessage(issue.message + "\nL'historique est dans " + chemin);
}

void SignalerEchecHistorique() {
    if (const auto echec = EchecHistorique())
        AfficherMessage("L'historique des transferts n'a pas pu être écrit ; les transferts n'en sont pas "
                        "affectés.\n" +
                        FichierHistorique() + " : " + *echec);
}
