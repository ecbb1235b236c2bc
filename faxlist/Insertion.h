#pragma once
// Rows for records appended to a listed journal, put in their place in the order without
// the list being made again.

#include "faxlist/LigneFax.h"

#include <cstddef>
#include <vector>

// Adds one row per listed record (Present not 0), in journal order, each newest first among
// the rows: after those of the same date and time, as a full sort would place it. A row
// whose date or time is not a number goes to the end. Returns the positions the new rows
// took, ascending.
std::vector<std::size_t> InsererLignes(std::vector<LigneFax>& lignes, const std::vector<FaxRecu>& fiches);

// Where rows that were at the positions anciennes (ascending) are after rows were inserted
// at the positions inserees (ascending, as InsererLignes returns them).
std::vector<std::size_t> PositionsApresInsertion(const std::vector<std::size_t>& anciennes,
                                                 const std::vector<std::size_t>& inserees);
