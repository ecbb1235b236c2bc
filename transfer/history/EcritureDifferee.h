#pragma once
// Text appended to a file by a thread of its own, so that a slow or absent disk (a profile
// redirected to a network share) never holds up the thread that hands the text over. Batches
// are written in the order given, each with one open and one flush.

#include <windows.h>

#include <string>
#include <vector>

struct LotTexte {
    std::string chemin;
    std::string entete; // written first when the file is new or empty; once more, as a line of its
                        // own, in a file that does not hold it (other columns, of an earlier version)
    std::string texte;
    std::string quoi; // what the batch stands for, told with its failure
};

// A batch that could not be written: what it stood for, and why.
struct EchecLot {
    std::string quoi, pourquoi;
    bool operator==(const EchecLot&) const = default;
};

// Queues the batch; returns its number for AttendreLot.
unsigned long long DeposerLot(LotTexte lot);

// Waits until that batch is written or has failed, at most delai milliseconds; false when it
// is still waiting for the disk (it will be written when the disk answers).
bool AttendreLot(unsigned long long numero, DWORD delai);

// Waits until every batch queued so far is written or has failed, at most delai milliseconds
// (0 only looks): what the batches still waiting stand for, oldest first.
std::vector<std::string> LotsEnAttente(DWORD delai);

// The batches that could not be written since the last call, oldest first, each told once.
std::vector<EchecLot> EchecsLots();

// What the batches are written with (WriteFile); tests hold it to play a disk that hangs.
extern BOOL(WINAPI* EcritureLot)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
