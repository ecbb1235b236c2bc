/*
 * Turns the outcome of a transfer into the French sentences shown to the user. SensDe first fixes
 * the wording of the direction (copy or move, source, target, floppy or not), which the other
 * functions take with the BilanTransfert. FaireRapport composes a headline and groups of faxes,
 * TexteRapport flattens them into one text, and TexteFait gives a one-line summary instead.
 * RapportInterrompu filters out stops that need no report before calling FaireRapport. Reasons are
 * plain strings compared by their text, so a change of wording must be made wherever that reason
 * is matched.
 */
#include "transfer/words/Bilan.h"

#include "transfer/words/Causes.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"
#include "transfer/words/Resume.h"
#include "journal/TexteVisible.h"

#include <algorithm>
#include <map>

// RapportInterrompu compares reasons with this text to tell faxes left by a stop from those left
// for another cause.
const std::string RaisonArret = "transfert arrêté avant ce fax";
const std::string RaisonPasUneImage = "n'est pas une image de fax";
// Matched whole in three places: it picks the headline in Phrase, the first group in GrouperRestes
// and the detailed title in TitreRaison.
const std::string RaisonPlein = "disque plein";

namespace {

// Matched as a prefix in Remede, so a reason that adds details after these words still gets its
// advice.
const std::string RaisonIntrouvable = "fichier introuvable";

// The faxes carried under another name than their own, taken in the target.
std::vector<FaxNomme> Renommes(const BilanTransfert& bilan) {
    // An empty nouveau means that the fax kept its name, so the size of this list is the number of
    // renamed faxes.
    std::vector<FaxNomme> renommes;
    for (const FaxNomme& fax : bilan.portes)
        if (!fax.nouveau.empty())
            renommes.push_back(fax);
    return renommes;
}

// "copié", "copiés", "déplacé", "déplacés".
std::string Participe(const SensTransfert& sens, std::size_t nombre) {
    // French keeps the singular for zero as well as one, hence the test for more than one.
    return std::string(sens.copie ? "copié" : "déplacé") + (nombre > 1 ? "s" : "");
}

// "3 fax sur 29 ont été copiés, les 26 autres sont restés sur C:"
std::string Compte(const BilanTransfert& bilan, const SensTransfert& sens) {
    const std::size_t n = bilan.selectionnes;
    const std::size_t faits = bilan.portes.size();
    const std::size_t deja = bilan.dejaSurCible.size();
    // These are unsigned counts: without the test, more faxes carried and already present than
    // selected would wrap round to a huge number. With 29 selected, 3 carried and 2 already there,
    // 24 stayed.
    const std::size_t restes = n > faits + deja ? n - faits - deja : 0;
    std::string texte;
    if (faits == 0)
        texte = n == 1 ? "le fax n'a pas été " + Participe(sens, 1)
                       : "aucun des " + std::to_string(n) + " fax n'a été " + Participe(sens, 1);
    else if (faits == n)
        texte = n == 1 ? "le fax a été " + Participe(sens, 1)
                       : "les " + std::to_string(n) + " fax ont été " + Participe(sens, n);
    else
        texte = std::to_string(faits) + " fax sur " + std::to_string(n) + (faits == 1 ? " a été " : " ont été ") +
                Participe(sens, faits);
    // With a single fax carried, the renamed one is that fax, so no number is given. The target is
    // named here because this part of the sentence has not mentioned it yet.
    if (const std::size_t renommes = Renommes(bilan).size(); renommes > 0)
        texte += " " + sens.cible + (faits == 1 ? " (sous un nouveau nom)"
                                               : " (" + std::to_string(renommes) + " sous un nouveau nom)");
    if (deja > 0)
        texte += ", " + std::to_string(deja) + (deja == 1 ? " était déjà " : " étaient déjà ") + sens.cible;
    // "L'autre" and "les autres" need faxes mentioned before them to contrast with. When none went
    // and none was already there, "il" or "ils" refers to the whole selection: "aucun des 5 fax
    // n'a été copié, ils sont restés" and then the source.
    if (restes > 0 && faits + deja > 0)
        texte += restes == 1 ? ", l'autre est resté " + sens.source
                             : ", les " + std::to_string(restes) + " autres sont restés " + sens.source;
    else if (restes > 0)
        texte += restes == 1 ? ", il est resté " + sens.source : ", ils sont restés " + sens.source;
    return texte;
}

// One fax or several: "de ces fax" for several, "de ce fax" for one.
std::string Accorder(std::string texte, std::size_t nombre) {
    // The advice is written in the plural, so only a single fax needs the replacements below.
    if (nombre != 1)
        return texte;
    static const std::pair<const char*, const char*> singuliers[] = {
        {"ces fax ne peuvent pas être transférés", "ce fax ne peut pas être transféré"},
        {"de ces fax", "de ce fax"},
    };
    // Searching again from the start after each replacement ends, because neither singular text
    // contains the plural it replaces.
    for (const auto& [pluriel, singulier] : singuliers)
        for (std::size_t i; (i = texte.find(pluriel)) != std::string::npos;)
            texte.replace(i, std::char_traits<char>::length(pluriel), singulier);
    return texte;
}

// What a reason of a fax that stayed asks of the user, after the reason itself.
std::string Remede(const std::string& raison, const SensTransfert& sens, std::size_t nombre) {
    // Each key must equal the reason exactly. A reason without an entry gets no advice, and
    // TitreRaison then closes the sentence after the reason itself.
    static const std::map<std::string, std::string> remedes = {
        {"fichier utilisé par un autre programme",
         "fermez le programme qui l'utilise, puis relancez le transfert de ces fax."},
        {"accès refusé ou disque protégé en écriture",
         "ôtez la protection en écriture de la disquette (son taquet), puis relancez le transfert de ces fax."},
        {"dossier de destination introuvable",
         "vérifiez que le disque de destination est en place, puis relancez le transfert de ces fax."},
        {"la copie relue diffère de l'original",
         "le disque de destination est peut-être abîmé : prenez-en un autre, puis relancez le transfert de ces fax."},
        {"la copie n'a pas pu être relue",
         "le disque de destination est peut-être abîmé : prenez-en un autre, puis relancez le transfert de ces fax."},
        {"aucun nom libre sur la destination",
         "tous les noms de cette forme sont pris : faites de la place, puis relancez le transfert de ces fax."},
        {"un dossier de ce nom occupe la destination",
         "renommez ce dossier, puis relancez le transfert de ces fax."},
        {"nom de fichier non admis", "le journal nomme un fichier par un chemin, un nom que Windows refuse ou le "
                                     "journal lui-même : ces fax ne peuvent pas être transférés."},
        {"le fichier est un dossier", "le journal nomme un dossier, non une image de fax : ces fax ne peuvent pas être "
                                      "transférés."},
        {"lien vers un autre emplacement", "sur le disque, ces fichiers renvoient à des fichiers d'ailleurs : Tramel "
                                           "ne les suit pas. Copiez sur le disque les vrais fichiers, puis relancez "
                                           "le transfert de ces fax."},
        {"transfert interrompu par l'erreur", "relancez le transfert de ces fax une fois l'erreur réglée."},
    };
    // Tested before the map, since a prefix cannot be looked up there and the text depends on
    // sens.source.
    if (raison.rfind(RaisonIntrouvable, 0) == 0)
        return nombre == 1 ? "ce fax reste listé " + sens.source + ", sans son fichier."
                           : "ces fax restent listés " + sens.source + ", sans leur fichier.";
    const auto trouve = remedes.find(raison);
    return trouve == remedes.end() ? "" : Accorder(trouve->second, nombre);
}

// Makes the title of a group from one of its faxes: octets is the total for the group and nombre
// its size. The cases go from the most specific to the general one, the genre being tested before
// the text of the reason.
std::string TitreRaison(const FaxNonTransfere& reste, const BilanTransfert& bilan, const SensTransfert& sens,
                        unsigned long long octets, std::size_t nombre) {
    // This reason is used as it stands, with no capital, full stop or advice added, so it must
    // already be a complete sentence.
    if (reste.genre == GenreReste::DisqueAbsent)
        return reste.raison;
    if (reste.genre == GenreReste::Arret)
        return nombre == 1 ? "Le transfert a été arrêté avant ce fax : il est resté " + sens.source + "."
                           : "Le transfert a été arrêté avant ces fax : ils sont restés " + sens.source + ".";
    if (reste.raison == RaisonPasUneImage)
        return nombre == 1 ? "Ce fichier n'est pas une image de fax : Windows l'exécuterait au lieu de l'afficher. Il "
                             "est resté " + sens.source + " ; ne l'ouvrez pas."
                           : "Ces fichiers ne sont pas des images de fax : Windows les exécuterait au lieu de les "
                             "afficher. Ils sont restés " + sens.source + " ; ne les ouvrez pas.";
    if (reste.raison == RaisonPlein) {
        std::string titre = (nombre == 1 ? "Disque plein : ce fax demande " : "Disque plein : ces fax demandent ") +
                            TexteTaille(octets);
        // The free space is left out when it is not known, as libresCible is then empty.
        if (bilan.libresCible)
            titre += ", il reste " + TexteTaille(*bilan.libresCible) + " " + sens.cible;
        // A copy can go to another disk, so changing it is offered as well as freeing space. A
        // move goes to the fax program's own disk, where freeing space is the only way on.
        if (sens.copie)
            titre += sens.disquette ? ". Libérez de la place ou changez de disquette"
                                    : ". Libérez de la place ou changez de disque";
        else
            titre += ". Libérez de la place sur le disque du programme de fax";
        return titre + Accorder(", puis relancez le transfert de ces fax.", nombre);
    }
    // A known reason gives "Accès refusé ou disque protégé en écriture : ôtez la protection...",
    // an unknown one just the reason with a capital and a full stop.
    const std::string remede = Remede(reste.raison, sens, nombre);
    return Majuscule(reste.raison) + (remede.empty() ? "." : " : " + remede);
}

GroupeRapport Groupe(std::string titre, const std::vector<std::string>& lignes) {
    return {std::move(titre), lignes};
}

std::vector<std::string> Noms(const std::vector<FaxNomme>& faxes) {
    std::vector<std::string> noms;
    for (const auto& fax : faxes)
        noms.push_back(NommerFax(fax));
    return noms;
}

// Names and paths as a journal gave them: a line break in one must not start a line of its own.
std::vector<std::string> Visibles(std::vector<std::string> textes) {
    // Needed for lists of raw strings; faxes listed through Noms have already been through
    // TexteVisible in NommerFax.
    for (auto& texte : textes)
        texte = TexteVisible(std::move(texte));
    return textes;
}

} // namespace

