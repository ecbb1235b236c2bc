#include "app/system/RegardJournal.h"

#include "app/system/ModeErreurs.h"

#include <new>
#include <utility>

void RegardJournal::Suivre(HWND fenetre, const std::string& journal, std::optional<unsigned long long> octetsLus) {
    actif_ = !journal.empty();
    {
        std::lock_guard<Verrou> garde(verrou_);
        fenetre_ = fenetre;
        ++generation_;
        depart_ = Depart{journal, octetsLus};
        demande_ = false;
        pret_ = false;
        nouvelles_.clear();
    }
    if (!evenement_ && actif_) {
        evenement_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!evenement_) {
            actif_ = false; // no look: the list stays as it was
            return;
        }
        fil_ = Fil([this] { Boucle(); });
    }
    if (evenement_)
        SetEvent(evenement_);
}

void RegardJournal::Arreter() {
    if (actif_ || evenement_)
        Suivre(fenetre_, std::string(), std::nullopt);
}

void RegardJournal::Demander() {
    if (!actif_ || !evenement_)
        return;
    {
        std::lock_guard<Verrou> garde(verrou_);
        demande_ = true;
    }
    SetEvent(evenement_); // during a look, it stays set: one more look after it
}

void RegardJournal::Boucle() {
    TaireBoitesSystemeFil();
    for (;;) {
        WaitForSingleObject(evenement_, INFINITE);
        std::optional<Depart> depart;
        bool regarder = false;
        unsigned generation = 0;
        HWND fenetre = nullptr;
        {
            std::lock_guard<Verrou> garde(verrou_);
            if (fin_)
                return;
            depart = std::exchange(depart_, std::nullopt);
            regarder = std::exchange(demande_, false);
            generation = generation_;
            fenetre = fenetre_;
        }
        if (depart) {
            if (depart->journal.empty())
                suivi_.Arreter();
            else
                suivi_.Commencer(depart->journal, depart->octetsLus);
        }
        if (!regarder || !suivi_.Actif())
            continue;
        std::vector<FaxRecu> nouvelles;
        SuiviJournal::Changement changement = SuiviJournal::Changement::Aucun;
        try {
            changement = suivi_.Verifier(nouvelles);
        } catch (const std::bad_alloc&) {
            continue; // a growth too large for now: the next look tries again
        }
        if (changement == SuiviJournal::Changement::Aucun)
            continue; // nothing to tell: a quiet journal costs the window nothing
        {
            std::lock_guard<Verrou> garde(verrou_);
            if (generation != generation_)
                continue; // another journal is followed now
            if (pret_ && changement_ == SuiviJournal::Changement::Ajouts && changement == changement_) {
                nouvelles_.insert(nouvelles_.end(), nouvelles.begin(), nouvelles.end()); // not taken yet
            } else if (!pret_ || changement_ != SuiviJournal::Changement::Relire) {
                changement_ = changement;
                nouvelles_ = std::move(nouvelles);
            }
            pret_ = true;
            generationResultat_ = generation;
        }
        PostMessageA(fenetre, MessageRegard, 0, 0);
    }
}

bool RegardJournal::Resultat(SuiviJournal::Changement& changement, std::vector<FaxRecu>& nouvelles) {
    std::lock_guard<Verrou> garde(verrou_);
    if (!pret_ || generationResultat_ != generation_)
        return false;
    pret_ = false;
    changement = changement_;
    nouvelles = std::move(nouvelles_);
    nouvelles_.clear();
    return true;
}

void RegardJournal::Attendre() {
    if (!fil_.joinable())
        return;
    {
        std::lock_guard<Verrou> garde(verrou_);
        fin_ = true;
    }
    SetEvent(evenement_);
    fil_.join();
    CloseHandle(evenement_);
    evenement_ = nullptr;
    fin_ = false;
    actif_ = false;
}
