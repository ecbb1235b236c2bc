#include "app/system/Ouverture.h"

// after windows.h, which it needs
#include <shellapi.h>

OuvreurFichier ouvrirFichier = &ShellExecuteA;

bool AucunProgrammeAssocie(INT_PTR codeShell) {
    return codeShell == SE_ERR_NOASSOC || codeShell == SE_ERR_ASSOCINCOMPLETE;
}