// The values are given by position. The two places come from the same function, so swapping them
// would still compile and would reverse the direction told in the sentences. The last value says
// whether the removable side is a floppy, whichever side of the transfer it is on.
SensTransfert SensDe(const Direction& d) {
    return {d.ModeCopie(), d.Lieu(d.RepSource), d.Lieu(d.RepCible), EstDisquette(d.RepDisquette)};
}

// Names a fax on one line from whatever is known of it. Empty parts are passed over without
// leaving a comma: a sender and a file with neither date nor time give "sender, file". A renamed
// fax ends with ", devenu" and its new name.
std::string NommerFax(const FaxNomme& fax) {
    std::string quand = fax.date;
    if (!fax.heure.empty())
        quand += (quand.empty() ? "" : " ") + fax.heure;
    std::string texte;
    for (const std::string& partie : {fax.emetteur, quand, fax.fichier})
        if (!partie.empty())
            texte += (texte.empty() ? "" : ", ") + partie;
    if (!fax.nouveau.empty())
        texte += ", devenu " + fax.nouveau;
    // Applied last, to the whole text, so that the sender, the date, the file and the new name are
    // all covered.
    return TexteVisible(texte);
}

namespace {

// Looks at the last fax that stayed and no other, so it relies on restes keeping the order in
// which the transfer filled it: an absent disk must be the final entry to be seen.
bool DisqueAbsent(const BilanTransfert& bilan) {
    return !bilan.restes.empty() && bilan.restes.back().genre == GenreReste::DisqueAbsent;
}

// The report's sentence: what ended the transfer, then the count.
std::string Phrase(const BilanTransfert& bilan, const SensTransfert& sens) {
    const bool plein = std::any_of(bilan.restes.begin(), bilan.restes.end(),
                                   [](const FaxNonTransfere& reste) { return reste.raison == RaisonPlein; });
    // Several of these can be true at once, and the first that matches gives the headline. A
    // transfer that met a full disk and was then stopped by the user is told as stopped; the full
    // disk still has its own group below.
    std::string cadre;
    if (DisqueAbsent(bilan))
        cadre = "Transfert interrompu"; // the group of the faxes that stayed says why, once
    else if (bilan.arrete)
        cadre = "Transfert arrêté à votre demande";
    else if (!bilan.erreur.empty())
        cadre = "Transfert interrompu par une erreur";
    else if (plein)
        cadre = "Place insuffisante " + sens.cible; // the band warned of it before the transfer
    else if (bilan.disqueChange)
        cadre = sens.disquette ? "Disquette changée pendant le transfert" : "Disque changé pendant le transfert";
    // Compte starts in lower case because it usually follows "cadre : "; it takes the capital when
    // it opens the sentence itself.
    return (cadre.empty() ? Majuscule(Compte(bilan, sens)) : cadre + " : " + Compte(bilan, sens)) + ".";
}

// One group per reason, in the order the reasons came; each fax under its reason.
void GrouperRestes(const BilanTransfert& bilan, const SensTransfert& sens, std::vector<GroupeRapport>& groupes) {
    // The map sorts its keys alphabetically, so this list keeps the order in which the reasons
    // appeared. The map holds pointers into bilan.restes, which stay valid because bilan is not
    // changed here.
    std::vector<std::string> raisons;
    std::map<std::string, std::vector<const FaxNonTransfere*>> parRaison;
    for (const auto& reste : bilan.restes) {
        auto& faxes = parRaison[reste.raison];
        // An empty list means the reason is met for the first time, so it is noted once however
        // many faxes share it.
        if (faxes.empty())
            raisons.push_back(reste.raison);
        faxes.push_back(&reste);
    }
    // A full disk, the cause the band foretold, leads.
    std::stable_partition(raisons.begin(), raisons.end(), [](const std::string& r) { return r == RaisonPlein; });
    for (const auto& raison : raisons) {
        const auto& faxes = parRaison[raison];
        unsigned long long octets = 0;
        std::vector<std::string> lignes;
        for (const FaxNonTransfere* reste : faxes) {
            octets += reste->octets;
            FaxNomme fax = reste->fax;
            // A fax without a file name in its description is listed under the name kept beside
            // it, so that its line can still identify it.
            if (fax.fichier.empty())
                fax.fichier = reste->fichier;
            lignes.push_back(NommerFax(fax));
        }
        // Groups are formed on the text of the reason alone, so the genre of the first fax decides
        // the title for all of them.
        groupes.push_back(Groupe(TitreRaison(*faxes.front(), bilan, sens, octets, faxes.size()), lignes));
    }
}

// The faxes carried whose files stayed on the first disk: it was taken out before they could be
// deleted from it, so they are now on both sides, listed only at their destination.
GroupeRapport RestesSurPremierDisque(const BilanTransfert& bilan, const SensTransfert& sens) {
    // The caller makes this group only when the list is not empty, so n is at least 1 and the two
    // wordings below cover the cases.
    const std::size_t n = bilan.restesSurPremierDisque.size();
    const std::string premier = sens.disquette ? "la première disquette" : "le premier disque";
    const std::string autre = sens.disquette ? "de la disquette mise à sa place" : "du disque mis à sa place";
    std::string titre = sens.disquette ? "La disquette a été changée pendant le transfert : "
                                       : "Le disque a été changé pendant le transfert : ";
    if (n == 1)
        titre += "ce fax a bien été " + Participe(sens, 1) + " " + sens.cible + ", mais son fichier est resté aussi sur " +
                 premier + ", dont le journal ne le liste plus ; Tramel n'a rien effacé " + autre +
                 ". Ce fax est donc maintenant des deux côtés : remettez " + premier +
                 " pour effacer vous-même ce fichier, ou gardez-le comme copie.";
    else
        titre += "ces fax ont bien été " + Participe(sens, n) + " " + sens.cible +
                 ", mais leurs fichiers sont restés aussi sur " + premier +
                 ", dont le journal ne les liste plus ; Tramel n'a rien effacé " + autre +
                 ". Ces fax sont donc maintenant des deux côtés : remettez " + premier +
                 " pour effacer vous-même ces fichiers, ou gardez-les comme copies.";
    return Groupe(std::move(titre), Noms(bilan.restesSurPremierDisque));
}

} // namespace

