/*
 * Checks that a transfer still works on the journal that was listed, and that source and target
 * are distinct. RelireSource reads the journal again in blocks, digests as many records as were
 * listed and sets aside those behind them. RefusIdentite compares the two journals, then the two
 * folders, and returns the text of the first clash.
 */
#include "transfer/carry/JournalListe.h"

#include "journal/Empreinte.h"
#include "journal/Identite.h"

#include <span>

const std::string MessageSourceChangee =
    "Le disque ou le journal a changé depuis l'affichage de la liste : aucun fax n'a été transféré.\n"
    "La liste a été relue ; choisissez de nouveau les fax à transférer.";
const std::string MessageSourceChangeeAuCommit =
    "Le disque ou le journal de départ a changé pendant le transfert : il a été laissé tel quel, et les fax "
    "copiés restent aussi à leur place d'origine.\nLa liste a été relue.";

EtatSource RelireSource(const std::string& chemin, const JournalLu& lu, bool ecriture) {
    // Integer division leaves out an incomplete record at the end of the listed bytes.
    const std::size_t listees = static_cast<std::size_t>(lu.octets / static_cast<long long>(FaxRecu::Longueur));
    std::size_t vues = 0;
    Empreinte empreinte;
    EtatSource etat;
    // The listing only read the journal; a move is to rewrite it, so here it must open for
    // writing: a protected floppy is refused before the first copy, not at the commit.
    ReglagesLecture reglages;
    reglages.ecriture = ecriture;
    const JournalLu maintenant = LireJournalParBlocs(chemin, [&](std::span<const FaxRecu> fiches) {
        // Records are taken one at a time because a block may straddle the boundary. With 10
        // listed and 12 present, the first 10 enter the digest and the last 2 go to ajouts.
        for (std::size_t i = 0; i < fiches.size(); ++i, ++vues) {
            if (vues < listees)
                empreinte.Ajouter(fiches.subspan(i, 1));
            else
                etat.ajouts.push_back(fiches[i]);
        }
    }, reglages);
    // The count is needed too: a journal now shorter than the listing must not pass.
    etat.inchange = maintenant.identite == lu.identite && vues >= listees && empreinte.Valeur() == lu.empreinte;
    // Records behind a changed beginning belong to no known listing, so callers get none of them.
    if (!etat.inchange)
        etat.ajouts.clear();
    return etat;
}

std::optional<std::string> RefusIdentite(const std::string& journalSource, const std::string& journalCible,
                                         const std::string& repSource, const std::string& repCible) {
    if (MemeFichier(journalSource, journalCible))
        return "Le journal de départ et le journal d'arrivée sont un seul et même fichier (" + journalSource + " et " +
               journalCible +
               ") : aucun fax n'a été transféré.\nVérifiez le dossier de Telvio (clé Path de la "
               "section [telviopro] de Win.ini) : il ne doit pas être la disquette.";
    if (MemeFichier(repSource, repCible))
        return "Le dossier de départ et le dossier d'arrivée sont un seul et même dossier (" + repSource + " et " +
               repCible +
               ") : aucun fax n'a été transféré.\nVérifiez le dossier de Telvio (clé Path de la "
               "section [telviopro] de Win.ini).";
    return std::nullopt;
}
