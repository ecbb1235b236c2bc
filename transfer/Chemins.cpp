#include "transfer/Chemins.h"

std::string RepDisquette = "A:\\";
const std::string NomJournal = "Recu.jrn";
const std::string SousRepRecus = "Recus\\";
std::string RepFax;

std::string JournalSource;
std::string JournalCible;
std::string RepSource;
std::string RepCible;

// RepFax is joined as read: a folder without its closing backslash gives "C:\FAXRecu.jrn".
void FixerCheminsExport() {
    JournalSource = RepFax + NomJournal;
    JournalCible = RepDisquette + NomJournal;
    RepSource = RepFax + SousRepRecus;
    RepCible = RepDisquette;
}

void FixerCheminsImport() {
    JournalSource = RepDisquette + NomJournal;
    JournalCible = RepFax + NomJournal;
    RepSource = RepDisquette;
    RepCible = RepFax + SousRepRecus;
}

void ChoisirLecteur(char lettre) {
    RepDisquette = std::string(1, lettre) + ":\\";
}

std::string Lecteur() {
    return RepDisquette.substr(0, 2);
}

// With A:, only the capital letter counts: a fax folder written "a:\..." makes an import
// move. Another disk's letter says nothing of the direction: an export to E: copies.
bool ModeCopie() {
    if (RepDisquette == "A:\\")
        return !RepCible.empty() && RepCible.front() == 'A';
    return RepCible == RepDisquette;
}

// The root that GetFileAttributes can ask about: "A:\" or "\\serveur\partage\".
std::string Racine(const std::string& chemin) {
    if (chemin.size() >= 2 && chemin[1] == ':')
        return chemin.substr(0, 2) + "\\";
    if (chemin.rfind("\\\\", 0) == 0) {
        const auto partage = chemin.find('\\', 2);
        const auto fin = partage == std::string::npos ? std::string::npos : chemin.find('\\', partage + 1);
        return fin == std::string::npos ? chemin + "\\" : chemin.substr(0, fin + 1);
    }
    return chemin;
}

std::string Lecteur(const std::string& chemin) {
    if (chemin.size() >= 2 && chemin[1] == ':')
        return chemin.substr(0, 2);
    std::string racine = Racine(chemin);
    if (racine.size() > 1 && racine.back() == '\\')
        racine.pop_back();
    return racine;
}
