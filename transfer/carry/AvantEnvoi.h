#pragma once
// The checks before a transfer that touch a disk, and its target journal opened for appending.
// They run on the transfer's thread, first: a floppy that takes a minute to answer never stops
// the window. A refusal is a value the window tells in a box and notes in the history.

#include "journal/Journal.h"
#include "transfer/disks/Direction.h"
#include "transfer/disks/Disques.h"

#include <string>

struct AvantEnvoi {
    // What the window does after telling a refusal: look at the drives, or measure the room and
    // the protection again.
    enum class Refus { Aucun, DisqueParti, SourceProtegee, AjoutImpossible };
    Refus refus = Refus::Aucun;
    std::string message; // the box's text
    std::string note;    // the history's reason
    FichierJournal cible; // open for appending when nothing is refused
};

// lettre and retenu: the chosen disk as the window knows it, checked still in its drive.
AvantEnvoi VerifierAvantEnvoi(const Direction& d, char lettre, const DisqueRetenu& retenu);
