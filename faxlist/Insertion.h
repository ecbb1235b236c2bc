#pragma once
// Rows for records appended to a listed journal, put in their place in the order without
// the list being made again.

#include "faxlist/LigneFax.h"

#include <cstddef>
#include <vector>

// Adds one row per listed record (Present not 0), each newest first among the rows: after
// those of the same date and time, the new ones among themselves in journal order, as a full
// sort would place them. A row whose date or time is not a number goes to the end. The new
// rows are sorted, then merged in one pass from the end: each row already listed moves once
// at most, whatever the number of new rows. Returns the positions the new rows took, ascending.
std::vector<std::size_t> InsererLignes(std::vector<LigneFax>& lignes, const std::vector<FaxRecu>& fiches);

// How many rows InsererLignes would add for these records.
std::size_t LignesAjoutees(const std::vector<FaxRecu>& fiches);

// Where rows that were at the positions anciennes (ascending) are after rows were inserted
// at the positions inserees (ascending, as InsererLignes returns them).
std::vector<std::size_t> PositionsApresInsertion(const std::vector<std::size_t>& anciennes,
                                                 const std::vector<std::size_t>& inserees);
