#include "transfer/carry/Transfert.h"

#include "journal/Empreinte.h"
#include "journal/Existence.h"
#include "journal/Identite.h"
#include "journal/Relecture.h"
#include "transfer/words/Causes.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"
#include "transfer/disks/Contenance.h"
#include "transfer/carry/CopieVerifiee.h"
#include "transfer/carry/DejaPresent.h"
#include "transfer/carry/EffacementVerifie.h"
#include "transfer/history/Historique.h"
#include "transfer/carry/JournalListe.h"
#include "transfer/names/NomLibre.h"
#include "transfer/disks/Espace.h"
#include "transfer/names/TypeDangereux.h"

#include <algorithm>
#include <exception>
#include <map>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace {

const std::string RaisonInterruption = "transfert interrompu par l'erreur";
const std::string RaisonNomNonAdmis = "nom de fichier non admis";
const std::string RaisonLien = "lien vers un autre emplacement";
const std::string RaisonDossier = "le fichier est un dossier";
// The transfer's disk gone: a floppy taken out, a USB stick pulled out, or either not answering.
std::string RaisonDisqueAbsent(const Direction& d) {
    if (EstDisquette(d.RepDisquette))
        return "La disquette a été retirée ou ne répond plus : remettez-la puis relancez le transfert des fax restés.";
    return Majuscule(Support(d.RepDisquette)) + " a été retiré ou ne répond plus : remettez-le puis relancez le transfert des fax restés.";
}

// The fax of a row, named as the report names it; after a carry its record holds its new name.
FaxNomme Nommer(const LigneFax& ligne) {
    const FaxRecu& fiche = ligne.Fiche();
    FaxNomme fax{fiche.Emetteur(), fiche.DateRecu(), fiche.HeureRecu(), ligne.FichierAffiche(), {}};
    if (fiche.Fichier() != fax.fichier)
        fax.nouveau = fiche.Fichier();
    return fax;
}

std::string RaisonEchec(DWORD code, const std::string& depart, const Direction& d) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        // Both sides give these codes; the source file tells which one failed.
        return FichierExiste(depart) ? "dossier de destination introuvable" : "fichier introuvable " + d.Lieu(d.RepSource);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return "accès refusé ou disque protégé en écriture";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return "disque plein";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "fichier utilisé par un autre programme";
    case CodeHorsDuDisque:
        return RaisonLien;
    default:
        return "erreur Windows " + std::to_string(code);
    }
}

// Why a copy that stayed behind failed. A folder under the fax's name is refused as access
// denied, which would send the user after a write protection that is not there.
std::string RaisonCopie(const ResultatCopie& resultat, const std::string& depart, const Direction& d) {
    if (resultat.issue == IssueCopie::Echec) {
        const DWORD attributs = GetFileAttributesA(depart.c_str());
        if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return RaisonDossier;
    }
    switch (resultat.issue) {
    case IssueCopie::Differente:
        return "la copie relue diffère de l'original";
    case IssueCopie::Illisible:
        return "la copie n'a pas pu être relue";
    case IssueCopie::Arretee:
        return RaisonArret;
    default:
        return RaisonEchec(resultat.code, depart, d);
    }
}

// The two journals' identities, asked once for a whole carry or deletion rather than for each
// fax: under Wine each identity is a round trip to the mount manager, most of a fax's cost.
struct Journaux {
    std::optional<IdentiteFichier> source, cible;
};

Journaux JournauxDe(const Direction& d) {
    return {IdentiteDe(d.JournalSource), IdentiteDe(d.JournalCible)};
}

// A journal is never a fax: a record may name one by its name, by another spelling of it or
// by its short name, and carrying "its file" would then delete the journal with the sources.
bool EstUnJournal(const std::string& chemin, const Journaux& j, const Direction& d) {
    const std::optional<IdentiteFichier> ici = IdentiteDe(chemin);
    return MemeFichier(chemin, ici, d.JournalSource, j.source) || MemeFichier(chemin, ici, d.JournalCible, j.cible);
}

