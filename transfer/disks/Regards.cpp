/*
 * Answers from its argument alone, so asking never touches a drive.
 */
#include "transfer/disks/Regards.h"

bool SonderDisques(Occasion occasion) {
    return occasion != Occasion::Minuterie;
}

bool SuivreParMinuterie(UINT typeLecteur) {
    return typeLecteur != DRIVE_REMOVABLE && typeLecteur != DRIVE_CDROM;
}
