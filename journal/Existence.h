#pragma once
#include <string>

// True when a file, not a folder, exists at the path. A search that fails for any reason
// (no disk, missing folder) counts as no file. A path holding a wildcard never reaches
// the search and counts as no file.
bool FichierExiste(const std::string& chemin);