// What a fax that stays because of its name gets as its reason; nothing for a name that may go.
std::optional<std::string> RefusNom(const std::string& nom, const Journaux& j, const Direction& d) {
    if (!EstNomDeFax(nom) || EstUnJournal(d.RepSource + nom, j, d))
        return RaisonNomNonAdmis;
    // Into the fax program go images of faxes only: a disk from outside may name a program.
    if (d.RepSource == d.RepDisquette && TypeDangereux(nom))
        return RaisonPasUneImage;
    return std::nullopt;
}

// The target journal's path still names the file its handle holds. A disk in the drive that is
// no longer the one listed would get records of faxes whose files went to the first one.
// tenue: the identity of the file the handle holds, asked when the carry began.
bool CibleEnPlace(const FichierJournal& cible, const IdentiteFichier& tenue, const Direction& d) {
    if (!cible.EstOuvert() || !d.SurDisque(d.JournalCible))
        return true; // a journal not open takes no record anyway
    const std::optional<IdentiteFichier> ici = IdentiteDe(d.JournalCible);
    if (!ici || ici->volume != tenue.volume)
        return false;
    return !ici->Connue() || !tenue.Connue() || *ici == tenue;
}

// Carries one fax: its file copied under a free name and verified, then its record
// appended. Returns why it stayed, or nothing once both file and record are in the target.
// The source file stays until the whole transfer is committed. A fax that stays keeps its
// record as read, since in move mode that record goes back into the source journal.
// sha256, when given, receives the content's digest from the verified copy's reads; vu, the
// source file as the copy opened it.
// The caller has refused the names that may not go (RefusNom).
std::optional<std::string> Porter(FichierJournal& cible, const IdentiteFichier& tenue, LigneFax& ligne,
                                  const std::function<bool(unsigned long long)>& avance, bool& arrete,
                                  std::string* sha256, std::optional<FichierVu>& vu, const Direction& d) {
    const std::string nom = ligne.FichierAffiche();
    const std::string depart = d.RepSource + nom;
    std::string arrivee;
    std::string refuse;
    std::optional<FichierVu> copieVue;
    // Sought afresh for each fax, so a name taken earlier in this run counts as taken; and
    // again when a file took the name between the search and the copy.
    for (;;) {
        const std::optional<std::string> libre = NomLibre(d.RepCible, nom);
        if (!libre)
            return "aucun nom libre sur la destination";
        if (*libre == refuse)
            return "un dossier de ce nom occupe la destination";
        arrivee = d.RepCible + *libre;
        const ResultatCopie copie = CopierVerifier(depart, arrivee, avance, sha256);
        if (copie.issue == IssueCopie::Verifiee) {
            ligne.Fiche().EcrireFichier(*libre);
            vu = copie.original;
            copieVue = copie.copie;
            break;
        }
        if (copie.issue != IssueCopie::NomPris) {
            arrete = copie.issue == IssueCopie::Arretee;
            return RaisonCopie(copie, depart, d);
        }
        refuse = *libre;
    }
    // No record lists the copy: it goes, and the fax stays where its record says. The disk may
    // have been swapped: only the copy itself goes, never a file of the same name on another disk.
    const auto sansLaCopie = [&] {
        if (copieVue)
            EffacerSiMeme(arrivee, *copieVue);
        ligne.Fiche().EcrireFichier(nom);
    };
    if (!CibleEnPlace(cible, tenue, d)) {
        sansLaCopie();
        return RaisonDisqueAbsent(d);
    }
    try {
        // Read back from the disk as the copy was: a record that lands damaged lists no fax.
        EcrireFicheRelue(cible, ligne.Fiche());
    } catch (...) {
        sansLaCopie();
        throw;
    }
    return std::nullopt;
}

// Bottom of the list up, so the journal is written oldest first, then the records the fax
// program added since the listing. The old content stays until FermerJournal puts the new
// one in its place; a journal that is no longer the one listed is left as it is (false).
// liste then describes the rows written: the records added since are no rows, so the next
// commit from this list finds them behind the rows and keeps them again. gardes receives the
// names of the files those records list (CleNom), which must stay.
constexpr int ToursRelecture = 8;

