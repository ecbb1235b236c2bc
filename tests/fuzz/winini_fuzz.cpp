// The fax folder as Win.ini gives it (up to 1023 bytes, anything in them): the paths of both
// directions, the drive names the captions show and the copy-or-move choice.
#include "tests/fuzz/Fuzz.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    if (taille < 1)
        return 0;
    std::string valeur(reinterpret_cast<const char*>(octets + 1), std::min<std::size_t>(taille - 1, 1023));
    valeur = valeur.substr(0, valeur.find('\0')); // what GetPrivateProfileString hands over
    const char lettre = static_cast<char>('A' + octets[0] % 26);
    const Direction choisi = SansDirection(valeur, lettre);
    for (const bool export_ : {true, false}) {
        const Direction d = export_ ? DirectionExport(choisi)
                                    : DirectionImport(choisi);
        Verifier(d.JournalSource.size() >= NomJournal.size() && d.JournalCible.size() >= NomJournal.size(),
                 "a journal path");
        // An export always copies; an import copies only from A: to a folder written with a capital A.
        const bool copie = export_ || (octets[0] % 26 == 0 && !valeur.empty() && valeur[0] == 'A');
        Verifier(d.ModeCopie() == copie, "copy or move");
        for (const std::string* chemin : {&d.JournalSource, &d.JournalCible, &d.RepSource, &d.RepCible}) {
            const std::string lecteur = Lecteur(*chemin);
            const std::string racine = Racine(*chemin);
            Verifier(lecteur.size() <= chemin->size() + 1 && racine.size() <= chemin->size() + 1, "a drive name");
        }
    }
    Verifier(choisi.Lecteur() == std::string(1, lettre) + ":", "the chosen drive");
    return 0;
}
