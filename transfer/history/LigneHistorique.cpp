/*
 * Builds the text of one history line, either for a fax handled or for a refused transfer. Both
 * start from the transfer's own cells and add CellulesFax more, so that result and reason fall in
 * the same columns, then leave quoting and encoding to LigneCsv.
 */
#include "transfer/history/LigneHistorique.h"

#include "faxlist/Chronologie.h"
#include "journal/TexteVisible.h"
#include "transfer/disks/Chemins.h"
#include "transfer/history/LigneCsv.h"

namespace {

// The fax's cells after the transfer's, as many as the header names, whatever the fax.
constexpr std::size_t CellulesFax = 10;

std::string Resultat(IssueFax issue) {
    switch (issue) {
    case IssueFax::Transfere:
        return "transféré";
    case IssueFax::DejaPresent:
        return "déjà présent";
    default:
        return "resté";
    }
}

} // namespace

// The steps depend on their order: cutting at " : " can leave a trailing space or full stop, which
// the loop then removes. A text without a line break is kept whole, because find then returns
// npos.
std::string RaisonCourte(const std::string& raison) {
    std::string texte = raison.substr(0, raison.find('\n'));
    const std::size_t explication = texte.find(" : ");
    if (explication != std::string::npos)
        texte.erase(explication);
    while (!texte.empty() && (texte.back() == '.' || texte.back() == ' '))
        texte.pop_back();
    return TexteVisible(Minuscule(std::move(texte)));
}

std::string LigneHistorique(const std::vector<std::string>& transfert, const FaxHistorique& fax,
                            const std::string& deja) {
    std::vector<std::string> champs = transfert;
    const FaxRecu& f = fax.fiche;
    // A fax that went has an empty reason cell, and one already present takes deja whatever
    // fax.raison holds.
    const std::string raison = fax.issue == IssueFax::DejaPresent ? deja
                               : fax.issue == IssueFax::Reste      ? RaisonCourte(fax.raison)
                                                                   : std::string();
    for (std::string champ : {TexteVisible(f.Emetteur()), TexteVisible(DateQuatreChiffres(f.DateRecu()) + " " + f.HeureRecu()),
                              std::to_string(f.Pages()), TexteVisible(f.Remarque()), TexteVisible(fax.nomAvant),
                              TexteVisible(fax.nomApres), std::to_string(fax.taille), fax.sha256, Resultat(fax.issue),
                              raison})
        champs.push_back(std::move(champ));
    return LigneCsv(champs);
}

std::string LigneRefus(const std::vector<std::string>& transfert, const std::string& raison) {
    std::vector<std::string> champs = transfert;
    // Pads with eight empty cells, from sender to digest; the two added next bring the fax's part
    // to ten.
    champs.resize(transfert.size() + CellulesFax - 2);
    champs.push_back("refusé");
    champs.push_back(RaisonCourte(raison));
    return LigneCsv(champs);
}