bool RecrireSource(const std::vector<LigneFax>& lignes, const std::vector<bool>& partis, JournalLu& liste,
                   std::set<std::string>& gardes, const std::string& journalSource) {
    FichierJournal source = ReecrireJournal(journalSource);
    Empreinte empreinte;
    long long octets = 0;
    for (std::size_t i = lignes.size(); i-- > 0;) {
        if (partis[i])
            continue;
        EcrireFiche(source, lignes[i].Fiche());
        empreinte.Ajouter(std::span<const FaxRecu>(&lignes[i].Fiche(), 1));
        octets += static_cast<long long>(FaxRecu::Longueur);
    }
    // The flush is the slow step on a floppy, and what the fax program appends meanwhile must
    // be seen: each look follows a flush, what it finds is written and flushed in turn, and the
    // rename follows the first look that finds nothing new, with no flush between them. Each
    // flush is followed by a read-back of what it put on the disk, the whole content by the end.
    ViderJournal(source);
    RelireReecriture(source);
    std::size_t ecrits = 0; // records added since the listing, already written behind the rows
    for (int tour = 0;; ++tour) {
        const EtatSource etat = RelireSource(journalSource, liste, true);
        if (!etat.inchange || etat.ajouts.size() < ecrits)
            return false; // the temporary file goes with source
        if (etat.ajouts.size() == ecrits)
            break;
        if (tour == ToursRelecture)
            return false; // a journal that never stops changing is left as it is
        for (std::size_t i = ecrits; i < etat.ajouts.size(); ++i) {
            EcrireFiche(source, etat.ajouts[i]);
            gardes.insert(CleNom(etat.ajouts[i].Fichier()));
        }
        ecrits = etat.ajouts.size();
        ViderJournal(source);
        RelireReecriture(source);
    }
    RemplacerJournal(source);
    liste.identite = IdentiteDe(journalSource).value_or(IdentiteFichier{});
    liste.octets = octets;
    liste.empreinte = empreinte.Valeur();
    liste.octetsIncomplets = 0;
    return true;
}

// A fax's line in the history, with the row it stands for.
struct Note {
    std::size_t position;
    FaxHistorique fax;
};

Note Noter(std::size_t position, const LigneFax& ligne, IssueFax issue, const std::string& raison,
           unsigned long long taille, std::string sha256 = {}) {
    return {position,
            {ligne.Fiche(), ligne.FichierAffiche(), issue == IssueFax::Transfere ? ligne.Fiche().Fichier() : "", taille,
             std::move(sha256), issue, raison}};
}

std::string MessageDe(const std::exception_ptr& erreur) {
    try {
        std::rethrow_exception(erreur);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Erreur inconnue";
    }
}

