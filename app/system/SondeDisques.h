#pragma once
// The drives looked at off the window's thread: a look at a floppy drive without a disk can
// wait a second or more, and the window must go on answering meanwhile. One thread for the
// window's life, woken for each look: starting a thread per look cost more than the look and
// upset the 32-bit emulation some of our machines run. Asked again during a look, it looks
// once more after it.

#include "app/system/Fil.h"
#include "transfer/disks/Disques.h"

#include <windows.h>

#include <string>
#include <vector>

class SondeDisques {
public:
    static constexpr UINT MessageSonde = WM_APP + 4; // a look has ended: call Resultat

    SondeDisques() = default;
    ~SondeDisques() { Attendre(); }
    SondeDisques(const SondeDisques&) = delete;
    SondeDisques& operator=(const SondeDisques&) = delete;

    void Demander(HWND fenetre);
    // On MessageSonde: the drives as the last look found them, and the drives' letters and
    // types. False when no look has ended since the last call.
    bool Resultat(std::vector<Disque>& disques, std::string& lecteurs);
    // Ends the thread once the look under way is over, for the window's end.
    void Attendre();

private:
    void Boucle();

    HWND fenetre_ = nullptr;
    HANDLE demande_ = nullptr; // auto-reset: a look is asked for
    Verrou verrou_;
    bool fin_ = false;             // under verrou_
    bool pret_ = false;            // under verrou_: a look ended since the last Resultat
    std::vector<Disque> disques_;  // under verrou_
    std::string lecteurs_;         // under verrou_
    Fil fil_; // last: it uses everything above
};
