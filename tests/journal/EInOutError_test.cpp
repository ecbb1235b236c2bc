/*
 * Checks that an error keeps the code it was built from and that its what() is the same text
 * MessageErreurES gives for that code.
 */
#include "journal/EInOutError.h"

#include <gtest/gtest.h>

TEST(EInOutError, CarriesItsCodeAndTheFrenchMessageChosenFromIt) {
    // Codes without a sentence of their own fall back to "Erreur E/S " and the number. The value
    // 4294967295 must print unsigned; read as a signed 32-bit number it would show as -1.
    const std::pair<unsigned long, std::string> cas[] = {
        {2, "Fichier introuvable"},
        {3, "Nom de fichier incorrect"},
        {4, "Trop de fichiers ouverts"},
        {5, "Accès au fichier refusé"},
        {100, "Lecture au delà de la fin de fichier"},
        {101, "Disque plein"},
        {106, "Saisie numérique incorrecte"},
        {21, "Erreur E/S 21"},
        {0, "Erreur E/S 0"},
        {4294967295ul, "Erreur E/S 4294967295"},
    };
    for (const auto& [code, message] : cas) {
        const EInOutError erreur(code);
        EXPECT_EQ(erreur.Code(), code);
        EXPECT_EQ(erreur.what(), message);
        EXPECT_EQ(MessageErreurES(code), message);
    }
    // The accented letters are single Windows-1252 bytes.
    EXPECT_EQ(MessageErreurES(5), "Acc\xE8s au fichier refus\xE9");
}
