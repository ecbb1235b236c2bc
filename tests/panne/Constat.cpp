#include "tests/panne/Constat.h"

#include "tests/support/Fichiers.h"

#include <optional>

namespace {

struct JournalVu {
    std::string nom;     // as the messages name it
    std::string dossier; // where the files it lists are
    std::string nomDossier;
    std::vector<FaxRecu> fiches; // its whole records
};

JournalVu Lire(const std::string& chemin, const std::string& nom, const std::string& dossier,
               const std::string& nomDossier, std::vector<std::string>& problemes) {
    JournalVu journal{nom, dossier, nomDossier, {}};
    if (!Existe(chemin))
        return journal;
    const std::string octets = LireOctets(chemin);
    if (octets.size() % FaxRecu::Longueur != 0)
        problemes.push_back("torn journal: " + nom + " is " + std::to_string(octets.size()) +
                            " bytes, not a whole number of records");
    journal.fiches = FichesDe(octets);
    return journal;
}

// The same fax whatever name its file was given on the way.
bool MemeFax(const FaxRecu& fiche, const FaxDeDepart& fax) {
    FaxRecu copie = fiche;
    copie.EcrireFichier(fax.fiche.Fichier());
    return copie.octets == fax.fiche.octets;
}

std::optional<std::string> Contenu(const std::string& chemin) {
    if (!Existe(chemin))
        return std::nullopt;
    return LireOctets(chemin);
}

// Why a record does not give its fax back, or nothing when it does.
std::optional<std::string> DefautFiche(const JournalVu& journal, const FaxRecu& fiche, const FaxDeDepart& fax) {
    const auto contenu = Contenu(journal.dossier + fiche.Fichier());
    if (contenu == fax.contenu)
        return std::nullopt;
    return journal.nom + " lists it as " + fiche.Fichier() + ", " + (contenu ? "different" : "missing") + " in " +
           journal.nomDossier;
}

// Where the lost fax's bytes still are, for the report.
std::string CopiesNonListees(const std::vector<JournalVu>& journaux, const FaxDeDepart& fax) {
    std::string ou;
    for (const auto& journal : journaux)
        for (const auto& nom : ContenuDossier(journal.dossier))
            if (Contenu(journal.dossier + nom) == fax.contenu)
                ou += "; its file is " + journal.nomDossier + nom;
    return ou;
}

std::string Nommer(const FaxDeDepart& fax) {
    return fax.fiche.Emetteur() + " (" + fax.fiche.Fichier() + (fax.cote == Cote::Fax ? " of Recu.jrn)" : " of A:)");
}

} // namespace

std::vector<std::string> Constater(const Dossiers& dossiers, std::optional<Cote> sourceIntacte) {
    std::vector<std::string> problemes;
    const std::vector<JournalVu> journaux{
        Lire(dossiers.JournalFax(), "Recu.jrn", dossiers.Recus(), "Recus\\", problemes),
        Lire(dossiers.JournalDisquette(), "A:\\Recu.jrn", dossiers.disquette, "A:\\", problemes)};

    for (const auto& fax : Jeu().fax) {
        bool retrouve = false;
        std::vector<std::string> defauts;
        for (const auto& journal : journaux)
            for (const auto& fiche : journal.fiches)
                if (MemeFax(fiche, fax)) {
                    if (auto defaut = DefautFiche(journal, fiche, fax))
                        defauts.push_back(*defaut);
                    else
                        retrouve = true;
                }
        if (!retrouve) {
            std::string pourquoi = defauts.empty() ? "listed by no journal" : defauts.front();
            for (std::size_t i = 1; i < defauts.size(); ++i)
                pourquoi += "; " + defauts[i];
            problemes.push_back("lost fax: " + Nommer(fax) + ": " + pourquoi + CopiesNonListees(journaux, fax));
        } else {
            // Listed twice is allowed, but never by a record whose file is not the fax.
            for (const auto& defaut : defauts)
                problemes.push_back("record without its file: " + Nommer(fax) + ": " + defaut);
        }
        const auto original = Contenu(DossierImages(dossiers, fax.cote) + fax.fiche.Fichier());
        if (original && original != fax.contenu)
            problemes.push_back("fax file changed in place: " + Nommer(fax));
    }

    // Byte for byte: a record is one of the set's but for the name a transfer gave it, so a byte
    // damaged anywhere in it, its name's unused bytes included, makes it none of them. A damaged
    // name itself lists a file that is not there, which the checks above catch.
    for (const auto& journal : journaux)
        for (std::size_t i = 0; i < journal.fiches.size(); ++i) {
            bool connu = false, entier = false;
            for (const auto& fax : Jeu().fax) {
                FaxRecu attendu = fax.fiche;
                attendu.EcrireFichier(journal.fiches[i].Fichier());
                connu = connu || MemeFax(journal.fiches[i], fax);
                entier = entier || attendu.octets == journal.fiches[i].octets;
            }
            if (!connu)
                problemes.push_back("unknown record: " + journal.nom + " record " + std::to_string(i + 1) +
                                    " is no fax of the starting set, or one damaged");
            else if (!entier)
                problemes.push_back("damaged record: " + journal.nom + " record " + std::to_string(i + 1) +
                                    " is a fax of the starting set with bytes of its name's field changed");
        }

    if (sourceIntacte) {
        const JournalVu& source = journaux[*sourceIntacte == Cote::Fax ? 0 : 1];
        for (const auto& fax : Jeu().fax) {
            if (fax.cote != *sourceIntacte)
                continue;
            bool liste = false;
            for (const auto& fiche : source.fiches)
                liste = liste || fiche.octets == fax.fiche.octets;
            if (!liste || Contenu(DossierImages(dossiers, fax.cote) + fax.fiche.Fichier()) != fax.contenu)
                problemes.push_back("taken from its source although the target journal was not flushed: " +
                                    Nommer(fax));
        }
    }

    for (const auto& autre : Jeu().autres) {
        const auto contenu = Contenu(DossierImages(dossiers, autre.cote) + autre.nom);
        if (contenu != autre.contenu)
            problemes.push_back("user's file " + std::string(contenu ? "changed" : "removed") + ": " +
                                (autre.cote == Cote::Fax ? "Recus\\" : "A:\\") + autre.nom);
    }
    return problemes;
}
