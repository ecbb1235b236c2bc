#include "app/system/OuvrirFax.h"

#include "app/controls/SystemLibrary.h"
#include "app/system/Ouverture.h"
#include "journal/TexteVisible.h"
#include "transfer/Chemins.h"
#include "transfer/NomLibre.h"
#include "transfer/TypeFichier.h"

#include <shellapi.h>

namespace {

// The system's own list of dangerous types (shlwapi's AssocIsDangerous, Windows XP SP1 on),
// asked of the system folder's copy.
bool SystemeDitDangereux(const std::string& nom) {
    using Fonction = BOOL(WINAPI*)(LPCWSTR);
    static const auto assocIsDangerous = SystemFunction<Fonction>("shlwapi.dll", "AssocIsDangerous");
    const std::string type = TypeFichier(nom);
    if (!assocIsDangerous || type.empty())
        return false;
    std::wstring extension = L".";
    for (const char c : type)
        extension += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return assocIsDangerous(extension.c_str()) != FALSE;
}

} // namespace

IssueOuverture OuvrirFax(HWND proprietaire, const std::string& dossier, const std::string& nom) {
    // A name read from a journal is a name, never a path to somewhere else.
    if (!EstNomSimple(nom))
        return {"Le nom de fichier \"" + TexteVisible(nom) + "\" n'est pas valable : le fax ne peut pas être ouvert.",
                {}};
    // A disk from outside chooses its names: a "fax" that Windows would run is never opened.
    if (TypeExecutable(nom) || SystemeDitDangereux(nom))
        return {"Le fichier " + nom + " n'est pas une image de fax : il n'a pas été ouvert.\nIl se trouve dans " +
                    dossier + " ; Windows l'exécuterait au lieu de l'afficher : ne l'ouvrez pas vous-même.",
                {}};
    const std::string chemin = dossier + nom;
    // The shell tries ".COM", ".EXE", ".BAT"... after a name it does not find: only the file
    // named is ever handed to it.
    if (GetFileAttributesA(chemin.c_str()) == INVALID_FILE_ATTRIBUTES)
        return {"Le fichier " + nom + " est introuvable.", {}};
    const auto code = reinterpret_cast<INT_PTR>(
        ouvrirFichier(proprietaire, "open", chemin.c_str(), nullptr, dossier.c_str(), SW_SHOWNORMAL));
    if (code > 32)
        return {};
    if (AucunProgrammeAssocie(code))
        return {"Aucun programme n'est associé à ce type de fichier.", chemin};
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return {"Le fichier " + nom + " est introuvable.", {}};
    case SE_ERR_ACCESSDENIED:
        return {"L'accès au fichier " + nom + " est refusé.", {}};
    default:
        return {"Le fichier " + nom + " n'a pas pu être ouvert.", {}};
    }
}

IssueOuverture OuvrirImageFax(HWND proprietaire, const std::string& dossier, const std::string& nom) {
    IssueOuverture issue = OuvrirFax(proprietaire, dossier, nom);
    if (issue.sansProgramme.empty())
        return issue;
    // Telvio shows its own faxes: that is where to look at one, once it is there.
    issue.telvio = Lieu(dossier) == "dans Telvio";
    issue.message += issue.telvio ? "\nTelvio affiche ses fax : ouvrez celui-ci depuis Telvio, ou affichez-le dans "
                                    "son dossier."
                                  : "\nTelvio affiche ses fax : importez celui-ci, puis ouvrez-le depuis Telvio ; ou "
                                    "affichez-le dans son dossier.";
    return issue;
}
