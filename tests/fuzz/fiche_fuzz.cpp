// The record and the texts its row shows: any bytes give texts without a control character.
#include "faxlist/LigneFax.h"
#include "tests/fuzz/Fuzz.h"

// Each slice of the input becomes a record that is read both directly and through the row built on
// it, so the two paths to a text are held to the same rules.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    for (const FaxRecu& fiche : Fiches(octets, taille)) {
        const LigneFax ligne(fiche);
        // The range runs one past each end, because the column numbers -1 and NbColonnes name no
        // column and must still give a text that passes.
        for (int colonne = -1; colonne <= FaxRecu::NbColonnes; ++colonne) {
            Verifier(SansControle(fiche.TexteColonne(colonne)), "a column text holds a control character");
            Verifier(SansControle(ligne.Texte(colonne)), "a row text holds a control character");
        }
        Verifier(fiche.Fichier().size() <= 12 && ligne.FichierAffiche() == fiche.Fichier(), "the listed name");
        Verifier(fiche.Emetteur().size() <= 21 && fiche.Remarque().size() <= 31, "a text wider than its field");
        FaxRecu copie = fiche;
        // Up to 40 raw bytes are offered to a field of 12, so a write that trusted the name's
        // length would show at offset 121 or beyond.
        copie.EcrireFichier(std::string(reinterpret_cast<const char*>(octets), std::min<std::size_t>(taille, 40)));
        for (std::size_t i = 0; i < FaxRecu::Longueur; ++i)
            Verifier(copie.octets[i] == fiche.octets[i] || (i >= 109 && i < 121), "a name written beyond its field");
    }
    return 0;
}
