#include "transfer/Causes.h"

#include "journal/EInOutError.h"
#include "transfer/Chemins.h"

#include <windows.h>

namespace {

bool SurDisquette(const std::string& chemin) {
    return !RepDisquette.empty() && Lecteur(chemin) == Lecteur(RepDisquette);
}

// "la disquette" or "le disque C:".
std::string Support(const std::string& chemin) {
    return SurDisquette(chemin) ? "la disquette" : "le disque " + Lecteur(chemin);
}

std::string Majuscule(std::string texte) {
    if (!texte.empty() && texte[0] >= 'a' && texte[0] <= 'z')
        texte[0] = static_cast<char>(texte[0] - 'a' + 'A');
    return texte;
}

} // namespace

bool VolumePresent(const std::string& chemin) {
    const UINT ancien = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const bool present = GetFileAttributesA(Racine(chemin).c_str()) != INVALID_FILE_ATTRIBUTES;
    SetErrorMode(ancien);
    return present;
}

std::string CauseEtRemede(unsigned long code, const std::string& chemin) {
    if (!VolumePresent(chemin)) {
        if (SurDisquette(chemin))
            return "Il n'y a pas de disquette dans " + Lecteur(chemin) + " : insérez-la, puis recommencez.";
        return "Le lecteur " + Lecteur(chemin) + " ne répond pas : vérifiez qu'il est branché, puis recommencez.";
    }
    switch (code) {
    case ERROR_WRITE_PROTECT:
        return Majuscule(Support(chemin)) +
               " est protégée en écriture : faites glisser son taquet pour l'ôter, puis recommencez.";
    case ERROR_ACCESS_DENIED:
        return "Windows refuse l'écriture sur " + Support(chemin) +
               " : le fichier est en lecture seule ou la disquette protégée en écriture ; ôtez cette protection, "
               "puis recommencez.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "Le fichier est ouvert par un autre programme : fermez ce programme (le programme de fax peut-être), "
               "puis recommencez.";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case CodeEcritureCourte:
        return Majuscule(Support(chemin)) + " est plein" + (SurDisquette(chemin) ? "e" : "") +
               " : libérez de la place ou changez de disquette, puis recommencez.";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "Le fichier " + chemin + " n'existe pas : vérifiez que c'est la bonne disquette et que le dossier du "
                                        "programme de fax est le bon, puis recommencez.";
    case CodeLectureCourte:
        return "Le fichier est endommagé (sa fin est incomplète) : réparez-le avec le programme de fax, puis "
               "recommencez.";
    default:
        return "Windows ne peut pas lire ou écrire ce fichier (" + MessageErreurES(code) +
               ") : vérifiez le disque, puis recommencez.";
    }
}
