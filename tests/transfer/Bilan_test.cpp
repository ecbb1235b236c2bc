// The report in words: its sentence, the faxes grouped by reason with each reason said once,
// the new names, the band's line after a transfer, and what is told once the window has gone.

#include "transfer/words/Bilan.h"

#include "faxlist/LigneFax.h"
#include "tests/support/Fichiers.h"
#include "transfer/carry/Transfert.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

const SensTransfert Export{true, "dans Telvio", "sur la disquette A"};
const SensTransfert Import{false, "sur la disquette A", "dans Telvio"};

// A drive's colon before punctuation reads badly ("sur A:.", "Déjà sur A: :"): our texts never write one.
bool ColonDeLecteurEtPonctuation(const std::string& texte) {
    for (std::size_t i = 1; i + 1 < texte.size(); ++i) {
        if (texte[i] != ':' || texte[i - 1] < 'A' || texte[i - 1] > 'Z' || (i >= 2 && std::isalpha(static_cast<unsigned char>(texte[i - 2]))))
            continue;
        std::size_t j = i + 1;
        while (j < texte.size() && texte[j] == ' ')
            ++j;
        if (j == texte.size() || std::string(".,;:!?)").find(texte[j]) != std::string::npos)
            return true;
    }
    return false;
}

FaxNomme Fax(int i, std::string nouveau = {}) {
    const std::string n = std::to_string(i);
    return {"Emetteur " + n, "0" + n + "/03/04", "10:2" + n, "FAX0000" + n + ".DAT", std::move(nouveau)};
}

FaxNonTransfere Reste(int i, std::string raison, GenreReste genre = GenreReste::Autre,
                      unsigned long long octets = 0) {
    return {Fax(i).fichier, std::move(raison), genre, Fax(i), octets};
}

BilanTransfert Bilan(std::size_t selectionnes, std::vector<FaxNomme> portes, std::vector<FaxNonTransfere> restes = {}) {
    BilanTransfert b;
    b.selectionnes = selectionnes;
    for (const auto& fax : portes)
        b.transferes.push_back(fax.fichier);
    b.portes = std::move(portes);
    b.restes = std::move(restes);
    return b;
}

