#pragma once
// The window's side of following the listed journal and the disks: a timer of the window's
// thread looks, without waiting, at a change notification on the journal's folder and,
// every few seconds, at the journal's size and the drives (a floppy, a network folder, a
// lost notification). No thread, and no call on the window's thread that waits.

#include "faxlist/SuiviJournal.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class Veille {
public:
    static constexpr UINT_PTR IdMinuterie = 17;
    static constexpr UINT Periode = 500;       // ms between looks at the notification
    static constexpr int ToursParControle = 3; // looks between checks of the size and the drives

    Veille() = default;
    ~Veille() { Finir(); }
    Veille(const Veille&) = delete;
    Veille& operator=(const Veille&) = delete;

    // Starts the timer; Finir stops it.
    void Demarrer(HWND fenetre);
    void Finir();
    // Follows this journal from a load that read octetsLus bytes of it (nothing: the load failed).
    void Suivre(const std::string& journal, std::optional<unsigned long long> octetsLus);
    // Follows no journal (no direction chosen, or a transfer running).
    void Arreter();

    // On the timer: whether the journal changed, with its new records; and whether it is time
    // for the periodic check of the drives.
    SuiviJournal::Changement Tour(std::vector<FaxRecu>& nouvelles, bool& controleDisques);

private:
    void FermerNotification();

    HWND fenetre_ = nullptr;
    HANDLE notification_ = INVALID_HANDLE_VALUE;
    SuiviJournal suiviJournal_;
    int tour_ = 0;
};
