#include "app/system/Guide.h"

std::string CheminGuide(const std::string& cheminProgramme) {
    const auto barre = cheminProgramme.find_last_of("\\/");
    const std::string dossier = barre == std::string::npos ? std::string() : cheminProgramme.substr(0, barre + 1);
    return dossier + NomGuide;
}

std::string CheminGuide() {
    char chemin[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    return CheminGuide(std::string(chemin, n < sizeof chemin ? n : 0));
}

IssueOuverture OuvrirGuide(HWND proprietaire, const std::string& chemin) {
    const DWORD attributs = GetFileAttributesA(chemin.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES || (attributs & FILE_ATTRIBUTE_DIRECTORY))
        return {"Le guide de Tramel est introuvable :\n" + chemin +
                    "\nIl doit se trouver à côté de Tramel.exe ; copiez-le de nouveau depuis l'archive ou "
                    "réinstallez Tramel.",
                {}};
    const INT_PTR code = OuvrirAvecShell(proprietaire, chemin);
    if (code > 32)
        return {};
    if (AucunProgrammeAssocie(code))
        return {"Aucun navigateur n'est associé aux pages web : le guide ne peut pas être ouvert.", chemin};
    return {"Le guide n'a pas pu être ouvert.\nOuvrez vous-même le fichier " + chemin, {}};
}
