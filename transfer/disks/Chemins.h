#pragma once
// The settings and the four paths of the chosen direction. Folder paths end with a
// backslash and names are joined to them with no separator.

#include <string>

extern std::string RepDisquette;       // the chosen disk's root: "A:\" unless another disk is chosen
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

// Makes the root of the drive of this letter ("E") the disk of both directions. "A" is the floppy drive.
void ChoisirLecteur(char lettre);
// The chosen drive as the captions name it: "A:", "E:".
std::string Lecteur();
// "A:" for a path on drive A:, the share or the folder otherwise.
std::string Lecteur(const std::string& chemin);
// Drives as our sentences name them, so that a drive's colon never meets punctuation:
// "A" for "A:\...", the share otherwise.
std::string NomLecteur(const std::string& chemin);
// A floppy drive's path: drives A and B, as DOS gave them to floppies.
bool EstDisquette(const std::string& chemin);
// "la disquette A" (drives A and B), "le disque E", "le partage \\serveur\partage".
std::string Support(const std::string& chemin);
// A sentence's start: "le disque E" gives "Le disque E".
std::string Majuscule(std::string texte);
// A sentence's start after ";": "Aucun fax" gives "aucun fax"; "Windows", "Telvio" stay.
std::string Minuscule(std::string texte);
// Where a fax of this path is: "dans Telvio" in the fax program's folder, "sur la disquette A" elsewhere.
std::string Lieu(const std::string& chemin);
// The root that GetFileAttributes can ask about: "A:\" or "\\serveur\partage\".
std::string Racine(const std::string& chemin);

// With A: chosen, files are copied when the target folder starts with a capital "A", moved
// otherwise; with another disk, copied when the target is that disk (an export). After a
// move the source journal is rewritten.
bool ModeCopie();
