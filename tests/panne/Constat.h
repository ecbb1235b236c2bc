#pragma once
// What a run left on disk, read with no fault and checked against the starting set.

#include "tests/panne/JeuDeDepart.h"

#include <string>
#include <vector>

// One plain line per problem; none when every fax of the set is listed by a journal whose
// folder holds its file whole, every journal is made of whole records, every record points
// at its fax's file, and no file of the set was changed or, for the user's files, removed.
std::vector<std::string> Constater(const Dossiers& dossiers);
