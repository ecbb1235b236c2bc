#include "tests/panne/JeuDeDepart.h"

#include "tests/support/Fichiers.h"

#include <windows.h>

namespace {

// A TIFF header, then bytes that depend on the seed all along, so that a file cut short,
// swapped with another or written twice never reads back as the original.
std::string Contenu(const std::string& nom, std::size_t taille, unsigned graine) {
    std::string octets = std::string("II*\0", 4) + "image de " + nom;
    for (std::size_t i = octets.size(); i < taille; ++i)
        octets.push_back(static_cast<char>((i * 13 + graine * 101 + i / 251) % 256));
    return octets;
}

FaxDeDepart Fax(Cote cote, const char* emetteur, const char* date, const char* nom, std::size_t taille,
                unsigned graine) {
    return {FaireFiche({.emetteur = emetteur, .date = date, .heure = "10:20", .fichier = nom}, graine),
            Contenu(nom, taille, graine), cote};
}

JeuDeDepart Construire() {
    JeuDeDepart jeu;
    // Larger than the 64 KB a copy moves in one write.
    jeu.fax.push_back(Fax(Cote::Fax, "Cabinet Moreau", "14/03/96", "FAX00001.DAT", 100000, 1));
    jeu.fax.push_back(Fax(Cote::Fax, "Mairie de Lyon", "02/05/96", "FAX00002.DAT", 3000, 2));
    jeu.fax.push_back(Fax(Cote::Fax, "Notaire Lefevre", "12/11/97", "FAX00003.DAT", 2000, 3));
    // FAX00002.DAT is taken in Recus\, and so are the next two names.
    jeu.fax.push_back(Fax(Cote::Disquette, "Transports Girard", "03/02/98", "FAX00002.DAT", 2500, 4));
    jeu.fax.push_back(Fax(Cote::Disquette, "Clinique St-Jean", "21/12/98", "FAX00010.DAT", 80000, 5));
    // The oldest on the floppy: an import leaves it out, so that the floppy's journal is rewritten.
    jeu.fax.push_back(Fax(Cote::Disquette, "Lycee Ampere", "06/06/94", "FAX00011.DAT", 1500, 6));
    // Back from another PC: a fax the fax program holds already, under another name. An import
    // takes it off the floppy without a second copy; an export finds it there already.
    FaxDeDepart retour = jeu.fax[1];
    retour.fiche.EcrireFichier("FAX00012.DAT");
    retour.cote = Cote::Disquette;
    jeu.fax.push_back(retour);
    // An export of FAX00002.DAT and FAX00003.DAT finds these names taken on the floppy.
    jeu.autres.push_back({"FAX00003.DAT", "lettre de l'utilisateur, pas un fax", Cote::Disquette});
    jeu.autres.push_back({"FAX00004.DAT", "brouillon de l'utilisateur", Cote::Fax});
    return jeu;
}

} // namespace

const JeuDeDepart& Jeu() {
    static const JeuDeDepart jeu = Construire();
    return jeu;
}

std::string DossierImages(const Dossiers& dossiers, Cote cote) {
    return cote == Cote::Fax ? dossiers.Recus() : dossiers.disquette;
}

void PoserJeu(const Dossiers& dossiers) {
    ViderDossier(dossiers.fax);
    ViderDossier(dossiers.disquette);
    CreateDirectoryA(dossiers.Recus().c_str(), nullptr);
    std::vector<FaxRecu> fichesFax, fichesDisquette;
    for (const auto& fax : Jeu().fax) {
        EcrireOctets(DossierImages(dossiers, fax.cote) + fax.fiche.Fichier(), fax.contenu);
        (fax.cote == Cote::Fax ? fichesFax : fichesDisquette).push_back(fax.fiche);
    }
    for (const auto& autre : Jeu().autres)
        EcrireOctets(DossierImages(dossiers, autre.cote) + autre.nom, autre.contenu);
    EcrireOctets(dossiers.JournalFax(), OctetsJournal(fichesFax));
    EcrireOctets(dossiers.JournalDisquette(), OctetsJournal(fichesDisquette));
}
