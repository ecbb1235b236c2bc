#pragma once
// The chosen direction's disk work off the window's thread: the journals put back after a
// power cut, the source journal listed, its rows' file sizes, the target's room and the
// source's protection. A floppy read takes a second, a worn one many: the window goes on
// answering meanwhile. Each request runs on a thread of its own, at once, whatever an earlier
// one is stuck on (a worn floppy does not hold the fax program's journal on C:); each carries a
// generation, which its result gives back, so that the window drops the result of a request it
// no longer waits for.

#include "app/system/Fil.h"
#include "faxlist/Listage.h"
#include "transfer/disks/Contenance.h"
#include "transfer/disks/Direction.h"
#include "transfer/disks/Espace.h"

#include <windows.h>

#include <memory>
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
    UINT typeSource = DRIVE_UNKNOWN; // the source journal's drive (GetDriveType), for following it
};

// Test seams of this room, null in the program; a test sets what it needs and puts the whole
// struct back (= {}) at its end.
struct EssaisLecture {
    // Called on the listing thread before each request's work, with its source journal.
    void (*avantTravail)(const std::string& journal) = nullptr;
    // Called on the listing thread once its request is done, kept or dropped.
    void (*apresTravail)() = nullptr;
};
inline EssaisLecture essaisLecture;

class LectureDisque {
public:
    static constexpr UINT MessageLecture = WM_APP + 7; // a request has been done: call Resultat
    static constexpr DWORD AttenteFin = 500;           // ms the window's end waits for its reads

    LectureDisque() = default;
    ~LectureDisque() { Attendre(); }
    LectureDisque(const LectureDisque&) = delete;
    LectureDisque& operator=(const LectureDisque&) = delete;

    // Starts the request on a thread of its own; the one asked before is no longer waited for.
    void Demander(HWND fenetre, DemandeLecture demande);
    // On MessageLecture: the last request done, once. False when none has ended since the last call.
    bool Resultat(LectureFaite& faite);
    // The request under way is no longer waited for: its result is dropped.
    void Annuler();
    // For the window's end: no result is taken any more, and a thread still on a disk after
    // AttenteFin is let go.
    void Attendre();

private:
    // What a request's thread shares with the window, kept alive by whichever ends last: a
    // thread let go at the window's end owns its own copy of the request and its share of this.
    struct Boite {
        Verrou verrou;
        HWND fenetre = nullptr;
        unsigned attendue = 0;              // the generation waited for; 0: none
        bool fin = false;                   // the window has gone
        std::optional<LectureFaite> faite;  // done, not yet taken
    };
    static void Travailler(std::shared_ptr<Boite> boite, DemandeLecture demande);
    void Ramasser();

    std::shared_ptr<Boite> boite_ = std::make_shared<Boite>();
    std::vector<Fil> fils_; // the requests' threads not yet joined
};

// The request's work, on whatever thread calls it.
LectureFaite FaireLecture(DemandeLecture demande);
