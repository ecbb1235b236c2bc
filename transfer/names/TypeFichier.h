#pragma once
// A file's type as Windows takes it when it "opens" it, and whether opening it would run or
// interpret it instead of showing it. A name on a disk from outside is chosen by whoever made
// the disk: opening "LIRE.BAT" from the list must not run it.

#include <string>

// The extension Windows goes by, in capitals: after the last dot of the name once the dots
// and spaces it drops at the end are gone; empty when there is none.
std::string TypeFichier(const std::string& nom);

// True when Windows would run or interpret a file of this name when opening it: programs and
// libraries, command and batch files, scripts, shortcuts, HTML applications, installers,
// control-panel items, screen savers, registry files, help files that run code, setup files,
// packages and disk images Windows installs or mounts, and shell handlers named by a class
// identifier.
bool TypeExecutable(const std::string& nom);