// Bytes of each selected fax's source file as the transfer starts; 0 for a missing one.
std::vector<unsigned long long> TaillesSources(const std::vector<LigneFax>& lignes,
                                               const std::vector<std::size_t>& selection,
                                               const std::string& repSource) {
    std::vector<unsigned long long> tailles;
    for (const std::size_t position : selection) {
        WIN32_FILE_ATTRIBUTE_DATA infos;
        const std::string nom = position < lignes.size() ? lignes[position].FichierAffiche() : std::string();
        if (EstNomDeFax(nom) && GetFileAttributesExA((repSource + nom).c_str(), GetFileExInfoStandard, &infos))
            tailles.push_back((static_cast<unsigned long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow);
        else
            tailles.push_back(0);
    }
    return tailles;
}

// A carried row's record as it was loaded, before the target's free name was written into it.
struct FicheAvant {
    std::size_t position;
    FaxRecu fiche;
};

// The carried faxes are in the target, but the source still lists them: the transfer
// could not be committed, and the rows stay as they were loaded, so that a later transfer
// from the same list writes the source's names, not the target's.
void NonConfirmer(BilanTransfert& bilan, std::vector<LigneFax>& lignes, const std::vector<FicheAvant>& avant) {
    bilan.nonConfirmes = std::move(bilan.transferes);
    bilan.transferes.clear();
    bilan.portes.clear();
    bilan.partis.assign(bilan.partis.size(), false);
    for (const FicheAvant& a : avant)
        lignes[a.position].Fiche() = a.fiche;
}

// Why nothing may be carried at all, or nothing: one journal or one folder under two
// names, or a source journal that is not the one listed.
std::optional<std::string> RefusAuDepart(const JournalLu& liste, BilanTransfert& bilan, const Direction& d) {
    if (auto refus = RefusIdentite(d.JournalSource, d.JournalCible, d.RepSource, d.RepCible))
        return refus;
    if (!RelireSource(d.JournalSource, liste, !d.ModeCopie()).inchange) {
        bilan.sourceChangee = true;
        return MessageSourceChangee;
    }
    return std::nullopt;
}

// The source journal's path names another file than the one the commit wrote: another disk is
// in the drive. Nothing to tell without the disk, or without what the commit saw.
bool AutreJournal(const std::string& chemin, const IdentiteFichier& ecrit) {
    const std::optional<IdentiteFichier> ici = IdentiteDe(chemin);
    if (!ici || ecrit == IdentiteFichier{})
        return false;
    return ici->volume != ecrit.volume || (ici->Connue() && ecrit.Connue() && !(*ici == ecrit));
}

// The files that must stay in the source folder, known by name and by identity: a kept record
// may name a carried file by another spelling (its short name), and must not lose it.
class FichiersGardes {
public:
    explicit FichiersGardes(const std::string& repSource) : repSource_(repSource) {}
    void Ajouter(const std::string& nom) {
        if (!noms_.insert(CleNom(nom)).second)
            return;
        if (const auto cle = Identite(nom))
            identites_.insert(*cle);
    }
    bool Contient(const std::string& nom) const {
        if (noms_.count(CleNom(nom)) > 0)
            return true;
        const auto cle = Identite(nom);
        return cle && identites_.count(*cle) > 0;
    }

private:
    using Cle = std::pair<DWORD, unsigned long long>; // volume, file index
    // Nothing for a name Tramel would not open, or a volume that gives no index.
    std::optional<Cle> Identite(const std::string& nom) const {
        const auto identite = EstNomDeFax(nom) ? IdentiteDe(repSource_ + nom) : std::nullopt;
        if (!identite || !identite->Connue())
            return std::nullopt;
        return Cle{identite->volume, (static_cast<unsigned long long>(identite->indexHaut) << 32) | identite->indexBas};
    }

    const std::string& repSource_;
    std::set<std::string> noms_;
    std::set<Cle> identites_;
};

// Deletes the source files of the carried faxes. A file that a row staying in the source
// journal also lists stays for that row, one that a record kept behind the rows lists (gardes)
// for that record; two carried rows listing one file delete it once. A journal is never deleted.
// Each goes only while it is the file the carry read (vus, by row); once the drive holds another
// disk than the one committed (its journal is no longer journal), nothing more is deleted, and
// the faxes whose files stayed on the first disk are told.
void SupprimerSources(const std::vector<LigneFax>& lignes, const std::vector<std::optional<FichierVu>>& vus,
                      const IdentiteFichier& journal, BilanTransfert& bilan, const std::set<std::string>& gardes,
                      const Direction& d) {
    FichiersGardes restent(d.RepSource);
    for (const std::string& nom : gardes)
        restent.Ajouter(nom);
    for (std::size_t i = 0; i < lignes.size(); ++i)
        if (!bilan.partis[i])
            restent.Ajouter(lignes[i].FichierAffiche());
    std::set<std::string> supprimes;
    const Journaux journaux = JournauxDe(d); // the source journal as the commit left it
    bool change = false;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string& nom = lignes[i].FichierAffiche();
        if (!bilan.partis[i] || !supprimes.insert(CleNom(nom)).second || restent.Contient(nom))
            continue;
        const std::string chemin = d.RepSource + nom;
        if (!EstNomDeFax(nom) || EstUnJournal(chemin, journaux, d))
            continue;
        if (!change) {
            if (AvantEffacement)
                AvantEffacement(chemin);
            change = AutreJournal(d.JournalSource, journal);
        }
        IssueEffacement issue = IssueEffacement::Autre;
        if (!change)
            issue = vus[i] ? EffacerSiMeme(chemin, *vus[i]) : IssueEffacement::Restee;
        if (issue == IssueEffacement::Autre) {
            change = true;
            bilan.restesSurPremierDisque.push_back(Nommer(lignes[i]));
        } else if (issue == IssueEffacement::Restee) {
            bilan.fichiersRestants.push_back(chemin);
        }
    }
    bilan.disqueChange = bilan.disqueChange || change;
}

