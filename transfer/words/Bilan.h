#pragma once
// A transfer told in words: one sentence of what happened, then the faxes grouped by the
// reason they stayed, each reason said once with what to do; and what the band says it did.

#include "transfer/words/BilanTransfert.h"

#include <string>
#include <vector>

struct SensTransfert {
    bool copie = true;  // copied (export) or moved (import)
    std::string source; // where the faxes that stayed are: "dans Telvio"
    std::string cible;  // where they went: "sur la disquette A"
    bool disquette = true; // the disk is a floppy, which one changes; else a disk (a USB stick)
};

struct Direction;
// What the words need of a direction.
SensTransfert SensDe(const Direction& direction);

struct GroupeRapport {
    std::string titre;
    std::vector<std::string> lignes;
};

struct RapportTransfert {
    std::string phrase; // empty when everything went well: then nothing is shown
    std::vector<GroupeRapport> groupes;
};

RapportTransfert FaireRapport(const BilanTransfert& bilan, const SensTransfert& sens);

// The report of a transfer cut short by the window's closing, shown once the window has gone:
// the whole report when anything went wrong beyond the stop itself (a fax that stayed for
// another reason, one copied but still listed at its origin, a file left behind, an error);
// empty otherwise.
RapportTransfert RapportInterrompu(const BilanTransfert& bilan, const SensTransfert& sens);

// The whole report as text: the sentence, then each group's title and its faxes indented.
std::string TexteRapport(const RapportTransfert& rapport);

// "Martin, 01/03/04 10:20, FAX00030.DAT, devenu FAX00147.DAT"
std::string NommerFax(const FaxNomme& fax);

// What a transfer did, for the band: "3 fax copiés sur A: à 10:42", "2 fax déplacés vers C:
// à 10:42", with ", 1 déjà sur A:" when faxes were left out for being there already.
std::string TexteFait(const BilanTransfert& bilan, const SensTransfert& sens, const std::string& heure);
