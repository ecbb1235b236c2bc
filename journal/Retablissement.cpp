#include "journal/Journal.h"

#include "journal/Existence.h"
#include "journal/OuvertureJournal.h"

#include <cstring>

namespace {

bool MemeNom(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

// True when trouve is one of the names a rewrite of the journal nom gives its temporary file.
bool EstTemporaire(const std::string& nom, const std::string& trouve) {
    if (trouve.size() != nom.size() || nom.empty())
        return false;
    static constexpr char chiffres[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::size_t k = nom.size() < 3 ? nom.size() : 3;
    unsigned n = 0;
    if (k == 1) {
        static constexpr char seuls[] = "$~_#";
        const char* place = std::strchr(seuls, trouve.back());
        if (!place || trouve.back() == '\0')
            return false;
        n = static_cast<unsigned>(place - seuls);
    } else {
        for (std::size_t i = trouve.size() - k + 1; i < trouve.size(); ++i) {
            const char c = trouve[i] >= 'a' && trouve[i] <= 'z' ? static_cast<char>(trouve[i] - 'a' + 'A') : trouve[i];
            const char* place = std::strchr(chiffres, c);
            if (!place || c == '\0')
                return false;
            n = n * 36 + static_cast<unsigned>(place - chiffres);
        }
    }
    const std::string attendu = NomTemporaire(nom, n);
    return !attendu.empty() && MemeNom(attendu, trouve);
}

} // namespace

std::optional<std::string> RetablirJournal(const std::string& chemin) {
    if (chemin.size() > LongueurCheminMax || FichierExiste(chemin) ||
        GetFileAttributesA(chemin.c_str()) != INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    const std::size_t coupure = chemin.find_last_of("\\/:") + 1;
    const std::string dossier = chemin.substr(0, coupure);
    const std::string nom = chemin.substr(coupure);
    if (nom.empty())
        return std::nullopt;
    const std::size_t k = nom.size() < 3 ? nom.size() : 3;

    // Only a file that Tramel flushed whole before the rename began can stand for the journal;
    // of several, the one written last.
    std::string choisi;
    FILETIME ecriture{};
    WIN32_FIND_DATAA trouve;
    const HANDLE recherche = FindFirstFileA((dossier + nom.substr(0, nom.size() - k) + "*").c_str(), &trouve);
    if (recherche == INVALID_HANDLE_VALUE)
        return std::nullopt;
    do {
        const unsigned long long taille =
            (static_cast<unsigned long long>(trouve.nFileSizeHigh) << 32) | trouve.nFileSizeLow;
        if ((trouve.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || taille % FaxRecu::Longueur != 0 ||
            !EstTemporaire(nom, trouve.cFileName))
            continue;
        if (choisi.empty() || CompareFileTime(&trouve.ftLastWriteTime, &ecriture) > 0) {
            choisi = trouve.cFileName;
            ecriture = trouve.ftLastWriteTime;
        }
    } while (FindNextFileA(recherche, &trouve));
    FindClose(recherche);
    if (choisi.empty())
        return std::nullopt;
    // No replacing: a journal that appeared meanwhile is kept, and the file stays.
    if (!MoveFileExA((dossier + choisi).c_str(), chemin.c_str(), MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    return choisi;
}
