#pragma once
// Whether Windows would run or interpret a file of this name: our own list of such types
// (TypeExecutable) and the system's (AssocIsDangerous, where Windows has it). Neither opening a
// row nor an import hands such a file on as a fax.

#include <string>

bool TypeDangereux(const std::string& nom);
