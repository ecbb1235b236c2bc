#pragma once
// The faxes a fault-injection run starts from, on both sides: laid on disk before each run
// and known here, so that what a run leaves can be checked against them.

#include "journal/FaxRecu.h"

#include <string>
#include <vector>

// The two folders of a run, as Windows paths ending with a backslash: the fax program's
// folder (its journal and Recus\) and the folder behind drive A:.
struct Dossiers {
    std::string fax;
    std::string disquette;

    std::string JournalFax() const { return fax + "Recu.jrn"; }
    std::string Recus() const { return fax + "Recus\\"; }
    std::string JournalDisquette() const { return disquette + "Recu.jrn"; }
};

enum class Cote { Fax, Disquette };

struct FaxDeDepart {
    FaxRecu fiche;
    std::string contenu; // its image file
    Cote cote;           // the side whose journal lists it at the start
};

// A file of the user's, listed by no journal, whose name a transfer's target name clashes with.
struct FichierUtilisateur {
    std::string nom;
    std::string contenu;
    Cote cote;
};

struct JeuDeDepart {
    std::vector<FaxDeDepart> fax;
    std::vector<FichierUtilisateur> autres;
};

// Always the same set: three faxes on each side, distinct contents, one file large enough to
// be copied in several writes, and names taken on both sides so that free names are counted up.
const JeuDeDepart& Jeu();

// The folder of one side: Recus\ for the fax program, the floppy itself for A:.
std::string DossierImages(const Dossiers& dossiers, Cote cote);

// Empties both folders and lays the set out in them.
void PoserJeu(const Dossiers& dossiers);
