#include "app/system/LectureDisque.h"

#include "app/system/ModeErreurs.h"
#include "faxlist/Chargement.h"
#include "journal/Journal.h"
#include "journal/Protection.h"
#include "journal/Regard.h"
#include "transfer/disks/Chemins.h"
#include "transfer/words/Causes.h"

#include <utility>

namespace {

// Journals whose replacement a power cut cut short, put back; the words that tell of each.
std::vector<std::string> RetablirJournaux(const Direction& d) {
    std::vector<std::string> textes;
    for (const std::string* journal : {&d.JournalSource, &d.JournalCible}) {
        if (const auto temporaire = RetablirJournal(*journal))
            textes.push_back("Le journal " + *journal +
                             " manquait : son remplacement avait été interrompu (coupure de courant ou arrêt "
                             "brutal).\nTramel a remis à sa place la copie complète qu'il en avait faite (" +
                             *temporaire + ").");
    }
    return textes;
}

// The box's text of a listing that failed; its cause is looked up on the disk too.
std::string TexteEchec(const Listage& l, const Direction& d) {
    switch (l.echec) {
    case Listage::Echec::Lecture:
        return "Fichier journal inaccessible\n" + CauseEtRemede(l.code, d.JournalSource, d);
    case Listage::Echec::Memoire: // a journal from outside may claim any size: too large is said
        return "Fichier journal inaccessible\n" + RaisonTropGrand(d.JournalSource);
    case Listage::Echec::Autre:
        return "Fichier journal inaccessible";
    case Listage::Echec::Aucun:
        break;
    }
    return {};
}

} // namespace

LectureFaite FaireLecture(DemandeLecture demande) {
    const Direction& d = demande.direction;
    if (essaisLecture.avantTravail)
        essaisLecture.avantTravail(d.JournalSource);
    LectureFaite f;
    f.generation = demande.generation;
    if (demande.retablir)
        f.retablis = RetablirJournaux(d);
    if (demande.lire) {
        Regarder(d.JournalSource.c_str());
        f.lu = true;
        f.listage = ListerJournal(d.JournalSource, std::move(demande.place));
        f.echec = TexteEchec(f.listage, d);
        f.tailles.Mesurer(f.listage.lignes, d.RepSource);
        // Asked here: under Wine the drive's type is a query of the disk.
        f.typeSource = GetDriveTypeA(Racine(DossierDe(d.JournalSource)).c_str());
    }
    // The room that matters is the target's: the floppy's on export, the fax folder's on import.
    Regarder(d.RepCible.c_str());
    f.place = MesurerPlace(d.RepCible, d.JournalCible);
    // A disk whose faxes can be listed but not moved off it (its tab, a read-only journal).
    if (!d.ModeCopie())
        if (const auto refus = EcritureRefusee(d.JournalSource))
            f.protection = TexteProtection(*refus, d.JournalSource);
    return f;
}

void LectureDisque::Demander(HWND fenetre, DemandeLecture demande) {
    Ramasser();
    {
        std::lock_guard<Verrou> garde(boite_->verrou);
        boite_->fenetre = fenetre;
        boite_->attendue = demande.generation;
    }
    fils_.emplace_back(
        [boite = boite_, demande = std::move(demande)]() mutable { Travailler(std::move(boite), std::move(demande)); });
}

void LectureDisque::Travailler(std::shared_ptr<Boite> boite, DemandeLecture demande) {
    TaireBoitesSystemeFil(); // a pulled floppy gives an error code, never a box nobody sees
    std::optional<LectureFaite> faite = FaireLecture(std::move(demande));
    HWND fenetre = nullptr;
    {
        std::lock_guard<Verrou> garde(boite->verrou);
        if (!boite->fin && faite->generation == boite->attendue) {
            boite->faite = std::move(faite);
            fenetre = boite->fenetre;
        }
    }
    // A result dropped goes here, on this thread: closing its files never waits on the window's.
    faite.reset();
    if (fenetre)
        PostMessageA(fenetre, MessageLecture, 0, 0);
    if (essaisLecture.apresTravail)
        essaisLecture.apresTravail();
}

void LectureDisque::Ramasser() {
    std::erase_if(fils_, [](Fil& fil) { return fil.join_for(0); });
}

bool LectureDisque::Resultat(LectureFaite& faite) {
    std::lock_guard<Verrou> garde(boite_->verrou);
    if (!boite_->faite)
        return false;
    faite = std::move(*boite_->faite);
    boite_->faite.reset();
    return true;
}

void LectureDisque::Annuler() {
    std::lock_guard<Verrou> garde(boite_->verrou);
    boite_->attendue = 0;
}

void LectureDisque::Attendre() {
    {
        std::lock_guard<Verrou> garde(boite_->verrou);
        boite_->fin = true;
        boite_->faite.reset();
    }
    // A floppy stuck for a minute must not hold the window's end. A thread still on a disk
    // after the bound owns nothing of the window's (its request's copy, its share of the box)
    // and is let go: it drops its result, and the process's end takes it if it is still stuck.
    const DWORD debut = GetTickCount();
    for (Fil& fil : fils_) {
        const DWORD ecoule = GetTickCount() - debut;
        if (!fil.join_for(ecoule < AttenteFin ? AttenteFin - ecoule : 0))
            fil.detach();
    }
    fils_.clear();
    boite_ = std::make_shared<Boite>(); // for a window made again
}
