#include "transfer/history/Historique.h"

#include "journal/TexteVisible.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"
#include "transfer/disks/Disques.h"
#include "transfer/history/EcritureDifferee.h"
#include "transfer/history/LigneCsv.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

const char Entete[] = "Date et heure;Utilisateur;Ordinateur;Direction;Lecteur;Étiquette du disque;"
                      "N° de série du disque;Émetteur;Reçu le;Pages;Remarque;Fichier avant;Fichier après;"
                      "Taille (octets);SHA-256;Résultat;Raison";

std::string Nombre2(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string Maintenant() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return Nombre2(t.wDay) + "/" + Nombre2(t.wMonth) + "/" + std::to_string(t.wYear) + " " + Nombre2(t.wHour) + ":" +
           Nombre2(t.wMinute) + ":" + Nombre2(t.wSecond);
}

std::string Utilisateur() {
    char nom[257] = "";
    DWORD taille = sizeof nom;
    return GetUserNameA(nom, &taille) ? nom : "";
}

std::string Ordinateur() {
    char nom[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD taille = sizeof nom;
    return GetComputerNameA(nom, &taille) ? nom : "";
}


// What is the same on every line of a transfer: when, who, where, which disk.
struct Contexte {
    // The disk's label and serial number ("1A2B-3C4D"), empty when it does not answer.
    Contexte(const Direction& sens, bool regarderDisque) : d(sens) {
        const Disque disque = regarderDisque && !d.RepDisquette.empty() ? SonderDisque(d.RepDisquette[0]) : Disque{};
        if (disque.pret) {
            char texte[16];
            std::snprintf(texte, sizeof texte, "%04X-%04X", static_cast<unsigned>(disque.serie >> 16),
                          static_cast<unsigned>(disque.serie & 0xFFFF));
            etiquette = TexteVisible(disque.etiquette); // a label is whatever the disk says
            serie = texte;
        }
    }
    const Direction& d;
    std::string quand = Maintenant(), utilisateur = Utilisateur(), ordinateur = Ordinateur();
    std::string direction = d.VersDisque() ? "Export" : "Import";
    std::string lecteur = NomLecteur(d.RepDisquette);
    std::string etiquette, serie;

    std::vector<std::string> Champs() const {
        return {quand, utilisateur, ordinateur, direction, lecteur, etiquette, serie};
    }
};

// "Export vers la disquette A du 17/12/2026 à 10:42:05", the transfer a failure is told with.
std::string Quoi(const Contexte& contexte) {
    const std::string support = contexte.d.RepDisquette.empty() ? "" : Support(contexte.d.RepDisquette);
    const std::string sens =
        contexte.direction + (support.empty() ? "" : (contexte.direction == "Export" ? " vers " : " depuis ") + support);
    const std::size_t espace = contexte.quand.find(' ');
    return sens + " du " + contexte.quand.substr(0, espace) + " à " + contexte.quand.substr(espace + 1);
}

std::string LigneFax(const Contexte& contexte, const FaxHistorique& fax) {
    return LigneHistorique(contexte.Champs(), fax, "déjà " + contexte.d.Lieu(contexte.d.RepCible));
}

} // namespace

std::string CheminHistoriqueParDefaut() {
    char dossier[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, dossier)) || dossier[0] == '\0')
        return {};
    std::string chemin = dossier;
    if (chemin.back() != '\\')
        chemin += '\\';
    return chemin + "Tramel\\Historique.csv";
}

namespace {

void Deposer(const std::string& fichier, std::string texte, std::string quoi, DWORD attente = AttenteHistorique) {
    AttendreLot(DeposerLot({fichier, "\xEF\xBB\xBF" + EnUtf8(Entete) + "\r\n", std::move(texte),
                            std::move(quoi)}),
                attente);
}

} // namespace

// Long enough for a local disk and a share that answers; a share that does not is left to
// the writing thread.
DWORD AttenteHistorique = 2000;

void NoterTransfert(const Direction& direction, const std::vector<FaxHistorique>& faxes) noexcept {
    try {
        if (direction.FichierHistorique.empty() || faxes.empty())
            return;
        const Contexte contexte(direction, true);
        std::string texte;
        for (const FaxHistorique& fax : faxes)
            texte += LigneFax(contexte, fax) + "\r\n";
        Deposer(direction.FichierHistorique, std::move(texte),
                Quoi(contexte) + " (" + std::to_string(faxes.size()) + " fax)");
    } catch (...) {
        // Out of memory: the history goes without these lines; the transfer is not its concern.
    }
}

void NoterRefus(const Direction& direction, const std::string& raison, bool fenetre) noexcept {
    try {
        if (direction.FichierHistorique.empty())
            return;
        const Contexte contexte(direction, !fenetre);
        // The reason's first line says enough beside the transfer.
        const std::string motif = raison.substr(0, raison.find('\n'));
        Deposer(direction.FichierHistorique, LigneRefus(contexte.Champs(), raison) + "\r\n",
                Quoi(contexte) + ", refusé (" + motif + ")", fenetre ? 0 : AttenteHistorique);
    } catch (...) {
    }
}

std::vector<EchecLot> EchecsHistorique() {
    return EchecsLots();
}

// How long the end of the program waits at most for a history that does not answer.
DWORD AttenteFinHistorique = 3000;

std::vector<EchecLot> DernierMotHistorique(DWORD delai, const std::string& attente) {
    const std::vector<std::string> enAttente = LotsEnAttente(delai);
    std::vector<EchecLot> echecs = EchecsLots();
    for (const std::string& quoi : enAttente)
        echecs.push_back({quoi, attente});
    return echecs;
}
