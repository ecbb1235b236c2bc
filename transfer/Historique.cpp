#include "transfer/Historique.h"

#include "journal/Poignee.h"
#include "journal/SansBoiteSysteme.h"
#include "journal/TexteVisible.h"
#include "transfer/Chemins.h"
#include "transfer/LigneCsv.h"

#include <shlobj.h>
#include <windows.h>

#include <atomic>
#include <vector>

namespace {

std::string fichierHistorique;
// Written by the transfer's thread, read by the window's after it joined that thread.
std::string echec;
std::atomic<bool> echecEnAttente{false};
std::atomic<bool> echecDejaSignale{false};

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

// Windows' message for a system error code, in Windows-1252, without its line end.
std::string MessageSysteme(DWORD code) {
    char texte[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, texte, sizeof texte,
                   nullptr);
    std::string s = texte;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
        s.pop_back();
    return s.empty() ? "erreur Windows " + std::to_string(code) : s;
}

void Echouer(DWORD code) {
    if (echecDejaSignale.exchange(true))
        return;
    echec = MessageSysteme(code);
    echecEnAttente = true;
}

// Creates the folder of the file when missing (one level: the application-data folder exists).
void CreerDossier(const std::string& chemin) {
    const std::size_t coupure = chemin.find_last_of('\\');
    if (coupure != std::string::npos)
        CreateDirectoryA(chemin.substr(0, coupure).c_str(), nullptr);
}

// Appends one line; a new file starts with the byte-order mark and the headings.
DWORD Ajouter(const std::string& ligneUtf8) {
    SansBoiteSysteme sansBoite;
    CreerDossier(fichierHistorique);
    const Poignee fichier(CreateFileA(fichierHistorique.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!fichier.Valide())
        return GetLastError();
    LARGE_INTEGER taille{};
    if (!GetFileSizeEx(fichier.Get(), &taille))
        return GetLastError();
    std::string texte;
    if (taille.QuadPart == 0)
        texte = "\xEF\xBB\xBF" + EnUtf8(Entete) + "\r\n";
    texte += ligneUtf8 + "\r\n";
    DWORD ecrits = 0;
    if (!WriteFile(fichier.Get(), texte.data(), static_cast<DWORD>(texte.size()), &ecrits, nullptr))
        return GetLastError();
    if (ecrits != texte.size())
        return ERROR_HANDLE_DISK_FULL;
    // On the disk before the next fax, so that a power cut keeps what was done.
    if (!FlushFileBuffers(fichier.Get()))
        return GetLastError();
    return 0;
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
    // Another file: its failures are news.
    echecEnAttente = false;
    echecDejaSignale = false;
}

const std::string& FichierHistorique() {
    return fichierHistorique;
}

void NoterFax(const FaxHistorique& fax) noexcept {
    try {
        if (fichierHistorique.empty())
            return;
        // The names come from a journal: a line break in one must not start a line of the file.
        const std::vector<std::string> champs{Maintenant(),
                                              Utilisateur(),
                                              Ordinateur(),
                                              Direction(),
                                              fax.fiche.Emetteur(),
                                              fax.fiche.DateRecu() + " " + fax.fiche.HeureRecu(),
                                              TexteVisible(fax.nomAvant),
                                              TexteVisible(fax.nomApres),
                                              std::to_string(fax.taille),
                                              fax.sha256,
                                              Resultat(fax)};
        if (const DWORD code = Ajouter(LigneCsv(champs)))
            Echouer(code);
    } catch (...) {
        Echouer(ERROR_OUTOFMEMORY);
    }
}

std::optional<std::string> EchecHistorique() {
    if (!echecEnAttente.exchange(false))
        return std::nullopt;
    return echec;
}