TEST(Rapport, OneSentenceThenEachReasonOnceWithItsFaxesThenWhatWent) {
    struct Cas {
        const char* quoi;
        BilanTransfert bilan;
        SensTransfert sens;
        std::string attendu;
    };
    auto arrete = Bilan(29, {Fax(1), Fax(2), Fax(3)});
    arrete.arrete = true;
    for (int i = 4; i <= 29; ++i)
        arrete.restes.push_back(Reste(i, "transfert arrêté avant ce fax", GenreReste::Arret));

    auto melange = Bilan(4, {Fax(1)},
                         {Reste(2, "disque plein", GenreReste::Autre, 300 * 1024),
                          Reste(3, "fichier utilisé par un autre programme"),
                          Reste(4, "disque plein", GenreReste::Autre, 200 * 1024)});
    melange.libresCible = 100 * 1024;

    auto deja = Bilan(5, {Fax(1), Fax(2)}, {Reste(4, "fichier introuvable dans Telvio"),
                                             Reste(5, "fichier introuvable dans Telvio")});
    deja.dejaSurCible = {Fax(3)};

    auto rienCopie = Bilan(3, {}, {Reste(2, "fichier utilisé par un autre programme"),
                                    Reste(3, "fichier utilisé par un autre programme")});
    rienCopie.dejaSurCible = {Fax(1)};

    auto nonConfirme = Bilan(1, {});
    nonConfirme.erreur = "Fichier introuvable";
    nonConfirme.nonConfirmes = {"FAX00001.DAT"};

    auto restants = Bilan(2, {Fax(1), Fax(2, "FAX00009.DAT")});
    restants.fichiersRestants = {"A:\\FAX00002.DAT"};

    auto change = Bilan(3, {Fax(1), Fax(2), Fax(3, "FAX00013.DAT")});
    change.disqueChange = true;
    change.restesSurPremierDisque = {Fax(2), Fax(3, "FAX00013.DAT")};
    auto changeUn = Bilan(1, {Fax(1)});
    changeUn.disqueChange = true;
    changeUn.restesSurPremierDisque = {Fax(1)};

    auto dejaTelvio = Bilan(4, {Fax(1)}, {Reste(4, "fichier utilisé par un autre programme")});
    dejaTelvio.dejaSurCible = {Fax(2), Fax(3)};

    const Cas cas[] = {
        {"all went", Bilan(2, {Fax(1), Fax(2)}), Export, ""},
        {"stopped: said once for the 26 faxes left", arrete, Export, ""},
        {"two reasons, mixed", melange, Export,
         "Place insuffisante sur la disquette A : 1 fax sur 4 a été copié, les 3 autres sont restés dans Telvio.\n\n"
         "Disque plein : ces fax demandent 500 Ko, il reste 100 Ko sur la disquette A. Libérez de la place ou changez de "
         "disquette, puis relancez le transfert de ces fax.\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT\n"
         "    Emetteur 4, 04/03/04 10:24, FAX00004.DAT\n\n"
         "Fichier utilisé par un autre programme : fermez le programme qui l'utilise, puis relancez le transfert de "
         "ce fax.\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT\n\n"
         "Copié sur la disquette A\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT"},
        {"two reasons, mixed, on a USB stick", melange, {true, "dans Telvio", "sur le disque E", false},
         "Place insuffisante sur le disque E : 1 fax sur 4 a été copié, les 3 autres sont restés dans Telvio.\n\n"
         "Disque plein : ces fax demandent 500 Ko, il reste 100 Ko sur le disque E. Libérez de la place ou changez de "
         "disque, puis relancez le transfert de ces fax.\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT\n"
         "    Emetteur 4, 04/03/04 10:24, FAX00004.DAT\n\n"
         "Fichier utilisé par un autre programme : fermez le programme qui l'utilise, puis relancez le transfert de "
         "ce fax.\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT\n\n"
         "Copié sur le disque E\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT"},
        {"one already on the floppy", deja, Export,
         "2 fax sur 5 ont été copiés, 1 était déjà sur la disquette A, les 2 autres sont restés dans Telvio.\n\n"
         "Fichier introuvable dans Telvio : ces fax restent listés dans Telvio, sans leur fichier.\n"
         "    Emetteur 4, 04/03/04 10:24, FAX00004.DAT\n"
         "    Emetteur 5, 05/03/04 10:25, FAX00005.DAT\n\n"
         "Déjà sur la disquette A : ce fax n'y a pas été copié une deuxième fois.\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT\n\n"
         "Copiés sur la disquette A\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT"},
        {"none copied, one already on the floppy", rienCopie, Export,
         "Aucun des 3 fax n'a été copié, 1 était déjà sur la disquette A, les 2 autres sont restés dans Telvio.\n\n"
         "Fichier utilisé par un autre programme : fermez le programme qui l'utilise, puis relancez le transfert de "
         "ces fax.\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT\n\n"
         "Déjà sur la disquette A : ce fax n'y a pas été copié une deuxième fois.\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT"},
        {"an import meeting faxes the fax program holds", dejaTelvio, Import,
         "1 fax sur 4 a été déplacé, 2 étaient déjà dans Telvio, l'autre est resté sur la disquette A.\n\n"
         "Fichier utilisé par un autre programme : fermez le programme qui l'utilise, puis relancez le transfert de "
         "ce fax.\n"
         "    Emetteur 4, 04/03/04 10:24, FAX00004.DAT\n\n"
         "Déjà dans Telvio : ces fax n'y ont pas été copiés une deuxième fois.\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT\n\n"
         "Déplacé dans Telvio\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT"},
        {"copied but not committed", nonConfirme, Import,
         "Transfert interrompu par une erreur : le fax n'a pas été déplacé, il est resté sur la disquette A.\n\n"
         "L'erreur : Fichier introuvable\n\n"
         "Copié, mais le transfert n'a pas pu être achevé : ce fax est resté aussi à sa place d'origine. "
         "Relancez son transfert.\n"
         "    FAX00001.DAT"},
        {"all went, a source file stayed; a new name", restants, Import,
         "Les 2 fax ont été déplacés dans Telvio (1 sous un nouveau nom).\n\n"
         "Transféré, mais ce fichier n'a pas pu être effacé de son dossier d'origine : effacez-le vous-même.\n"
         "    A:\\FAX00002.DAT\n\n"
         "Déplacé dans Telvio sous un nouveau nom, le sien y étant déjà pris\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT, devenu FAX00009.DAT\n\n"
         "Déplacé dans Telvio\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT"},
        // Faxes that took new names are listed apart, each with its old and new name.
        {"one stayed, two under new names", Bilan(4, {Fax(1, "FAX00011.DAT"), Fax(2), Fax(3, "FAX00013.DAT")},
                                                  {Reste(4, "fichier utilisé par un autre programme")}),
         Export,
         "3 fax sur 4 ont été copiés sur la disquette A (2 sous un nouveau nom), l'autre est resté dans Telvio.\n\n"
         "Fichier utilisé par un autre programme : fermez le programme qui l'utilise, puis relancez le transfert de "
         "ce fax.\n"
         "    Emetteur 4, 04/03/04 10:24, FAX00004.DAT\n\n"
         "Copiés sur la disquette A sous un nouveau nom, le leur y étant déjà pris\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT, devenu FAX00011.DAT\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT, devenu FAX00013.DAT\n\n"
         "Copié sur la disquette A\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT"},
        {"all went, one under a new name: the band says it", Bilan(1, {Fax(1, "FAX00011.DAT")}), Import, ""},
        // Another floppy in the drive before two of the files could go: nothing went wrong with the
        // faxes, but two are on both sides now.
        {"the floppy changed before two deletions", change, Import,
         "Disquette changée pendant le transfert : les 3 fax ont été déplacés dans Telvio (1 sous un nouveau nom).\n\n"
         "La disquette a été changée pendant le transfert : ces fax ont bien été déplacés dans Telvio, mais leurs "
         "fichiers sont restés aussi sur la première disquette, dont le journal ne les liste plus ; Tramel n'a rien "
         "effacé de la disquette mise à sa place. Ces fax sont donc maintenant des deux côtés : remettez la première "
         "disquette pour effacer vous-même ces fichiers, ou gardez-les comme copies.\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT, devenu FAX00013.DAT\n\n"
         "Déplacé dans Telvio sous un nouveau nom, le sien y étant déjà pris\n"
         "    Emetteur 3, 03/03/04 10:23, FAX00003.DAT, devenu FAX00013.DAT\n\n"
         "Déplacés dans Telvio\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT\n"
         "    Emetteur 2, 02/03/04 10:22, FAX00002.DAT"},
        {"a USB stick changed before its one deletion", changeUn, {false, "sur le disque E", "dans Telvio", false},
         "Disque changé pendant le transfert : le fax a été déplacé.\n\n"
         "Le disque a été changé pendant le transfert : ce fax a bien été déplacé dans Telvio, mais son fichier est "
         "resté aussi sur le premier disque, dont le journal ne le liste plus ; Tramel n'a rien effacé du disque mis "
         "à sa place. Ce fax est donc maintenant des deux côtés : remettez le premier disque pour effacer vous-même "
         "ce fichier, ou gardez-le comme copie.\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT\n\n"
         "Déplacé dans Telvio\n"
         "    Emetteur 1, 01/03/04 10:21, FAX00001.DAT"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const RapportTransfert rapport = FaireRapport(c.bilan, c.sens);
        if (std::string(c.quoi).starts_with("stopped")) {
            EXPECT_EQ(rapport.phrase, "Transfert arrêté à votre demande : 3 fax sur 29 ont été copiés, les 26 autres "
                                      "sont restés dans Telvio.");
            ASSERT_EQ(rapport.groupes.size(), 2u) << "one reason, then what went";
            EXPECT_EQ(rapport.groupes[0].lignes.size(), 26u);
            EXPECT_EQ(rapport.groupes[1].lignes.size(), 3u);
            continue;
        }
        EXPECT_EQ(TexteRapport(rapport), c.attendu);
        EXPECT_FALSE(ColonDeLecteurEtPonctuation(TexteRapport(rapport))) << TexteRapport(rapport);
        EXPECT_EQ(rapport.phrase.empty(), c.attendu.empty())
            << "a report is shown only when something went wrong";
    }
}

TEST(Rapport, BandSaysWhatTheTransferDidAndWhen) {
    struct Cas {
        BilanTransfert bilan;
        SensTransfert sens;
        std::string attendu;
    };
    auto deja = Bilan(3, {Fax(1)});
    deja.dejaSurCible = {Fax(2), Fax(3)};
    auto rien = Bilan(1, {});
    rien.dejaSurCible = {Fax(1)};
    auto renommes = Bilan(4, {Fax(1, "FAX00011.DAT"), Fax(2, "FAX00012.DAT"), Fax(3)});
    renommes.dejaSurCible = {Fax(4)};
    const Cas cas[] = {
        {Bilan(3, {Fax(1), Fax(2), Fax(3)}), Export, "3 fax copiés sur la disquette A à 10:42"},
        {Bilan(2, {Fax(1), Fax(2, "FAX00007.DAT")}), Import, "2 fax déplacés dans Telvio à 10:42, 1 renommé"},
        {renommes, Export, "3 fax copiés sur la disquette A à 10:42, 2 renommés, 1 déjà sur la disquette A"},
        {Bilan(1, {Fax(1)}), Import, "1 fax déplacé dans Telvio à 10:42"},
        {deja, Export, "1 fax copié sur la disquette A à 10:42, 2 déjà sur la disquette A"},
        {rien, Export, "Aucun fax copié sur la disquette A à 10:42, 1 déjà sur la disquette A"},
        {rien, Import, "Aucun fax déplacé dans Telvio à 10:42, 1 déjà dans Telvio"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteFait(c.bilan, c.sens, "10:42"), c.attendu);
}

TEST(Rapport, AfterTheWindowClosedOnlyWhatWentWrongBeyondTheStopIsTold) {
    struct Cas {
        const char* quoi;
        BilanTransfert bilan;
        bool montre;
    };
    auto arrete =
        Bilan(3, {Fax(1)}, {Reste(2, RaisonArret, GenreReste::Arret), Reste(3, RaisonArret, GenreReste::Arret)});
    arrete.arrete = true;
    auto plein = arrete;
    plein.selectionnes = 4;
    plein.restes.push_back(Reste(4, "disque plein"));
    auto erreur = Bilan(1, {}, {Reste(1, RaisonArret, GenreReste::Arret)});
    erreur.erreur = "Fichier introuvable";
    auto nonConfirme = arrete;
    nonConfirme.nonConfirmes = {"FAX00001.DAT"};
    auto restant = arrete;
    restant.fichiersRestants = {"A:\\FAX00001.DAT"};
    auto change = arrete;
    change.disqueChange = true;
    change.restesSurPremierDisque = {Fax(1)};
    const Cas cas[] = {
        {"all went", Bilan(2, {Fax(1), Fax(2)}), false},
        {"stopped, nothing else", arrete, false},
        {"a fax stayed for another reason", plein, true},
        {"an error ended it", erreur, true},
        {"copied but not committed", nonConfirme, true},
        {"a source file left behind", restant, true},
        {"a fax on both sides, the floppy changed", change, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const RapportTransfert rapport = RapportInterrompu(c.bilan, Import);
        EXPECT_EQ(!rapport.phrase.empty(), c.montre);
        if (c.montre)
            EXPECT_EQ(TexteRapport(rapport), TexteRapport(FaireRapport(c.bilan, Import))) << "the whole report";
        else
            EXPECT_TRUE(rapport.groupes.empty());
    }
}

} // namespace

namespace {

TEST(Rapport, ARecordsLineBreaksNeverStartALineOfTheReport) {
    // A sender and a file name that try to write lines of their own into the report.
    const FaxRecu fiche =
        FaireFiche({.emetteur = "Martin\r\nFaux fax", .date = "01/03/04", .heure = "10:2\n", .fichier = "FAX\n1.DAT"});
    const LigneFax ligne(fiche);
    const FaxNomme fax{fiche.Emetteur(), fiche.DateRecu(), fiche.HeureRecu(), ligne.FichierAffiche(), {}};
    auto bilan = Bilan(3, {fax},
                       {{ligne.FichierAffiche(), "fichier utilisé par un autre programme", GenreReste::Autre, fax, 0}});
    bilan.nonConfirmes = {ligne.FichierAffiche()};
    const std::string texte = TexteRapport(FaireRapport(bilan, Import));

    std::vector<std::string> lignes(1);
    for (const char c : texte) {
        if (c == '\n' || c == '\r')
            lignes.emplace_back();
        else
            lignes.back() += c;
    }
    for (const std::string& l : lignes) {
        SCOPED_TRACE(l);
        EXPECT_NE(l.rfind("Faux fax", 0), 0u) << "a line started with the sender's second line";
        EXPECT_NE(l.rfind("1.DAT", 0), 0u) << "a line started with the file name's second line";
    }
    // The sentence, three groups each after a blank line, one fax under each.
    ASSERT_EQ(lignes.size(), 10u) << texte;
    // "\244" is the visible sign, in octal: a hexadecimal escape would run into the next letters.
    EXPECT_EQ(lignes[3], "    Martin\244\244Faux fax, 01/03/04 10:2\244, FAX\2441.DAT");
    EXPECT_EQ(lignes[6], "    FAX\2441.DAT");
}

} // namespace