// One transfer, in its phases: refuse, carry, commit, delete the sources, note the history.
// They share the rows, the result and the history's lines, which each phase adds to.
class Operation {
public:
    Operation(FichierJournal& cible, std::vector<LigneFax>& lignes, const std::vector<std::size_t>& selection,
              SuiviTransfert& suivi, JournalLu& liste, const Direction& direction)
        : d_(direction), journalCible_(std::move(cible)), lignes_(lignes), selection_(selection), suivi_(suivi),
          liste_(liste),
          journaux_{IdentiteDe(d_.JournalSource), journalCible_.EstOuvert() ? std::optional(journalCible_.Identite())
                                                                            : IdentiteDe(d_.JournalCible)} {
        bilan_.partis.assign(lignes.size(), false);
        vus_.resize(lignes.size());
    }

    BilanTransfert Mener() {
        if (Refuser())
            return std::move(bilan_);
        PorterSelection();
        std::set<std::string> gardes;
        Confirmer(gardes);
        // Only now does a carried source file stand unlisted; one that will not go stays as a leftover.
        if (!copie_)
            SupprimerSources(lignes_, vus_, liste_.identite, bilan_, gardes, d_);
        NoterHistorique();
        if (erreur_)
            bilan_.erreur = MessageDe(erreur_);
        bilan_.libresCible = EspaceLibre(d_.RepCible);
        return std::move(bilan_);
    }

private:
    struct Raison {
        std::string texte;
        GenreReste genre;
    };

    // Before anything is copied: a refusal leaves both sides as they are, and the history
    // notes the refusal rather than each fax.
    bool Refuser() {
        std::optional<std::string> refus;
        try {
            refus = RefusAuDepart(liste_, bilan_, d_);
        } catch (...) {
            refus = MessageDe(std::current_exception());
        }
        if (!refus)
            return false;
        for (const std::size_t position : selection_)
            if (position < lignes_.size()) {
                ++bilan_.selectionnes;
                Laisser(position, "transfert refusé", GenreReste::Autre, 0);
            }
        bilan_.erreur = *refus;
        NoterRefus(d_, *refus);
        try {
            FermerJournal(journalCible_);
        } catch (...) {
            // Nothing was added to it.
        }
        return true;
    }

    // Each selected fax in turn, until the selection ends, an error, a stop or the disk's loss.
    void PorterSelection() {
        tailles_ = TaillesSources(lignes_, selection_, d_.RepSource);
        for (const std::size_t position : selection_)
            bilan_.selectionnes += position < lignes_.size() ? 1 : 0;
        // A fax the target already holds is not carried again: an export leaves it out, an
        // import takes it off the floppy as if it had been moved.
        {
            std::vector<FaxRecu> cherches;
            for (const std::size_t position : selection_)
                if (position < lignes_.size())
                    cherches.push_back(lignes_[position].Fiche());
            // The target's journal may be huge: a stop asked meanwhile ends the read, then the carry.
            presents_.Lire(d_.JournalCible, d_.RepCible, cherches, [this] { return suivi_.ArretDemande(); });
        }
        // What fits is decided by the band's rule, so that the transfer carries the very faxes
        // the band foretold: the first ones, until one does not fit. Unknown room: each copy tells.
        contenance_.emplace(MesurerPlace(d_.RepCible, d_.JournalCible).value_or(PlaceCible{~0ULL, 1, 0}));
        for (const unsigned long long taille : tailles_)
            total_ += taille;

        bool disqueAbsent = false; // once the floppy is gone, each other fax would fail the same way
        std::size_t rang = 0;
        for (; rang < selection_.size() && !erreur_; ++rang) {
            const std::size_t position = selection_[rang];
            if (position >= lignes_.size())
                continue;
            if (suivi_.ArretDemande()) {
                bilan_.arrete = true;
                break;
            }
            suivi_.DebutFax(rang + 1, selection_.size(), lignes_[position].FichierAffiche());
            std::optional<Raison> reste = PorterUn(position, tailles_[rang]);
            if (reste && !bilan_.arrete && VolumePresent(d_.RepDisquette) && !CibleEnPlace(journalCible_, journaux_.cible.value_or(IdentiteFichier{}), d_))
                bilan_.disqueChange = true; // another disk is in: as good as gone
            if (reste && !bilan_.arrete && (bilan_.disqueChange || !VolumePresent(d_.RepDisquette))) {
                disqueAbsent = true;
                reste = Raison{RaisonDisqueAbsent(d_), GenreReste::DisqueAbsent};
            }
            if (reste)
                Laisser(position, std::move(reste->texte), reste->genre, tailles_[rang]);
            faits_ += tailles_[rang];
            if (disqueAbsent || bilan_.arrete) {
                ++rang;
                break;
            }
            suivi_.Progression(faits_, total_);
        }
        // The faxes not tried stay, for the reason that ended the carry.
        for (; rang < selection_.size(); ++rang) {
            if (selection_[rang] >= lignes_.size())
                continue;
            if (disqueAbsent)
                Laisser(selection_[rang], RaisonDisqueAbsent(d_), GenreReste::DisqueAbsent, tailles_[rang]);
            else if (bilan_.arrete)
                Laisser(selection_[rang], RaisonArret, GenreReste::Arret, tailles_[rang]);
            else
                Laisser(selection_[rang], RaisonInterruption, GenreReste::Autre, tailles_[rang]);
        }
    }

