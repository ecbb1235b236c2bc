#pragma once
#include "faxlist/LigneFax.h"

#include <string>
#include <vector>

// Empties the rows, then adds one per record of the journal whose Present is not 0, in
// journal order (unsorted). An EInOutError passes on with the rows read so far kept.
// Returns the bytes of the whole records read, listed or not.
unsigned long long RemplirLignes(std::vector<LigneFax>& lignes, const std::string& journal);
