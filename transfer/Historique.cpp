#include "transfer/Historique.h"

#include "journal/TexteVisible.h"
#include "transfer/Chemins.h"
#include "transfer/EcritureDifferee.h"
#include "transfer/LigneCsv.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

namespace {

std::string fichierHistorique;

const char Entete[] = "Date et heure;Utilisateur;Ordinateur;Direction;Émetteur;Reçu le;Fichier avant;Fichier après;"
                      "Taille (octets);SHA-256;Résultat";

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

// The direction as the user chose it: towards the disk is an export.
std::string Direction() {
    return RepCible == RepDisquette ? "Export vers " + Lecteur() : "Import de " + Lecteur();
}

std::string Resultat(const FaxHistorique& fax) {
    switch (fax.issue) {
    case IssueFax::Transfere:
        return "transféré";
    case IssueFax::DejaPresent:
        return "déjà présent";
    default:
        return fax.raison.empty() ? "resté" : "resté : " + fax.raison;
    }
}

// One fax's line, now, by the user and computer running the program. The names come from a
// journal: a line break in one must not start a line of the file.
std::string LigneFax(const FaxHistorique& fax) {
    return LigneCsv({Maintenant(), Utilisateur(), Ordinateur(), Direction(), fax.fiche.Emetteur(),
                     fax.fiche.DateRecu() + " " + fax.fiche.HeureRecu(), TexteVisible(fax.nomAvant),
                     TexteVisible(fax.nomApres), std::to_string(fax.taille), fax.sha256, Resultat(fax)});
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

void FixerFichierHistorique(const std::string& chemin) {
    fichierHistorique = chemin;
}

const std::string& FichierHistorique() {
    return fichierHistorique;
}

// Long enough for a local disk and a share that answers; a share that does not is left to
// the writing thread.
DWORD AttenteHistorique = 2000;

void NoterTransfert(const std::vector<FaxHistorique>& faxes) noexcept {
    try {
        if (fichierHistorique.empty() || faxes.empty())
            return;
        // Dated and directed here, while the transfer's paths are still the current ones.
        std::string texte;
        for (const FaxHistorique& fax : faxes)
            texte += LigneFax(fax) + "\r\n";
        AttendreLot(DeposerLot({fichierHistorique, "\xEF\xBB\xBF" + EnUtf8(Entete) + "\r\n", std::move(texte)}),
                    AttenteHistorique);
    } catch (...) {
        // Out of memory: the history goes without these lines; the transfer is not its concern.
    }
}

void NoterFax(const FaxHistorique& fax) noexcept {
    try {
        NoterTransfert({fax});
    } catch (...) {
    }
}

std::optional<std::string> EchecHistorique() {
    return EchecLot();
}
