#pragma once
// Paths as our sentences name them: the drive, the disk's kind, where a fax is. Folder
// paths end with a backslash and names are joined to them with no separator.

#include <string>

extern const std::string NomJournal;   // "Recu.jrn"
extern const std::string SousRepRecus; // "Recus\"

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
// Where a fax of this path is: "dans Telvio" in the fax program's folder (repFax), "sur la
// disquette A" elsewhere.
std::string Lieu(const std::string& chemin, const std::string& repFax);
// The root of the drive of this letter: "E" gives "E:\".
std::string RacineDe(char lettre);
// The root that GetFileAttributes can ask about: "A:\" or "\\serveur\partage\".
std::string Racine(const std::string& chemin);
// The folder of a file's path, with its separator: "A:\Recu.jrn" gives "A:\"; "." for a bare name.
std::string DossierDe(const std::string& chemin);

