#pragma once
// Order of the rows: newest first, by a key made from the date and time texts.

#include "faxlist/LigneFax.h"

#include <cstdint>
#include <string>
#include <vector>

// (((year*13 + month)*32 + day)*24 + hour)*60 + minute, the pairs read year first; years
// below 90 are 20xx. Throws EConvertError naming the first pair that is not a number.
std::int32_t CleDateHeure(const LigneFax& ligne);

// 1 when Item1 is older (comes after), -1 when newer, 0 when equal.
int ListeCompare(const LigneFax& item1, const LigneFax& item2);

// The year of a two-digit pair: below 90 it is 20xx, otherwise 19xx.
std::int64_t AnneeComplete(std::int64_t deuxChiffres);

// "01/03/04" as "01/03/2004", by the same rule; a date not of that form is left as it is.
std::string DateQuatreChiffres(const std::string& date);

// Sorts newest first. A list of fewer than two rows is never compared. On a bad date or
// time the EConvertError passes on and every row stays in the list.
void TrierLignes(std::vector<LigneFax>& lignes);
