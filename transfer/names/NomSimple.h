#pragma once
// What a name read from a disk may be, and the counting that makes a free name of it: the
// parts that look at the name's bytes only, without the file system.

#include <cstddef>
#include <string>

// True when the name is a plain file name: not empty, not "." or "..", no "\", "/", ":",
// no character below 32 or among <>"|?*, not ending in a dot or a space, not a device
// name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without extension).
bool EstNomSimple(const std::string& nom);

// True when the name is the journal's ("Recu.jrn") or one of its rewrite's temporary files
// ("Recu.$00"...), in any case: a journal is never a fax, so no record may name one.
bool EstNomDeJournal(const std::string& nom);

// A name a fax's file may have: a plain name that is not the journal's.
bool EstNomDeFax(const std::string& nom);

// Counts the first longueurBase characters of the name up by one, in place: digits count,
// any other character becomes "0". False when the count carries past the first character
// (the name is left counted through).
bool CompterNom(std::string& nom, std::size_t longueurBase);
