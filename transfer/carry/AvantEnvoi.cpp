#include "transfer/carry/AvantEnvoi.h"

#include "journal/Protection.h"
#include "transfer/disks/Chemins.h"
#include "transfer/words/Causes.h"

AvantEnvoi VerifierAvantEnvoi(const Direction& d, char lettre, const DisqueRetenu& retenu) {
    AvantEnvoi a;
    if (!DisqueToujoursLa(lettre, retenu)) {
        // Nothing is written to a disk that is not the chosen one.
        a.refus = AvantEnvoi::Refus::DisqueParti;
        a.message = "Le disque choisi n'est plus dans le lecteur " + NomLecteur(d.RepDisquette) +
                    " : aucun fax n'a été transféré.";
        a.note = "le disque choisi n'est plus dans le lecteur";
        return a;
    }
    if (!d.ModeCopie()) {
        // A protected disk is said now, not once every file is copied and its journal will not
        // be rewritten. Looked at again: the tab may have been put back since the listing.
        if (const auto refus = EcritureRefusee(d.JournalSource)) {
            a.refus = AvantEnvoi::Refus::SourceProtegee;
            a.note = CauseEtRemede(*refus, d.JournalSource, d);
            a.message = "Aucun fax n'a été déplacé : un fax ne quitte " + Support(d.JournalSource) +
                        " qu'une fois retiré de son journal, et Windows refuse d'y écrire.\n" + a.note;
            return a;
        }
    }
    try {
        a.cible = OuvrirAjout(d.JournalCible);
    } catch (const EInOutError& e) {
        a.refus = AvantEnvoi::Refus::AjoutImpossible;
        a.note = CauseEtRemede(e.Code(), d.JournalCible, d);
        a.message = "Ajout à " + d.JournalCible + " impossible\n" + a.note;
    }
    return a;
}
