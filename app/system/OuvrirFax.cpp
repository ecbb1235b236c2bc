#include "app/system/OuvrirFax.h"

#include "transfer/NomLibre.h"

#include <shellapi.h>

std::string OuvrirFax(HWND proprietaire, const std::string& dossier, const std::string& nom) {
    // A name read from a journal is a name, never a path to somewhere else.
    if (!EstNomSimple(nom))
        return "Le nom de fichier \"" + nom + "\" n'est pas valable : le fax ne peut pas être ouvert.";
    const std::string chemin = dossier + nom;
    const auto code = reinterpret_cast<INT_PTR>(
        ShellExecuteA(proprietaire, "open", chemin.c_str(), nullptr, dossier.c_str(), SW_SHOWNORMAL));
    if (code > 32)
        return {};
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "Le fichier " + nom + " est introuvable.";
    case SE_ERR_NOASSOC:
        return "Aucun programme n'est associé à ce type de fichier.";
    case SE_ERR_ACCESSDENIED:
        return "L'accès au fichier " + nom + " est refusé.";
    default:
        return "Le fichier " + nom + " n'a pas pu être ouvert.";
    }
}
