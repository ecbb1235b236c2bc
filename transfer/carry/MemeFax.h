#pragma once
// Two records of one fax: equal in every byte but their file name, which a transfer may have
// changed to a free one.

#include "journal/FaxRecu.h"

#include <string>

// The record's bytes with its file name field blanked: equal for two records of one fax.
std::string CleSansNom(const FaxRecu& fiche);
