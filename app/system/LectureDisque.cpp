#include "app/system/LectureDisque.h"

#include "app/system/ModeErreurs.h"
#include "faxlist/Chargement.h"
#include "journal/Journal.h"
#include "journal/Protection.h"
#include "journal/Regard.h"
#include "transfer/words/Causes.h"

#include <stdexcept>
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
    {
        std::lock_guard<Verrou> garde(verrou_);
        fenetre_ = fenetre;
        demande_ = std::move(demande);
    }
    if (!evenement_) {
        evenement_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!evenement_)
            throw std::runtime_error("Impossible de créer un événement");
        fil_ = Fil([this] { Boucle(); });
    }
    SetEvent(evenement_);
}

void LectureDisque::Boucle() {
    TaireBoitesSystemeFil(); // a pulled floppy gives an error code, never a box nobody sees
    for (;;) {
        WaitForSingleObject(evenement_, INFINITE);
        std::optional<DemandeLecture> demande;
        HWND fenetre = nullptr;
        {
            std::lock_guard<Verrou> garde(verrou_);
            if (fin_)
                return;
            demande = std::exchange(demande_, std::nullopt);
            fenetre = fenetre_;
        }
        if (!demande)
            continue;
        LectureFaite faite = FaireLecture(std::move(*demande));
        {
            std::lock_guard<Verrou> garde(verrou_);
            if (fin_)
                return;
            faite_ = std::move(faite); // a result not taken is of an older request
        }
        PostMessageA(fenetre, MessageLecture, 0, 0);
    }
}

bool LectureDisque::Resultat(LectureFaite& faite) {
    std::lock_guard<Verrou> garde(verrou_);
    if (!faite_)
        return false;
    faite = std::move(*faite_);
    faite_.reset();
    return true;
}

void LectureDisque::Annuler() {
    std::lock_guard<Verrou> garde(verrou_);
    demande_.reset();
}

void LectureDisque::Attendre() {
    if (!fil_.joinable())
        return;
    {
        std::lock_guard<Verrou> garde(verrou_);
        fin_ = true;
        demande_.reset();
    }
    SetEvent(evenement_);
    fil_.join();
    CloseHandle(evenement_);
    evenement_ = nullptr;
    fin_ = false;
    faite_.reset();
}
