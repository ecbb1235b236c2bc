#include "transfer/carry/EffacementVerifie.h"

#include "journal/Poignee.h"
#include "journal/SurDisque.h"

BOOL(WINAPI* EffacementSource)(HANDLE) = EffacerParPoignee;
void (*AvantEffacement)(const std::string&) = nullptr;

namespace {

// ntdll's own types, declared here: the compilers' headers do not agree on them.
struct BlocEtat {
    union {
        LONG etat;
        PVOID pointeur;
    };
    ULONG_PTR information;
};
using FixerInformation = LONG(WINAPI*)(HANDLE, BlocEtat*, PVOID, ULONG, int);
using CodeWindows = ULONG(WINAPI*)(LONG);
constexpr int ClasseDisposition = 13; // FileDispositionInformation: one BOOLEAN, DeleteFile

template <class Fonction> Fonction DeNtdll(const char* nom) {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll ? reinterpret_cast<Fonction>(reinterpret_cast<void*>(GetProcAddress(ntdll, nom))) : nullptr;
}

bool DossierPresent(const std::string& dossier) {
    const DWORD attributs = GetFileAttributesA(dossier.c_str());
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A file that would not open counts as gone only when Windows says so plainly, from a folder
// that is still there: a pulled disk proves nothing (Wine even calls its files "not found"),
// and the user must hear of the file.
bool Parti(const std::string& chemin, DWORD erreur, const std::string& dossier) {
    const bool introuvable =
        erreur == ERROR_FILE_NOT_FOUND ||
        (GetFileAttributesA(chemin.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND);
    return introuvable && DossierPresent(dossier);
}

} // namespace

BOOL WINAPI EffacerParPoignee(HANDLE h) {
    const auto fixer = DeNtdll<FixerInformation>("NtSetInformationFile");
    if (!fixer) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    BlocEtat bloc{};
    BOOLEAN effacer = TRUE;
    const LONG etat = fixer(h, &bloc, &effacer, sizeof effacer, ClasseDisposition);
    if (etat >= 0)
        return TRUE;
    const auto code = DeNtdll<CodeWindows>("RtlNtStatusToDosError");
    SetLastError(code ? code(etat) : ERROR_GEN_FAILURE);
    return FALSE;
}

// Asked for deletion only, with every sharing (a reader keeps the file until it lets go, as
// DeleteFile would), and on a removable disk the link itself rather than what it points to.
IssueEffacement EffacerSiMeme(const std::string& chemin, const FichierVu& vu) {
    const std::string dossier = chemin.substr(0, chemin.find_last_of("\\/") + 1);
    Poignee fichier(CreateFileA(chemin.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                SansSuivreLiens(chemin), nullptr));
    if (!fichier.Valide())
        return Parti(chemin, GetLastError(), dossier) ? IssueEffacement::Effacee : IssueEffacement::Restee;
    const std::optional<FichierVu> maintenant = VuDe(fichier.Get());
    if (!maintenant)
        return IssueEffacement::Restee;
    if (!MemeFichierVu(vu, *maintenant))
        return IssueEffacement::Autre;
    if (!EffacementSource(fichier.Get()))
        return IssueEffacement::Restee;
    // The file goes as this last handle closes. A disk pulled meanwhile proves nothing: the file
    // went only if its folder is still there without it.
    if (!CloseHandle(fichier.Lacher()) || !DossierPresent(dossier))
        return IssueEffacement::Restee;
    Poignee apres(CreateFileA(chemin.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, SansSuivreLiens(chemin), nullptr));
    if (apres.Valide()) {
        const std::optional<FichierVu> reste = VuDe(apres.Get());
        if (reste && MemeFichierVu(vu, *reste))
            return IssueEffacement::Restee;
    }
    return IssueEffacement::Effacee;
}