    // One fax: left out when it does not fit, counted when the target holds it already, else
    // carried. Returns why it stayed, or nothing.
    std::optional<Raison> PorterUn(std::size_t position, unsigned long long taille) {
        LigneFax& ligne = lignes_[position];
        const std::string nom = ligne.FichierAffiche();
        const auto avance = [&](unsigned long long copies) {
            suivi_.Progression(faits_ + std::min(copies, taille), total_);
            return !suivi_.ArretDemande();
        };
        const auto arret = [&] { return suivi_.ArretDemande(); };
        avant_.push_back({position, ligne.Fiche()});
        // Nothing is written to a disk that is not the one the target journal was opened on.
        const IdentiteFichier tenue = journaux_.cible.value_or(IdentiteFichier{});
        if (!CibleEnPlace(journalCible_, tenue, d_))
            return Raison{RaisonDisqueAbsent(d_), GenreReste::DisqueAbsent};
        try {
            if (!contenance_->Prendre(taille))
                return Raison{RaisonPlein, GenreReste::Autre};
            const std::optional<std::string> refus = RefusNom(nom, journaux_, d_);
            if (!refus && presents_.Contient(ligne.Fiche(), d_.RepSource + nom, arret, &vus_[position])) {
                bilan_.dejaSurCible.push_back(Nommer(ligne));
                bilan_.dejaLignes.push_back(position);
                notes_.push_back(Noter(position, ligne, IssueFax::DejaPresent, "", taille));
                bilan_.partis[position] = !copie_; // compared byte for byte: the floppy's copy may go
                return std::nullopt;
            }
            if (refus)
                return Raison{*refus, GenreReste::Autre};
            std::string sha;
            if (auto raison = Porter(journalCible_, tenue, ligne, avance, bilan_.arrete, hacher_ ? &sha : nullptr,
                                     vus_[position], d_))
                return Raison{std::move(*raison), bilan_.arrete ? GenreReste::Arret : GenreReste::Autre};
            notes_.push_back(Noter(position, ligne, IssueFax::Transfere, "", taille, std::move(sha)));
            bilan_.partis[position] = true;
            bilan_.transferes.push_back(nom);
            bilan_.portes.push_back(Nommer(ligne));
            presents_.Ajouter(ligne.Fiche());
            return std::nullopt;
        } catch (...) {
            erreur_ = std::current_exception();
            return Raison{"ajout au journal impossible : " + MessageDe(erreur_), GenreReste::Autre};
        }
    }

