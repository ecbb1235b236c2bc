/*
 * Turns the code of a failed file call into one French sentence giving the cause and the remedy.
 * CauseEtRemede first asks VolumePresent whether the drive answers at all, and only then reads the
 * code. The side the path is on, the direction's disk or the fax program's, then picks the remedy
 * where the two differ. TexteProtection words a refused journal write for the band and does not
 * probe the drive.
 */
#include "transfer/words/Causes.h"

#include "journal/EInOutError.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"

#include <windows.h>

namespace {

// The journal itself, not a fax's file beside it.
bool EstJournal(const std::string& chemin) {
    // The length is tested first: on a path shorter than the journal's name the subtraction would
    // wrap and the pointer would leave the string. Case is ignored, as Windows does for file
    // names.
    return chemin.size() >= NomJournal.size() &&
           _stricmp(chemin.c_str() + chemin.size() - NomJournal.size(), NomJournal.c_str()) == 0;
}

} // namespace

bool VolumePresent(const std::string& chemin) {
    // Without these flags Windows may open a box asking for a disk when the drive is empty. The
    // mode belongs to the whole process, so the previous one is put back before returning.
    const UINT ancien = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // The root is asked, not the path itself: a file missing from a disk that is there must still
    // count as present.
    const bool present = GetFileAttributesA(Racine(chemin).c_str()) != INVALID_FILE_ATTRIBUTES;
    SetErrorMode(ancien);
    return present;
}

std::string CauseEtRemede(unsigned long code, const std::string& chemin, const Direction& direction) {
    const bool coteDisque = direction.SurDisque(chemin); // the chosen disk's side, not the fax program's
    // Goes before the switch: when the drive no longer answers, the code is set aside, since
    // advice about a full or protected disk would be no use. The drive is probed now, after the
    // failure, so a disk pulled in between gets this message too.
    if (!VolumePresent(chemin)) {
        if (coteDisque)
            return EstDisquette(chemin) ? "Il n'y a pas de disquette dans le lecteur " + NomLecteur(chemin) +
                                         " : insérez-la, puis recommencez."
                                   : "Il n'y a pas de disque dans le lecteur " + NomLecteur(chemin) +
                                         " : insérez-le, puis recommencez.";
        return "Le lecteur " + NomLecteur(chemin) + " ne répond pas : vérifiez qu'il est branché, puis recommencez.";
    }
    switch (code) {
    case ERROR_WRITE_PROTECT:
        // "Disquette" is feminine and "disque" masculine, hence the added "e": "protégée" for a
        // floppy, "protégé" for another disk.
        return Majuscule(Support(chemin)) + " est protégé" + (EstDisquette(chemin) ? "e" : "") + " en écriture : " +
               (EstDisquette(chemin) ? "remettez son taquet de protection en place" : "ôtez sa protection") +
               ", puis recommencez.";
    case ERROR_ACCESS_DENIED:
        if (coteDisque)
            return "Windows refuse l'écriture sur " + Support(chemin) +
                   " : le fichier est en lecture seule ou le disque protégé en écriture ; ôtez cette protection, "
                   "puis recommencez.";
        return "Windows refuse l'écriture dans ce dossier : le fichier est en lecture seule ou vos droits ne le "
               "permettent pas ; demandez-les à la personne qui gère ce PC, puis recommencez.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        if (coteDisque)
            return "Le fichier est ouvert par un autre programme : fermez ce programme, puis recommencez.";
        return "Le fichier est ouvert par un autre programme : fermez ce programme (le programme de fax peut-être), "
               "puis recommencez.";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    // A write cut short is told as a full disk, with the same remedy.
    case CodeEcritureCourte:
        return Majuscule(Support(chemin)) + " est plein" + (EstDisquette(chemin) ? "e" : "") +
               (coteDisque ? " : libérez de la place ou changez de disque, puis recommencez."
                          : " : libérez de la place sur ce disque, puis recommencez.");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        // A disk without a journal holds no fax: a blank floppy, or not the one meant.
        if (coteDisque && EstJournal(chemin))
            return Majuscule(Support(chemin)) + " ne contient aucun fax (pas de fichier " + NomJournal + ") : si " +
                   (EstDisquette(chemin) ? "elle devait en contenir, vérifiez que c'est la bonne"
                                    : "il devait en contenir, vérifiez que c'est le bon") +
                   ", puis recommencez.";
        // The journal was dealt with just above, so on the disk's side this is some other file.
        if (coteDisque)
            return "Le fichier " + chemin + " n'existe pas : vérifiez que c'est le bon disque, puis recommencez.";
        return "Le fichier " + chemin + " n'existe pas : vérifiez que le programme de fax est bien installé dans " +
               direction.RepFax + ", puis recommencez.";
    case CodeHorsDuDisque:
        return "Le fichier " + chemin + " est un lien vers un autre emplacement : Tramel ne suit pas les liens d'un "
               "disque amovible. Remplacez-le par le vrai fichier, puis recommencez.";
    // The remedy follows the side: a damaged file on the disk can be exported again, while the fax
    // program's own has to be repaired there.
    case CodeLectureCourte:
        if (coteDisque)
            return "Le fichier est endommagé (sa fin est incomplète) : refaites l'export sur un autre disque, puis "
                   "recommencez.";
        return "Le fichier est endommagé (sa fin est incomplète) : réparez-le avec le programme de fax, puis "
               "recommencez.";
    // Codes without wording of their own keep their system message in the sentence, so the cause
    // is not lost.
    default:
        return "Windows ne peut pas lire ou écrire ce fichier (" + MessageErreurES(code) +
               ") : vérifiez le disque, puis recommencez.";
    }
}

std::string TexteProtection(unsigned long code, const std::string& chemin) {
    const bool disquette = EstDisquette(chemin);
    // Shared by both returns and left open after "une fois": each must end it with a noun and its
    // participle, such as "sa protection ôtée".
    const std::string suite = " : ses fax ne pourront en être déplacés qu'une fois ";
    if (code == ERROR_WRITE_PROTECT)
        return Majuscule(Support(chemin)) + " est protégé" + (disquette ? "e" : "") + " en écriture" + suite +
               (disquette ? "son taquet de protection remis en place" : "sa protection ôtée");
    // Access denied: the tab as well as a journal marked read-only give it.
    return "Windows refuse l'écriture sur " + Support(chemin) + " (" + (disquette ? "disquette" : "disque") +
           " protégé" + (disquette ? "e" : "") + " ou journal en lecture seule)" + suite + "cette protection ôtée";
}
