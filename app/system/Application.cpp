#include "app/system/Application.h"

#include <windows.h>

std::string TitreApplication(const std::string& cheminProgramme) {
    // Folders may hold dots: only the file's own name counts.
    const auto barre = cheminProgramme.find_last_of("\\/:");
    std::string titre = cheminProgramme.substr(barre == std::string::npos ? 0 : barre + 1);
    titre = titre.substr(0, titre.find('.'));
    // The system's lower case, so that accented letters of the ANSI code page follow too.
    if (titre.size() > 1)
        CharLowerBuffA(titre.data() + 1, static_cast<DWORD>(titre.size() - 1));
    return titre;
}

const std::string& TitreApplication() {
    static const std::string titre = [] {
        std::string chemin(MAX_PATH, '\0');
        for (;;) {
            const DWORD n = GetModuleFileNameA(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
            if (n < chemin.size()) {
                chemin.resize(n);
                break;
            }
            chemin.resize(chemin.size() * 2);
        }
        return TitreApplication(chemin);
    }();
    return titre;
}
