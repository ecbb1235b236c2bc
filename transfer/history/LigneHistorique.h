#pragma once
// A history line's fields from what a transfer did with one fax, or from its refusal: plain
// texts, so that they build and are fuzzed without the file system.

#include "journal/FaxRecu.h"

#include <string>
#include <vector>

enum class IssueFax { Transfere, Reste, DejaPresent };

struct FaxHistorique {
    FaxRecu fiche;        // as listed: sender, date and time received, pages, remark
    std::string nomAvant; // the file's name in the source
    std::string nomApres; // its name in the target; empty when it did not go
    unsigned long long taille = 0;
    std::string sha256; // of the verified copy's reads; empty for a fax not copied
    IssueFax issue = IssueFax::Transfere;
    std::string raison; // why it stayed
};

// A fax's line: the transfer's fields (when, who, where, which disk), then the fax's: sender,
// received (four-digit year), pages, remark, names, size, digest, result and its short reason.
// deja: the reason of a fax the target held already ("déjà dans Telvio").
std::string LigneHistorique(const std::vector<std::string>& transfert, const FaxHistorique& fax,
                            const std::string& deja);

// The line of a transfer refused before any copy: the transfer's fields, "refusé" and why.
std::string LigneRefus(const std::vector<std::string>& transfert, const std::string& raison);

// A reason as one short cell: its first line, before any " : " that goes on to explain it,
// without a capital or a full stop ("La disquette a été retirée : ..." gives "la disquette a
// été retirée").
std::string RaisonCourte(const std::string& raison);