// Returns an empty report, with neither phrase nor groups, when there is nothing to tell. Faxes
// already at the target do not bring up a report by themselves; they are listed once something
// else has. Groups that explain a failure or ask for action come first, those that merely list
// what went come last.
RapportTransfert FaireRapport(const BilanTransfert& bilan, const SensTransfert& sens) {
    RapportTransfert rapport;
    // A transfer that went well stays quiet, new names included: the band counts them.
    if (bilan.restes.empty() && bilan.nonConfirmes.empty() && bilan.fichiersRestants.empty() &&
        bilan.erreur.empty() && !bilan.arrete && !bilan.disqueChange && bilan.restesSurPremierDisque.empty())
        return rapport;
    rapport.phrase = Phrase(bilan, sens);
    // With an absent disk, the group of the faxes that stayed already carries the explanation, so
    // the error would repeat it.
    if (!bilan.erreur.empty() && !DisqueAbsent(bilan))
        rapport.groupes.push_back(Groupe("L'erreur : " + bilan.erreur, {}));
    GrouperRestes(bilan, sens, rapport.groupes);
    // These faxes now exist on both sides, so the advice is to run the transfer again, unlike the
    // next group, where just a file is left to delete.
    if (!bilan.nonConfirmes.empty())
        rapport.groupes.push_back(
            Groupe(bilan.nonConfirmes.size() == 1
                       ? "Copié, mais le transfert n'a pas pu être achevé : ce fax est resté aussi à sa place "
                         "d'origine. Relancez son transfert."
                       : "Copiés, mais le transfert n'a pas pu être achevé : ces fax sont restés aussi à leur place "
                         "d'origine. Relancez leur transfert.",
                   Visibles(bilan.nonConfirmes)));
    if (!bilan.fichiersRestants.empty())
        rapport.groupes.push_back(
            Groupe(bilan.fichiersRestants.size() == 1
                       ? "Transféré, mais ce fichier n'a pas pu être effacé de son dossier d'origine : effacez-le "
                         "vous-même."
                       : "Transférés, mais ces fichiers n'ont pas pu être effacés de leur dossier d'origine : "
                         "effacez-les vous-même.",
                   Visibles(bilan.fichiersRestants)));
    if (!bilan.restesSurPremierDisque.empty())
        rapport.groupes.push_back(RestesSurPremierDisque(bilan, sens));
    if (!bilan.dejaSurCible.empty())
        rapport.groupes.push_back(Groupe("Déjà " + sens.cible +
                                             (bilan.dejaSurCible.size() == 1
                                                  ? " : ce fax n'y a pas été copié une deuxième fois."
                                                  : " : ces fax n'y ont pas été copiés une deuxième fois."),
                                         Noms(bilan.dejaSurCible)));
    // The faxes that went, those under a new name apart, each with its old and its new name.
    const std::vector<FaxNomme> renommes = Renommes(bilan);
    // Together with memeNom below, this divides bilan.portes in two by whether nouveau is empty,
    // so a carried fax is listed in one of the two groups and not in both.
    if (!renommes.empty())
        rapport.groupes.push_back(Groupe(Majuscule(Participe(sens, renommes.size())) + " " + sens.cible +
                                             (renommes.size() == 1 ? " sous un nouveau nom, le sien y étant déjà pris"
                                                                   : " sous un nouveau nom, le leur y étant déjà pris"),
                                         Noms(renommes)));
    std::vector<FaxNomme> memeNom;
    for (const FaxNomme& fax : bilan.portes)
        if (fax.nouveau.empty())
            memeNom.push_back(fax);
    if (!memeNom.empty())
        rapport.groupes.push_back(
            Groupe(Majuscule(Participe(sens, memeNom.size())) + " " + sens.cible, Noms(memeNom)));
    return rapport;
}

