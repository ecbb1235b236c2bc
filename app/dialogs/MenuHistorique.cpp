#include "app/dialogs/MenuHistorique.h"

#include "app/controls/SystemMenu.h"
#include "app/dialogs/SansProgramme.h"
#include "app/system/Boites.h"
#include "app/system/OuvrirFax.h"
#include "app/system/Registre.h"
#include "journal/Existence.h"
#include "transfer/history/Historique.h"

void AjouterMenuHistorique(HWND fenetre) {
    AppendToSystemMenu(GetSystemMenu(fenetre, FALSE), IdmHistorique, "Historique des transferts…");
}

void OuvrirHistorique(HWND fenetre, const std::string& chemin) {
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

namespace {

constexpr char Affectes[] = "les transferts n'en sont pas affectés.";

// The file, then one line for each transfer: which, when, why.
std::string Details(const std::string& fichier, const std::vector<EchecLot>& echecs) {
    std::string texte = fichier;
    for (const EchecLot& echec : echecs)
        texte += "\n" + echec.quoi + " : " + echec.pourquoi;
    return texte;
}

std::string LignesNonEcrites(const char* avant) {
    return std::string("lignes non écrites, le disque de l'historique n'a pas répondu avant ") + avant;
}

} // namespace

void SignalerEchecHistorique(const std::string& fichier) {
    const std::vector<EchecLot> echecs = EchecsHistorique();
    if (!echecs.empty())
        AfficherMessage("L'historique des transferts n'a pas pu être écrit ; " + std::string(Affectes) + "\n" +
                        Details(fichier, echecs));
}

void SignalerFinHistorique(const std::string& fichier) {
    const std::vector<EchecLot> echecs =
        DernierMotHistorique(AttenteFinHistorique, LignesNonEcrites("la fermeture de Tramel"));
    if (!echecs.empty())
        AfficherMessage("L'historique des transferts n'a pas pu être écrit en entier ; " + std::string(Affectes) +
                        "\n" + Details(fichier, echecs));
}

void GarderFinHistorique(const std::string& fichier) {
    // Windows gives a program a few seconds once the session ends, and the transfer's end has
    // already waited for its own lines: a shorter wait than at a close.
    const std::vector<EchecLot> echecs =
        DernierMotHistorique(AttenteFinHistorique / 3, LignesNonEcrites("la fin de la session Windows"));
    if (echecs.empty())
        return;
    SYSTEMTIME t;
    GetLocalTime(&t);
    char quand[32];
    wsprintfA(quand, "%02u/%02u/%u à %02u:%02u:%02u", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute, t.wSecond);
    // A note that no start has shown yet stays, before this one.
    const std::string avant = LireTexte(ValeurNoteHistorique).value_or("");
    EcrireTexte(ValeurNoteHistorique, avant + (avant.empty() ? "" : "\n\n") + "À la fin de la session Windows du " +
                                          quand + ", l'historique des transferts n'avait pas pu être écrit en entier ; " +
                                          Affectes + "\n" + Details(fichier, echecs));
}

void SignalerNoteHistorique() {
    const auto note = LireTexte(ValeurNoteHistorique);
    if (!note || note->empty())
        return;
    AfficherMessage(*note);
    EffacerValeur(ValeurNoteHistorique);
}
