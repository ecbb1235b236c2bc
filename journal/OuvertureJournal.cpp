#include "journal/OuvertureJournal.h"

#include "journal/Journal.h"
#include "journal/SurDisque.h"

void EchecSysteme() {
    throw EInOutError(GetLastError());
}

// Windows would cut a longer path, or stop at an embedded NUL: a file under a shortened
// name must never be read, created or emptied.
void VerifierChemin(const std::string& chemin) {
    if (chemin.size() > LongueurCheminMax || chemin.find('\0') != std::string::npos)
        throw EInOutError(ERROR_PATH_NOT_FOUND);
}

// Others may read and write the journal while it is open here (the fax program among them).
Poignee Ouvrir(const std::string& chemin, DWORD creation, DWORD accesEnPlus) {
    Poignee p(CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE | accesEnPlus,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, creation,
                          FILE_ATTRIBUTE_NORMAL | SansSuivreLiens(chemin), nullptr));
    if (p.Get() == INVALID_HANDLE_VALUE)
        EchecSysteme();
    if (HorsDuDisque(p.Get(), chemin))
        throw EInOutError(CodeHorsDuDisque);
    // Windows refuses to open a read-only file for writing, but some file systems let a
    // privileged account through; the journal is refused all the same.
    BY_HANDLE_FILE_INFORMATION infos;
    if (!GetFileInformationByHandle(p.Get(), &infos))
        EchecSysteme();
    if (infos.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        throw EInOutError(ERROR_ACCESS_DENIED);
    return p;
}

Poignee OuvrirLecture(const std::string& chemin) {
    Poignee p(CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | SansSuivreLiens(chemin), nullptr));
    if (p.Get() == INVALID_HANDLE_VALUE)
        EchecSysteme();
    if (HorsDuDisque(p.Get(), chemin))
        throw EInOutError(CodeHorsDuDisque);
    return p;
}

long long Taille(HANDLE h) {
    LARGE_INTEGER taille;
    if (!GetFileSizeEx(h, &taille))
        EchecSysteme();
    return taille.QuadPart;
}

// A failed write may have stored part of a record: the journal is cut back to where the
// write began, so that it ends on a whole record again. Not when another writer has added
// behind it meanwhile: cutting would take its records away.
void Recouper(HANDLE h, const LARGE_INTEGER& fin) noexcept {
    LARGE_INTEGER taille;
    if (GetFileSizeEx(h, &taille) && taille.QuadPart > fin.QuadPart + static_cast<long long>(FaxRecu::Longueur))
        return;
    if (SetFilePointerEx(h, fin, nullptr, FILE_BEGIN))
        SetEndOfFile(h);
}
