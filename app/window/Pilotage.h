#pragma once
// What the band's buttons do: choose a direction and list its journal, follow the journal
// and the disks while the window is open, run a transfer and take its end. It drives the
// list and the band, and reaches the window itself only through FenetrePilotee. It owns the
// threads that touch a disk outside a transfer: the window's thread never waits on one.

#include "app/system/LectureDisque.h"
#include "app/system/SondeDisques.h"
#include "app/window/Veille.h"
#include "faxlist/LigneFax.h"
#include "transfer/disks/Direction.h"
#include "transfer/carry/AvantEnvoi.h"
#include "transfer/words/Bilan.h"
#include "transfer/disks/Regards.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class Bandeau;
class ListeFax;

// What the controller needs of its window. The handle is asked for at each use: a message
// box lets the window go meanwhile, and it is then null.
class FenetrePilotee {
public:
    virtual HWND Handle() const = 0;

protected:
    ~FenetrePilotee() = default;
};

class Pilotage {
public:
    static constexpr UINT_PTR IdMinuterieLecture = 18; // ticks while a disk is read
    static constexpr UINT PeriodeLecture = 100;        // ms between its ticks
    static constexpr DWORD DelaiAnnonce = 300;         // a read this long is told in the band
    static constexpr DWORD DelaiSansReponse = 15000;   // a disk silent this long is said not to answer

    Pilotage(FenetrePilotee& fenetre, ListeFax& liste, Bandeau& bande);
    Pilotage(const Pilotage&) = delete;
    Pilotage& operator=(const Pilotage&) = delete;

    // The window made: the fax program's folder, the disk, the history, the timer. False when
    // the fax program's folder is unknown (told to the user): the program then ends.
    bool Commencer();
    // The window going: the worker stopped and waited for, the rows released.
    void Finir();

    // The direction's journal listed again, off the window's thread.
    void ChargeListe();
    // The send button and the summary follow the selection.
    void ListeChange();
    void Exporter();
    void Importer();
    void Envoyer();
    // "Arrêter" or Escape: the transfer stops, or the disk read under way is given up.
    void Arreter();
    void LancerTelvioEtQuitter();
    // WM_CLOSE: false while a transfer runs, whose end then closes the window.
    bool PeutFermer();
    // The session ends: the worker commits first.
    void FinSession();

    // Posted by the worker, the band, the timer; and the user's choice in the disk list.
    // FinTransfert: the worker has ended; the rows, the band, then the report at the window's dpi.
    void FinTransfert(int dpi);
    void MontrerResume();
    void Veiller();
    void DisqueChoisi();
    // The drives are looked at when the user acts, or when Windows announces a disk, never by
    // a timer (a floppy drive spins at each look), and off the window's thread: on this
    // occasion, when it is one to look. DisquesSondes takes what the look found
    // (SondeDisques::MessageSonde).
    void RegarderDisques(Occasion occasion);
    void DisquesSondes();
    // LectureDisque::MessageLecture: a disk read has been done; its result is taken if it is
    // still the one waited for. TicLecture: IdMinuterieLecture's tick.
    void LectureTerminee();
    void TicLecture();
    // A disk read is under way: the list and the band's measures are not yet what it will give.
    bool LectureEnCours() const { return lecture_ != Lecture::Aucune; }
    // WM_DEVICECHANGE: a stick to be ejected is let go of, and held again.
    void AvisPeripherique(WPARAM evenement, LPARAM donnees) { veille_.Avis(evenement, donnees); }

    const RapportTransfert& RapportApresFermeture() const { return rapportApresFermeture_; }
    const Veille& VeilleListe() const { return veille_; }
    const Direction& DirectionCourante() const { return direction_; }

private:
    // What the disk read under way is for: the list of a direction chosen, the list read again
    // (the journal changed, or after a transfer), or the band's measures only.
    // In this order: a read asked during another one does the larger of the two.
    enum class Lecture { Aucune, Mesure, Relecture, ApresTransfert, Choix };
    using FaireDirection = Direction (*)(Direction choix);
    void ChoisirDirection(FaireDirection faire, bool exporter);
    std::string LegendeDirection() const;
    void EchecDirection();
    void ChangerCibleExport();
    void SynchroniserListe();
    void MesurerSelection(bool retablir = false);
    void Lire(Lecture genre, bool retablir, std::vector<LigneFax> place = {});
    void FinLecture();
    void Abandonner();
    void PrendreListe(LectureFaite& faite);
    void AppliquerMesures(const LectureFaite& faite);
    void SuivreJournal(std::optional<unsigned long long> octetsLus);
    void RelireListe();
    void RelireApresTransfert();
    void SignalerFinIncomplete();
    void RefuserEnvoi(const AvantEnvoi& refus);
    void BloquerBande(bool bloquer);
    void DemanderResume();
    void DisquesChanges(char avant);

    FenetrePilotee& fenetre_;
    ListeFax& liste_;
    Bandeau& bande_;
    // The fax program's folder as read at the start, the chosen disk and, once a direction is
    // chosen, its paths: what every act of the window works on; the worker gets a copy.
    Direction direction_;
    bool listee_ = false;       // a direction was chosen and its journal loaded
    UINT typeSource_ = DRIVE_UNKNOWN; // the listed journal's drive, as the listing found it
    bool exportChoisi_ = false; // the direction chosen last, when listee_
    bool fermerApresTransfert_ = false;
    std::vector<std::size_t> envoyees_; // the rows the transfer under way was given

    RapportTransfert rapportApresFermeture_;
    Lecture lecture_ = Lecture::Aucune; // the disk read waited for
    bool retablirDemande_ = false;      // it puts the direction's journals back first
    unsigned generation_ = 0;           // of the disk read waited for; a result of another is dropped
    DWORD debutLecture_ = 0;            // when it was asked, in GetTickCount's milliseconds
    LectureDisque lecteur_;
    SondeDisques sonde_;
    Veille veille_;
    bool veilleEnCours_ = false; // Veiller is running (a box it shows may let the timer in again)
};
