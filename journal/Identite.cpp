#include "journal/Identite.h"

IdentiteFichier IdentiteDe(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION infos;
    if (!GetFileInformationByHandle(h, &infos))
        return {};
    return {infos.dwVolumeSerialNumber, infos.nFileIndexHigh, infos.nFileIndexLow};
}

std::optional<FichierVu> VuDe(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION infos;
    if (!GetFileInformationByHandle(h, &infos))
        return std::nullopt;
    return FichierVu{{infos.dwVolumeSerialNumber, infos.nFileIndexHigh, infos.nFileIndexLow},
                     (static_cast<unsigned long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow,
                     infos.ftLastWriteTime};
}

bool MemeFichierVu(const FichierVu& avant, const FichierVu& maintenant) {
    if (avant.identite.volume != maintenant.identite.volume || avant.taille != maintenant.taille ||
        CompareFileTime(&avant.ecriture, &maintenant.ecriture) != 0)
        return false;
    if (avant.identite.Connue() && maintenant.identite.Connue())
        return avant.identite == maintenant.identite;
    return true;
}

std::optional<IdentiteFichier> IdentiteDe(const std::string& chemin) {
    // No access asked, every sharing allowed: the fax program may hold the journal open. A
    // folder opens only with backup semantics.
    const HANDLE h = CreateFileA(chemin.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const IdentiteFichier identite = IdentiteDe(h);
    CloseHandle(h);
    return identite;
}

namespace {

std::string CheminComplet(const std::string& chemin) {
    char complet[MAX_PATH * 2];
    const DWORD n = GetFullPathNameA(chemin.c_str(), sizeof complet, complet, nullptr);
    std::string resultat = n > 0 && n < sizeof complet ? std::string(complet, n) : chemin;
    while (resultat.size() > 3 && (resultat.back() == '\\' || resultat.back() == '/'))
        resultat.pop_back();
    return resultat;
}

} // namespace

bool MemeFichier(const std::string& a, const std::string& b) {
    return MemeFichier(a, IdentiteDe(a), b, IdentiteDe(b));
}

bool MemeFichier(const std::string& a, const std::optional<IdentiteFichier>& ia, const std::string& b,
                 const std::optional<IdentiteFichier>& ib) {
    if (ia && ib && ia->Connue() && ib->Connue())
        return *ia == *ib;
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, CheminComplet(a).c_str(), -1, CheminComplet(b).c_str(),
                          -1) == CSTR_EQUAL;
}
