#pragma once
// Whether a journal that can be read may also be written: a floppy's write-protect tab, a
// stick's switch or a read-only journal lets Tramel list its faxes, never move them.

#include <optional>
#include <string>

// The Windows error code that refuses writing to the existing journal at chemin (a
// write-protected disk, access denied), or nothing when it opens for writing or fails for
// another reason (missing, held by another program), which the transfer tells in its turn.
std::optional<unsigned long> EcritureRefusee(const std::string& chemin);
