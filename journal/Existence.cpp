#include "journal/Existence.h"

#include <windows.h>

bool FichierExiste(const std::string& chemin) {
    // A wildcard would make the search match some other file; an embedded NUL would search
    // a shorter path than the one asked about.
    if (chemin.find_first_of(std::string("*?\0", 3)) != std::string::npos)
        return false;
    WIN32_FIND_DATAA trouve;
    HANDLE recherche = FindFirstFileA(chemin.c_str(), &trouve);
    if (recherche == INVALID_HANDLE_VALUE)
        return false;
    FindClose(recherche);
    return (trouve.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
