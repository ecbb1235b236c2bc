#pragma once
// The settings and the four paths of the chosen direction. Folder paths end with a
// backslash and names are joined to them with no separator.

#include <string>

extern const std::string RepDisquette; // "A:\"
extern const std::string NomJournal;   // "Recu.jrn"
extern const std::string SousRepRecus; // "Recus\"
extern std::string RepFax;             // the fax program's folder, exactly as read

extern std::string JournalSource;
extern std::string JournalCible;
extern std::string RepSource;
extern std::string RepCible;

// Set the four paths, in the order above, for the direction.
void FixerCheminsExport();
void FixerCheminsImport();

// Files are copied when the target folder starts with a capital "A", moved otherwise;
// after a move the source journal is rewritten.
bool ModeCopie();
