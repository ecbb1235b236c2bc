#pragma once
// When Tramel looks at a drive's medium. A floppy drive tells no one when its disk changes,
// and each look spins it (with no disk in it, the look waits a second or more); so the
// drives are looked at only when the user acts, and drives that announce a disk put in or
// taken out are followed by their notices. A timer looks only where a look is cheap.

#include <windows.h>

// What makes the window look.
enum class Occasion {
    Minuterie,        // the window's periodic timer
    Direction,        // a direction chosen
    Activation,       // the window activated
    ListeDisques,     // the disk list opened
    Transfert,        // a transfer asked
    AvisPeripherique, // Windows announced a disk put in or taken out
};

// Whether the drives and their media are to be looked at on this occasion.
bool SonderDisques(Occasion occasion);

// Whether a journal on a drive of this type (GetDriveType) may be looked at by the timer: a
// fixed or network drive, yes (a notification may be lost there); a removable one, only
// through its change notification.
bool SuivreParMinuterie(UINT typeLecteur);
