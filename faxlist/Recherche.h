#pragma once
// The list's search as the user types: the next row whose sender starts with the typed text.

#include "faxlist/LigneFax.h"

#include <string>
#include <vector>

// The position of the first row from depart on (then from the top up to depart, when
// boucler) whose sender starts with debut, capitals and small letters alike; -1 when none.
int ChercherEmetteur(const std::vector<LigneFax>& lignes, int depart, const std::string& debut, bool boucler);
