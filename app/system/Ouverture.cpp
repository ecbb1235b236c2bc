#include "app/system/Ouverture.h"

// after windows.h, which it needs
#include <shellapi.h>

OuvreurFichier ouvrirFichier = &ShellExecuteA;

bool AucunProgrammeAssocie(INT_PTR codeShell) {
    return codeShell == SE_ERR_NOASSOC || codeShell == SE_ERR_ASSOCINCOMPLETE;
}

INT_PTR OuvrirAvecShell(HWND proprietaire, const std::string& fichier, const std::string& parametres) {
    char systeme[MAX_PATH] = "";
    const UINT n = GetSystemDirectoryA(systeme, sizeof systeme);
    const char* dossier = n > 0 && n < sizeof systeme ? systeme : nullptr;
    return reinterpret_cast<INT_PTR>(ouvrirFichier(proprietaire, "open", fichier.c_str(),
                                                   parametres.empty() ? nullptr : parametres.c_str(), dossier,
                                                   SW_SHOWNORMAL));
}
