/*
 * Decides whether a file name is of a type Windows would run. The built-in list answers first;
 * only a name it lets through is put to the system's function, found on first use.
 */
#include "transfer/names/TypeDangereux.h"

#include "transfer/names/TypeFichier.h"

#include <windows.h>

namespace {

using AssocIsDangerous = BOOL(WINAPI*)(LPCWSTR);

// shlwapi's AssocIsDangerous (Windows XP SP1 on), from the system folder's copy only.
AssocIsDangerous FonctionSysteme() {
    char dossier[MAX_PATH] = "";
    const UINT n = GetSystemDirectoryA(dossier, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, the buffer not having been filled.
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    const std::string chemin = std::string(dossier) + "\\shlwapi.dll";
    HMODULE module = GetModuleHandleA(chemin.c_str());
    if (!module)
        module = LoadLibraryExA(chemin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module ? reinterpret_cast<AssocIsDangerous>(
                        reinterpret_cast<void*>(GetProcAddress(module, "AssocIsDangerous")))
                  : nullptr;
}

} // namespace

bool TypeDangereux(const std::string& nom) {
    if (TypeExecutable(nom))
        return true;
    // Looked up once; a null result is kept too, leaving the built-in list alone to decide.
    static const AssocIsDangerous systeme = FonctionSysteme();
    const std::string type = TypeFichier(nom);
    if (!systeme || type.empty())
        return false;
    // The function expects the extension with its dot, which TypeFichier leaves out.
    std::wstring extension = L".";
    for (const char c : type)
        extension += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return systeme(extension.c_str()) != FALSE;
}
