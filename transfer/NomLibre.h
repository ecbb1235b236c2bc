#pragma once
#include <optional>
#include <string>

// True when the name is a plain file name: not empty, not "." or "..", no "\", "/", ":",
// no character below 32 or among <>"|?*, not ending in a dot or a space, not a device
// name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without extension).
bool EstNomSimple(const std::string& nom);

// A name of the same length that is free in the folder: the base (before the first ".")
// counted up until no file of that name exists. Empty when counting cannot give one.
std::optional<std::string> NomLibre(const std::string& dossier, const std::string& nom);

// The name in capitals, as Windows compares file names: two names of one file give the same key.
std::string CleNom(std::string nom);
