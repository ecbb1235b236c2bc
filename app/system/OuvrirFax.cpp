#include "app/system/OuvrirFax.h"

#include "app/system/Ouverture.h"
#include "journal/TexteVisible.h"
#include "transfer/disks/Chemins.h"
#include "transfer/names/NomLibre.h"
#include "transfer/names/TypeDangereux.h"

#include <shellapi.h>

IssueOuverture OuvrirFax(HWND proprietaire, const std::string& dossier, const std::string& nom) {
    // A name read from a journal is a name, never a path to somewhere else.
    if (!EstNomSimple(nom))
        return {"Le nom de fichier \"" + TexteVisible(nom) + "\" n'est pas valable : le fax ne peut pas être ouvert.",
                {}};
    // A disk from outside chooses its names: a "fax" that Windows would run is never opened.
    if (TypeDangereux(nom))
        return {"Le fichier " + nom + " n'est pas une image de fax : il n'a pas été ouvert.\nIl se trouve dans " +
                    dossier + " ; Windows l'exécuterait au lieu de l'afficher : ne l'ouvrez pas vous-même.",
                {}};
    const std::string chemin = dossier + nom;
    // The shell tries ".COM", ".EXE", ".BAT"... after a name it does not find: only the file
    // named is ever handed to it.
    if (GetFileAttributesA(chemin.c_str()) == INVALID_FILE_ATTRIBUTES)
        return {"Le fichier " + nom + " est introuvable.", {}};
    const INT_PTR code = OuvrirAvecShell(proprietaire, chemin);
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

IssueOuverture OuvrirImageFax(HWND proprietaire, const std::string& dossier, const std::string& nom,
                              const std::string& repFax) {
    IssueOuverture issue = OuvrirFax(proprietaire, dossier, nom);
    if (issue.sansProgramme.empty())
        return issue;
    // Telvio shows its own faxes: that is where to look at one, once it is there.
    if (Lieu(dossier, repFax) == "dans Telvio")
        issue.telvio = repFax;
    issue.message += !issue.telvio.empty() ? "\nTelvio affiche ses fax : ouvrez celui-ci depuis Telvio, ou affichez-le dans "
                                    "son dossier."
                                  : "\nTelvio affiche ses fax : importez celui-ci, puis ouvrez-le depuis Telvio ; ou "
                                    "affichez-le dans son dossier.";
    return issue;
}