    // A fax that stays where it is: told in the report and in the history.
    void Laisser(std::size_t position, std::string raison, GenreReste genre, unsigned long long taille) {
        const LigneFax& ligne = lignes_[position];
        notes_.push_back(Noter(position, ligne, IssueFax::Reste, raison, taille));
        bilan_.restes.push_back({ligne.FichierAffiche(), std::move(raison), genre, Nommer(ligne), taille});
    }

    // The target journal is closed (flushed) first: its records must be complete and reach the
    // disk before the source journal forgets them. Without a closed target journal nothing
    // proves the records arrived, so the source journal keeps them all. A failed rewrite leaves
    // the old journal whole and the rows too; with no fax carried there is nothing to rewrite.
    void Confirmer(std::set<std::string>& gardes) {
        bool cibleFermee = false;
        try {
            FermerJournal(journalCible_);
            cibleFermee = true;
        } catch (...) {
            if (!erreur_)
                erreur_ = std::current_exception();
        }
        const bool porte = std::find(bilan_.partis.begin(), bilan_.partis.end(), true) != bilan_.partis.end();
        if (!cibleFermee) {
            NonConfirmer(bilan_, lignes_, avant_);
        } else if (!copie_ && porte) {
            try {
                if (!RecrireSource(lignes_, bilan_.partis, liste_, gardes, d_.JournalSource)) {
                    NonConfirmer(bilan_, lignes_, avant_);
                    bilan_.sourceChangee = true;
                    if (!erreur_)
                        bilan_.erreur = MessageSourceChangeeAuCommit;
                }
            } catch (...) {
                NonConfirmer(bilan_, lignes_, avant_);
                if (!erreur_)
                    erreur_ = std::current_exception();
            }
        }
    }

    // Written once every fax's fate is settled: a copy the commit did not take stayed.
    void NoterHistorique() {
        for (Note& note : notes_) {
            const bool quitte =
                note.fax.issue == IssueFax::Transfere || (note.fax.issue == IssueFax::DejaPresent && !copie_);
            if (quitte && !bilan_.partis[note.position]) {
                note.fax.raison = note.fax.issue == IssueFax::DejaPresent
                                      ? "déjà " + d_.Lieu(d_.RepCible) + ", mais le transfert n'a pas pu être achevé"
                                      : "copié, mais le transfert n'a pas pu être achevé";
                note.fax.issue = IssueFax::Reste;
                note.fax.nomApres.clear();
            }
        }
        std::vector<FaxHistorique> lignesHistorique;
        for (Note& note : notes_)
            lignesHistorique.push_back(std::move(note.fax));
        NoterTransfert(d_, lignesHistorique);
    }

    const Direction d_;           // the worker's own copy
    FichierJournal journalCible_; // closed on every way out
    std::vector<LigneFax>& lignes_;
    const std::vector<std::size_t>& selection_;
    SuiviTransfert& suivi_;
    JournalLu& liste_;
    const Journaux journaux_; // as the carry began: the target's through the handle held
    const bool copie_ = d_.ModeCopie();
    const bool hacher_ = !d_.FichierHistorique.empty(); // hashed only for the history
    BilanTransfert bilan_;
    std::exception_ptr erreur_;
    std::vector<FicheAvant> avant_; // the carried rows' records as loaded
    std::vector<std::optional<FichierVu>> vus_; // by row: its source file as the carry read it
    std::vector<Note> notes_;       // the history's lines, written after the commit
    std::vector<unsigned long long> tailles_;
    FaxPresents presents_;
    std::optional<Contenance> contenance_;
    unsigned long long total_ = 0, faits_ = 0;
};

} // namespace

// Copy, verify and append each fax; then commit in an order that a crash at any instant
// leaves every fax listed by at least one journal with its file beside it: the target
// journal flushed, the source journal rewritten in one step, only then the sources deleted.
BilanTransfert Transferer(FichierJournal& cible, std::vector<LigneFax>& lignes,
                          const std::vector<std::size_t>& selection, SuiviTransfert& suivi, JournalLu& liste,
                          const Direction& direction) {
    return Operation(cible, lignes, selection, suivi, liste, direction).Mener();
}

void RetirerLignes(std::vector<LigneFax>& lignes, const std::vector<bool>& partis, bool copie) {
    if (copie)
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
