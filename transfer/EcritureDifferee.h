#pragma once
// Text appended to a file by a thread of its own, so that a slow or absent disk (a profile
// redirected to a network share) never holds up the thread that hands the text over. Batches
// are written in the order given, each with one open and one flush.

#include <windows.h>

#include <optional>
#include <string>

struct LotTexte {
    std::string chemin;
    std::string entete; // written first when the file is new or empty; once more, as a line of its
                        // own, in a file that does not hold it (other columns, of an earlier version)
    std::string texte;
};

// Queues the batch; returns its number for AttendreLot.
unsigned long long DeposerLot(LotTexte lot);

// Waits until that batch is written or has failed, at most delai milliseconds; false when it
// is still waiting for the disk (it will be written when the disk answers).
bool AttendreLot(unsigned long long numero, DWORD delai);

// Why the last batch that could not be written failed, once; nothing when none failed since
// the last call.
std::optional<std::string> EchecLot();

// What the batches are written with (WriteFile); tests hold it to play a disk that hangs.
extern BOOL(WINAPI* EcritureLot)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
