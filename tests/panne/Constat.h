#pragma once
// What a run left on disk, read with no fault and checked against the starting set.

#include "tests/panne/JeuDeDepart.h"

#include <optional>
#include <string>
#include <vector>

// One plain line per problem; none when every fax of the set is listed by a journal whose
// folder holds its file whole, every journal is made of whole records each of which is a record
// of the set byte for byte (but for the name given on the way), every record points at its fax's
// file, and no file of the set was changed or, for the user's files, removed.
// With sourceIntacte, also that every fax of that side is still listed by its journal under its
// own name with its file untouched: what a transfer that could not commit must leave.
std::vector<std::string> Constater(const Dossiers& dossiers, std::optional<Cote> sourceIntacte = std::nullopt);
