#pragma once
// Why a file call failed and what the user can do about it, in one French sentence that
// goes on its own line under the message naming the file.

#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"

#include <string>

// True when the drive or share holding the path answers (a disk is in the drive). Never
// lets Windows ask the user to insert one.
bool VolumePresent(const std::string& chemin);

// The cause of a failed call on the path (a Windows error code, or the journal's codes of a
// short read or write) and the remedy, which differs on the direction's disk and on the fax
// program's side.
std::string CauseEtRemede(unsigned long code, const std::string& chemin, const Direction& direction);

// The band's words for a listed disk whose faxes cannot leave it: writing its journal is
// refused with this code (a write-protected disk, access denied). No full stop: the band
// goes on after it.
std::string TexteProtection(unsigned long code, const std::string& chemin);