// A blank line separates the groups, and their faxes are indented by four spaces. An empty report
// gives an empty text, which callers can test for.
std::string TexteRapport(const RapportTransfert& rapport) {
    std::string texte = rapport.phrase;
    for (const auto& groupe : rapport.groupes) {
        texte += "\n\n" + groupe.titre;
        for (const auto& ligne : groupe.lignes)
            texte += "\n    " + ligne;
    }
    return texte;
}

// The summary line counts but does not name faxes, and leaves out those that stayed. With 3
// copied, one of them renamed, and 2 already there, it reads "3 fax copiés", the target and the
// time, then ", 1 renommé, 2 déjà" and the target again.
std::string TexteFait(const BilanTransfert& bilan, const SensTransfert& sens, const std::string& heure) {
    const std::size_t faits = bilan.portes.size();
    std::string texte = faits == 0 ? "Aucun fax " + Participe(sens, 1) : std::to_string(faits) + " fax " + Participe(sens, faits);
    texte += " " + sens.cible + " à " + heure;
    if (const std::size_t renommes = Renommes(bilan).size(); renommes > 0)
        texte += ", " + std::to_string(renommes) + (renommes == 1 ? " renommé" : " renommés");
    if (!bilan.dejaSurCible.empty())
        texte += ", " + std::to_string(bilan.dejaSurCible.size()) + " déjà " + sens.cible;
    return texte;
}

// A stop the user asked for is no news to them: when the faxes left behind have no reason but
// RaisonArret, the report is empty even though bilan.arrete is set. An error, another reason, an
// unfinished transfer or a file left behind brings the full report, which then includes the
// stopped faxes too.
RapportTransfert RapportInterrompu(const BilanTransfert& bilan, const SensTransfert& sens) {
    const bool autreRaison = std::any_of(bilan.restes.begin(), bilan.restes.end(),
                                         [](const FaxNonTransfere& reste) { return reste.raison != RaisonArret; });
    // A changed disk does not count by itself here, whereas FaireRapport would report it; it
    // matters once files have stayed on the first disk.
    if (bilan.erreur.empty() && !autreRaison && bilan.nonConfirmes.empty() && bilan.fichiersRestants.empty() &&
        bilan.restesSurPremierDisque.empty())
        return {};
    return FaireRapport(bilan, sens);
}
