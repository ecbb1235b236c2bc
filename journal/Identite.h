#pragma once
// Who a file or a folder is, whatever its path is spelled: the volume's serial number and the
// file's index on it, which every Windows gives through GetFileInformationByHandle.

#include <optional>
#include <string>

#include <windows.h>

struct IdentiteFichier {
    DWORD volume = 0;
    DWORD indexHaut = 0;
    DWORD indexBas = 0;

    // Some volumes give no index (0); their files are then told apart by their full paths.
    bool Connue() const { return indexHaut != 0 || indexBas != 0; }
    bool operator==(const IdentiteFichier&) const = default;
};

// The identity of an open file; unknown (all 0) when the volume gives none.
IdentiteFichier IdentiteDe(HANDLE h);

// A file as it was seen through a handle, to know it again later under the same path: a disk
// swapped meanwhile may hold another file of that name.
struct FichierVu {
    IdentiteFichier identite;
    unsigned long long taille = 0;
    FILETIME ecriture{}; // last written
};

// What an open file is now; nothing when the handle cannot tell.
std::optional<FichierVu> VuDe(HANDLE h);

// True when maintenant may be the file seen avant: same volume, same length, same time of last
// write, and same index where both give one (a volume without indexes is told by the rest).
bool MemeFichierVu(const FichierVu& avant, const FichierVu& maintenant);

// The identity of the file or folder at a path, without changing it; nothing when it cannot
// be opened (missing, no disk).
std::optional<IdentiteFichier> IdentiteDe(const std::string& chemin);

// True when both paths name one file or one folder: by identity where the volume gives one,
// else by full path, case ignored.
bool MemeFichier(const std::string& a, const std::string& b);
// The same with their identities already asked (nothing: the path could not be opened), for a
// file compared again and again: under Wine each identity is a round trip to the mount manager.
bool MemeFichier(const std::string& a, const std::optional<IdentiteFichier>& ia, const std::string& b,
                 const std::optional<IdentiteFichier>& ib);
