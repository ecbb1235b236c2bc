#include "journal/EInOutError.h"

EInOutError::EInOutError(unsigned long code) : std::runtime_error(MessageErreurES(code)), code_(code) {}

EInOutError::EInOutError(unsigned long code, const std::string& message) : std::runtime_error(message), code_(code) {}

std::string MessageErreurES(unsigned long code) {
    switch (code) {
    case 2:
        return "Fichier introuvable";
    case 3:
        return "Nom de fichier incorrect";
    case 4:
        return "Trop de fichiers ouverts";
    case 5:
        return "Accès au fichier refusé";
    case CodeLectureCourte:
        return "Lecture au delà de la fin de fichier";
    case CodeEcritureCourte:
        return "Disque plein";
    case CodeHorsDuDisque:
        return "Lien vers un autre emplacement";
    case CodeJournalDifferent:
        return "Journal relu différent de ce qui y a été écrit";
    case 106:
        return "Saisie numérique incorrecte";
    default:
        return "Erreur E/S " + std::to_string(code);
    }
}
