#pragma once
// Test fixtures on real files: a private temporary folder, whole-file reads and writes,
// and records built field by field.

#include "journal/FaxRecu.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder under %TEMP%, removed with everything in it at the end of the test.
// Chemin() ends with a backslash.
class DossierTemporaire {
public:
    DossierTemporaire();
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const std::string& Chemin() const { return chemin_; }

private:
    std::string chemin_;
};

// Removes a folder and everything in it (ignores what is missing).
void SupprimerArborescence(const std::string& dossier);
// Removes every entry inside a folder, keeping the folder.
void ViderDossier(const std::string& dossier);

// The names of the entries of a folder (its path ends with a backslash), sorted.
std::vector<std::string> ContenuDossier(const std::string& dossier);

std::string LireOctets(const std::string& chemin);
void EcrireOctets(const std::string& chemin, std::string_view octets);
// Appends as the fax program does while Tramel runs: a handle of its own, for appending,
// sharing reading and writing; the file is created when missing.
void AjouterCommeTelvio(const std::string& chemin, std::string_view octets);
bool Existe(const std::string& chemin);
// Makes lien a symbolic link of the Unix file system to cible, as a disk from outside may
// carry one. Both are Windows paths. Wine shows the link as the file it points to, lists no link
// to a file in a folder, and DeleteFileA on it deletes what it points to: OterLien removes it,
// before its target goes.
void LienSymbolique(const std::string& cible, const std::string& lien);
void OterLien(const std::string& lien);

// A record with the given texts and numbers; every reserved byte is filled with a pattern
// that depends on the seed, so a test can tell the bytes were carried unchanged.
struct ChampsFiche {
    std::string emetteur = "Dupont SA";
    std::string date = "01/02/03";
    std::string heure = "10:20";
    std::string fichier = "FAX00001.DAT";
    std::uint16_t pages = 1;
    std::string duree = "00:01:10";
    std::uint16_t codeErreur = 0;
    std::uint16_t resolution = 0;
    std::uint16_t vitesse = 5;
    std::uint16_t present = 1;
    std::int32_t taille = 1234;
    std::string remarque;
};
FaxRecu FaireFiche(const ChampsFiche& champs, unsigned graine = 1);

// The bytes of a journal holding these records.
std::string OctetsJournal(const std::vector<FaxRecu>& fiches);
std::vector<FaxRecu> FichesDe(const std::string& octetsJournal);
