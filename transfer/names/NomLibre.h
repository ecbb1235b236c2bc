#pragma once
#include "transfer/names/NomSimple.h"

#include <optional>
#include <string>

// A name of the same length that is free in the folder: the base (before the first ".")
// counted up until no file of that name exists and the name is one a fax may have (never a
// device nor the journal's). Empty when counting cannot give one.
std::optional<std::string> NomLibre(const std::string& dossier, const std::string& nom);

// The name in capitals, as Windows compares file names: two names of one file give the same key.
std::string CleNom(std::string nom);
