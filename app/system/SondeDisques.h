#pragma once
// The drives looked at off the window's thread: a look at a floppy drive without a disk can
// wait a second or more, and the window must go on answering meanwhile. One look at a time;
// asked again during one, it looks once more after it.

#include "app/system/Fil.h"
#include "transfer/Disques.h"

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
    // On MessageSonde: the drives as the look found them, and the drives' letters and types.
    // False when no look had ended.
    bool Resultat(std::vector<Disque>& disques, std::string& lecteurs);
    // Waits for the look under way, for the window's end.
    void Attendre();

private:
    void Lancer();

    HWND fenetre_ = nullptr;
    bool encore_ = false;
    std::vector<Disque> disques_; // written by the look, read once it is joined
    std::string lecteurs_;
    Fil fil_; // last: it uses everything above
};
