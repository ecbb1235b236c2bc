#pragma once
// The chosen direction's disk work off the window's thread: the journals put back after a
// power cut, the source journal listed, its rows' file sizes, the target's room and the
// source's protection. A floppy read takes a second, a worn one many: the window goes on
// answering meanwhile. One thread for the window's life, woken for each request, as the
// drives' look is. A request asked during another is done after it, and only the last one
// asked; each carries a generation, which its result gives back, so that the window drops
// the result of a request it no longer waits for.

#include "app/system/Fil.h"
#include "faxlist/Listage.h"
#include "transfer/disks/Contenance.h"
#include "transfer/disks/Direction.h"
#include "transfer/disks/Espace.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct DemandeLecture {
    unsigned generation = 0;
    Direction direction;
    bool retablir = false; // the direction's journals put back first, as choosing it does
    bool lire = false;     // the source journal listed; otherwise only the room and the protection
    std::vector<LigneFax> place; // rows whose room the listing may reuse
};

struct LectureFaite {
    unsigned generation = 0;
    std::vector<std::string> retablis; // what to tell of each journal put back, before the list
    bool lu = false;                   // the listing below was asked for
    Listage listage;
    std::string echec;      // when the listing failed: the box's text, "Fichier journal inaccessible\n" and why
    TaillesLignes tailles;  // of the rows listed
    std::optional<PlaceCible> place; // the target's room
    std::string protection; // why the source's faxes cannot leave it; empty when they can
};

// Test seams of this room, null in the program; a test sets what it needs and puts the whole
// struct back (= {}) at its end.
struct EssaisLecture {
    // Called on the listing thread before each request's work, with its source journal.
    void (*avantTravail)(const std::string& journal) = nullptr;
};
inline EssaisLecture essaisLecture;

class LectureDisque {
public:
    static constexpr UINT MessageLecture = WM_APP + 7; // a request has been done: call Resultat

    LectureDisque() = default;
    ~LectureDisque() { Attendre(); }
    LectureDisque(const LectureDisque&) = delete;
    LectureDisque& operator=(const LectureDisque&) = delete;

    // The thread starts at the first request. A request not yet begun is replaced.
    void Demander(HWND fenetre, DemandeLecture demande);
    // On MessageLecture: the last request done, once. False when none has ended since the last call.
    bool Resultat(LectureFaite& faite);
    // The request not yet begun is not done.
    void Annuler();
    // Ends the thread once the request under way is done, for the window's end.
    void Attendre();

private:
    void Boucle();

    HANDLE evenement_ = nullptr; // auto-reset: a request is waiting
    Verrou verrou_;
    HWND fenetre_ = nullptr;                 // under verrou_
    std::optional<DemandeLecture> demande_;  // under verrou_: not yet begun
    std::optional<LectureFaite> faite_;      // under verrou_: done, not yet taken
    bool fin_ = false;                       // under verrou_
    Fil fil_; // last: it uses everything above
};

// The request's work, on whatever thread calls it.
LectureFaite FaireLecture(DemandeLecture demande);
