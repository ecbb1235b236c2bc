#pragma once
// The window's side of following the listed journal: a timer of the window's thread looks,
// without waiting, at a change notification on the journal's folder and, every few seconds,
// asks for a look at the journal itself where that look is cheap (a network folder, a lost
// notification); never at a removable drive's, which would spin a floppy. The journal is
// read off the window's thread (RegardJournal), which posts what it found. The drives are not
// its business: the window looks at them when the user acts. No call that waits.

#include "app/system/PriseDossier.h"
#include "app/system/RegardJournal.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class Veille {
public:
    static constexpr UINT_PTR IdMinuterie = 17;
    static constexpr UINT Periode = 500;       // ms between looks at the notification
    static constexpr int ToursParControle = 3; // looks between checks of the journal itself

    Veille() = default;
    ~Veille() { Finir(); }
    Veille(const Veille&) = delete;
    Veille& operator=(const Veille&) = delete;

    // Starts the timer; Finir stops it.
    void Demarrer(HWND fenetre);
    void Finir();
    // Follows this journal, on a drive of this type (GetDriveType, asked off the window's thread),
    // from a load that read octetsLus bytes of it (nothing: the load failed).
    void Suivre(const std::string& journal, UINT typeLecteur, std::optional<unsigned long long> octetsLus);
    // Follows no journal (no direction chosen, or a transfer running).
    void Arreter();

    // The next tick looks at the journal once: a look at its drive has just found it ready.
    void RegarderUneFois() { regardDu_ = true; }
    // On the timer, or when a look has ended (RegardJournal::MessageRegard): what the last
    // look found, once; without one, the timer's turn, which may ask for a look.
    SuiviJournal::Changement Tour(std::vector<FaxRecu>& nouvelles);

    // WM_DEVICECHANGE: a removable drive to let go of so that it can be ejected, or to hold again.
    void Avis(WPARAM evenement, LPARAM donnees) { prise_.Avis(evenement, donnees); }
    const PriseDossier& Prise() const { return prise_; }

private:
    HWND fenetre_ = nullptr;
    PriseDossier prise_;
    RegardJournal regard_;
    bool parMinuterie_ = false; // the journal may be looked at without a notification
    bool regardDu_ = false;     // one look owed since the listing, before the notification began
    int tour_ = 0;
};
