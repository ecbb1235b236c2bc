// The band's words while a disk is read, and when it does not answer: the disk named as the
// user knows it, with its article joined to "de".

#include "transfer/words/Attente.h"

#include <gtest/gtest.h>

namespace {

TEST(Attente, TheDiskReadIsNamedAsTheUserKnowsIt) {
    struct Cas {
        const char* chemin;
        const char* lecture;
        const char* sansReponse;
    };
    const Cas cas[] = {
        {"A:\\Recu.jrn", "Lecture de la disquette A… (Échap pour abandonner)",
         "La disquette A ne répond pas : vérifiez qu'elle est bien en place, ou essayez-en une autre, puis choisissez "
         "de nouveau la direction."},
        {"E:\\", "Lecture du disque E… (Échap pour abandonner)",
         "Le disque E ne répond pas : vérifiez qu'il est bien branché, ou essayez-en un autre, puis choisissez de "
         "nouveau la direction."},
        {"\\\\serveur\\fax\\Recu.jrn", "Lecture du partage \\\\serveur\\fax… (Échap pour abandonner)",
         "Le partage \\\\serveur\\fax ne répond pas : vérifiez qu'il est bien branché, ou essayez-en un autre, puis "
         "choisissez de nouveau la direction."},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TexteLecture(c.chemin), c.lecture) << c.chemin;
        EXPECT_EQ(TexteSansReponse(c.chemin), c.sansReponse) << c.chemin;
    }
}

} // namespace
