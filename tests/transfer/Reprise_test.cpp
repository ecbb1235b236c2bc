// The faxes a transfer left behind: which rows stay chosen once the carried ones have gone, and
// what the band asks the user to do, after the cause that held them.

#include "transfer/words/Reprise.h"

#include <gtest/gtest.h>

namespace {

// Checks what is left to do after a transfer that did not carry everything. LignesRestees turns
// the rows chosen before the transfer and its report into the rows to keep chosen in the list as
// it stands afterwards. TexteReprise turns the same kind of report into one sentence: how many
// faxes stay chosen, what to put right, and which button to press. Reports are built by hand here,
// with Reste giving one fax left behind, its reason and its kind, so no disk is touched.
FaxNonTransfere Reste(std::string raison, GenreReste genre = GenreReste::Autre) {
    return {"FAX00001.DAT", std::move(raison), genre, {}, 0};
}

TEST(Reprise, TheRowsThatStayedAreChosenWhereTheListHasThemAfterwards) {
    struct Cas {
        const char* quoi;
        std::vector<std::size_t> selection;
        // One flag for each row of the list as it was before the transfer, not for each chosen
        // row.
        std::vector<bool> partis;
        std::vector<std::size_t> deja;
        bool copie;
        std::vector<std::size_t> attendu;
    };
    // In the move, rows 0 and 3 have gone: row 2 has one gone row above it and becomes 1, row 5
    // has two and becomes 3. In a copy nothing shifts, and a row already on the target is dropped
    // from the choice. In a move such a row stays chosen until it is flagged as gone, since its
    // source is still there.
    const Cas cas[] = {
        {"copie : les lignes restent en place", {0, 2, 3, 5}, {true, false, false, true, false, false}, {}, true, {2, 5}},
        {"copie : un fax déjà sur la cible est fait", {0, 2, 3, 5}, {true, false, false, false, false, false}, {3}, true,
         {2, 5}},
        {"déplacement : les lignes parties ôtées, les suivantes remontent",
         {0, 2, 3, 5},
         {true, false, false, true, false, false},
         {},
         false,
         {1, 3}},
        {"déplacement : un fax déjà là mais resté (transfert non confirmé) reste choisi",
         {1, 4},
         {false, false, false, false, false},
         {1},
         false,
         {1, 4}},
        {"tout est parti", {0, 1}, {true, true}, {}, false, {}},
        {"une position hors de la liste est ignorée", {1, 7}, {false, false}, {}, true, {1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        BilanTransfert bilan;
        bilan.partis = c.partis;
        bilan.dejaLignes = c.deja;
        EXPECT_EQ(LignesRestees(c.selection, bilan, c.copie), c.attendu);
    }
}

TEST(Reprise, TheBandSaysWhatToDoAfterTheCauseThatHeldTheFaxes) {
    // The last flag chooses between the words "disquette" and "disque". The first tells an export
    // from an import, and so whose disk is full: the user can change a floppy, but can only free
    // room on the fax program's disk.
    const SensTransfert versDisquette{true, "dans Telvio", "sur la disquette A", true};
    const SensTransfert versCle{true, "dans Telvio", "sur le disque E", false};
    const SensTransfert depuisDisquette{false, "sur la disquette A", "dans Telvio", true};
    auto bilan = [](std::vector<FaxNonTransfere> restes, std::string erreur = {}) {
        BilanTransfert b;
        b.restes = std::move(restes);
        b.erreur = std::move(erreur);
        return b;
    };
    struct Cas {
        const char* quoi;
        BilanTransfert bilan;
        SensTransfert sens;
        // Given apart from the report, and the sentence uses this number: the first case lists two
        // faxes left behind but says 10.
        std::size_t restees;
        std::string bouton, attendu;
    };
    // One cause is told even when several held the faxes. A removed disk wins over a full one,
    // though it comes second in the list, and a failure wins over the user's stop, which is told
    // only when it stands alone. A full disk is known by its reason text, as Reste leaves its kind
    // at Autre.
    const Cas cas[] = {
        {"disquette pleine", bilan({Reste(RaisonPlein), Reste(RaisonPlein)}), versDisquette, 10, "Copier",
         "10 fax restent choisis : changez de disquette puis appuyez sur Copier"},
        {"clé pleine", bilan({Reste(RaisonPlein)}), versCle, 1, "Copier",
         "1 fax reste choisi : changez de disque puis appuyez sur Copier"},
        {"disque du programme de fax plein", bilan({Reste(RaisonPlein)}), depuisDisquette, 2, "Déplacer",
         "2 fax restent choisis : libérez de la place sur le disque du programme de fax puis appuyez sur Déplacer"},
        {"disquette retirée, d'abord",
         bilan({Reste(RaisonPlein), Reste("La disquette a été retirée", GenreReste::DisqueAbsent)}), versDisquette, 2,
         "Copier", "2 fax restent choisis : remettez la disquette puis appuyez sur Copier"},
        {"clé retirée", bilan({Reste("Le disque E a été retiré", GenreReste::DisqueAbsent)}), versCle, 3, "Copier",
         "3 fax restent choisis : remettez le disque puis appuyez sur Copier"},
        {"arrêt seul", bilan({Reste(RaisonArret, GenreReste::Arret), Reste(RaisonArret, GenreReste::Arret)}),
         depuisDisquette, 2, "Déplacer", "2 fax restent choisis : appuyez sur Déplacer pour reprendre"},
        {"un fax en échec puis l'arrêt",
         bilan({Reste("fichier utilisé par un autre programme"), Reste(RaisonArret, GenreReste::Arret)}), versDisquette,
         2, "Copier", "2 fax restent choisis : réglez ce que dit le rapport puis appuyez sur Copier"},
        {"non confirmés", [] {
             // Unconfirmed faxes are not among those left behind, yet they too must send the user
             // to the report.
             BilanTransfert b;
             b.nonConfirmes = {"FAX00001.DAT"};
             return b;
         }(),
         versDisquette, 1, "Copier", "1 fax reste choisi : réglez ce que dit le rapport puis appuyez sur Copier"},
        {"aucun resté", bilan({}), versDisquette, 0, "Copier", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(TexteReprise(c.bilan, c.sens, c.restees, c.bouton), c.attendu);
    }
}

} // namespace
