#pragma once
// The listed journal looked at off the window's thread: opening a journal on a network share
// or a slow disk can wait, and the window must go on answering meanwhile. One thread for the
// window's life, woken for each look, as the drives' look is; asked again during a look, it
// looks once more after it. Each look's result carries the journal it was asked for: a result
// of a journal followed before is dropped.

#include "app/system/Fil.h"
#include "faxlist/SuiviJournal.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class RegardJournal {
public:
    static constexpr UINT MessageRegard = WM_APP + 5; // a look has ended: call Resultat

    RegardJournal() = default;
    ~RegardJournal() { Attendre(); }
    RegardJournal(const RegardJournal&) = delete;
    RegardJournal& operator=(const RegardJournal&) = delete;

    // From now on, follows this journal from a load that read octetsLus bytes of it (nothing:
    // the load failed), or none; the thread starts at the first.
    void Suivre(HWND fenetre, const std::string& journal, std::optional<unsigned long long> octetsLus);
    void Arreter();
    bool Actif() const { return actif_; }
    // One look at the journal followed.
    void Demander();
    // On MessageRegard, or at any time: what the last look found, once. False when no look
    // of the journal followed now has ended since the last call.
    bool Resultat(SuiviJournal::Changement& changement, std::vector<FaxRecu>& nouvelles);
    // Ends the thread once the look under way is over, for the window's end.
    void Attendre();

private:
    struct Depart {
        std::string journal; // empty: follow nothing
        std::optional<unsigned long long> octetsLus;
    };
    void Boucle();

    bool actif_ = false;    // the window's side: a journal is followed
    HANDLE evenement_ = nullptr; // auto-reset: something is asked of the thread
    Verrou verrou_;
    HWND fenetre_ = nullptr;                    // under verrou_
    unsigned generation_ = 0;                   // under verrou_: counts the journals followed
    std::optional<Depart> depart_;              // under verrou_: to start following, before any look
    bool demande_ = false;                      // under verrou_: a look is asked for
    bool fin_ = false;                          // under verrou_
    bool pret_ = false;                         // under verrou_: a look ended since the last Resultat
    unsigned generationResultat_ = 0;           // under verrou_
    SuiviJournal::Changement changement_{};     // under verrou_
    std::vector<FaxRecu> nouvelles_;            // under verrou_
    SuiviJournal suivi_;                        // the thread's alone
    Fil fil_; // last: it uses everything above
};
