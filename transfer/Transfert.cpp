#include "transfer/Transfert.h"

#include "journal/Existence.h"
#include "transfer/Chemins.h"
#include "transfer/NomLibre.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace {

std::string RaisonEchec(DWORD code, const std::string& depart) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        // Both sides give these codes; the source file tells which one failed.
        return FichierExiste(depart) ? "dossier de destination introuvable"
                                     : "fichier introuvable dans le dossier source";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return "accès refusé ou disque protégé en écriture";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return "disque plein";
    default:
        return "erreur Windows " + std::to_string(code);
    }
}

// The record did not reach the target journal, so its file goes back to where the source
// journal says it is (a copy is simply removed; its original never moved).
void DefaireTransfert(bool copie, const std::string& depart, const std::string& arrivee) {
    if (copie)
        DeleteFileA(arrivee.c_str());
    else
        MoveFileA(arrivee.c_str(), depart.c_str());
}

// Carries one fax: its file under a free name, then its record. Returns why it stayed,
// or nothing once both file and record are in the target. A fax that stays keeps its
// record as read, since in move mode that record goes back into the source journal.
std::optional<std::string> Porter(FichierJournal& cible, LigneFax& ligne, bool copie) {
    const std::string nom = ligne.FichierAffiche();
    if (!EstNomSimple(nom))
        return "nom de fichier non admis";
    // Sought afresh for each fax, so a name taken earlier in this run counts as taken.
    const std::optional<std::string> libre = NomLibre(RepCible, nom);
    if (!libre)
        return "aucun nom libre sur la destination";
    const std::string depart = RepSource + nom;
    const std::string arrivee = RepCible + *libre;
    ligne.Fiche().EcrireFichier(*libre);
    const BOOL fait =
        copie ? CopyFileA(depart.c_str(), arrivee.c_str(), FALSE) : MoveFileA(depart.c_str(), arrivee.c_str());
    if (!fait) {
        const DWORD code = GetLastError();
        ligne.Fiche().EcrireFichier(nom);
        return RaisonEchec(code, depart);
    }
    try {
        EcrireFiche(cible, ligne.Fiche());
    } catch (...) {
        DefaireTransfert(copie, depart, arrivee);
        ligne.Fiche().EcrireFichier(nom);
        throw;
    }
    return std::nullopt;
}

// Bottom of the list up, so the journal is written oldest first. The old content stays
// until FermerJournal puts the new one in its place.
void RecrireSource(const std::vector<LigneFax>& lignes, const std::vector<bool>& partis) {
    FichierJournal source = ReecrireJournal(JournalSource);
    for (std::size_t i = lignes.size(); i-- > 0;) {
        if (!partis[i])
            EcrireFiche(source, lignes[i].Fiche());
    }
    FermerJournal(source);
}

} // namespace

BilanTransfert Transferer(FichierJournal& cible, std::vector<LigneFax>& lignes,
                          const std::vector<std::size_t>& selection, SuiviTransfert& suivi) {
    FichierJournal journalCible = std::move(cible); // closed on every way out
    const bool copie = ModeCopie();
    BilanTransfert bilan;
    std::vector<bool>& partis = bilan.partis; // file and record both in the target
    partis.assign(lignes.size(), false);
    std::vector<FaxNonTransfere>& echecs = bilan.restes;
    std::exception_ptr erreur;
    std::size_t rang = 0;

    try {
        for (const std::size_t position : selection) {
            if (position >= lignes.size())
                continue;
            suivi.DebutFax(++rang, selection.size(), lignes[position].FichierAffiche());
            if (auto raison = Porter(journalCible, lignes[position], copie))
                echecs.push_back({lignes[position].FichierAffiche(), std::move(*raison)});
            else {
                partis[position] = true;
                bilan.transferes.push_back(lignes[position].FichierAffiche());
            }
        }
    } catch (...) {
        erreur = std::current_exception();
    }

    // The records already written stay in the target journal, whatever stopped the loop.
    bool cibleFermee = false;
    try {
        FermerJournal(journalCible);
        cibleFermee = true;
    } catch (...) {
        if (!erreur)
            erreur = std::current_exception();
    }

    // Without a closed target journal nothing proves the records arrived, so the source
    // journal keeps them all. A failed rewrite leaves the old journal whole and the rows too.
    if (!copie && cibleFermee) {
        try {
            RecrireSource(lignes, partis);
        } catch (...) {
            partis.assign(lignes.size(), false); // still listed by the old source journal
            if (!erreur)
                erreur = std::current_exception();
        }
    }

    if (erreur) {
        try {
            std::rethrow_exception(erreur);
        } catch (const std::exception& e) {
            bilan.erreur = e.what();
        } catch (...) {
            bilan.erreur = "Erreur inconnue";
        }
    }
    return bilan;
}

void RetirerLignes(std::vector<LigneFax>& lignes, const std::vector<bool>& partis) {
    if (ModeCopie())
        return;
    std::size_t garde = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (!partis[i]) {
            if (garde != i)
                lignes[garde] = std::move(lignes[i]);
            ++garde;
        }
    }
    lignes.erase(lignes.begin() + static_cast<std::ptrdiff_t>(garde), lignes.end());
}

std::string MessageBilan(const BilanTransfert& bilan) {
    const auto& echecs = bilan.restes;
    if (echecs.empty() && bilan.erreur.empty())
        return {};
    std::string message =
        echecs.size() == 1 ? "Ce fax n'a pas été transféré :" : "Ces fax n'ont pas été transférés :";
    for (const auto& echec : echecs)
        message += "\n" + echec.fichier + " : " + echec.raison;
    if (!bilan.erreur.empty())
        message = bilan.erreur + (echecs.empty() ? "" : "\n\n" + message);
    return message;
}
