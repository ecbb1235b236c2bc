// The list follows its journal while the window is open: records another program appends
// appear in their place with the selection and the scrolled position kept; a journal
// replaced under the list is listed again, its selected rows staying selected.

#include "tests/app/Bureau.h"
#include "tests/support/Dialogues.h"

#include <gtest/gtest.h>

namespace {

// Fax n received on day n of March 2024 at 10:00, in the list newest first.
FaxRecu Fax(int n, const std::string& emetteur) {
    const std::string jour = std::string(n < 10 ? "0" : "") + std::to_string(n);
    const std::string fichier = "FAX" + std::string(5 - std::to_string(n).size(), '0') + std::to_string(n) + ".DAT";
    return FaireFiche({.emetteur = emetteur, .date = jour + "/03/24", .fichier = fichier}, static_cast<unsigned>(n));
}

class SuiviListe : public AvecFenetreBureau {
protected:
    void Activer() { SendMessageA(fenetre.Handle(), WM_ACTIVATE, WA_ACTIVE, 0); }
    void TearDown() override {
        Avancement::ralentir = nullptr;
        AvecFenetreBureau::TearDown();
    }
    DossierFax fax;
};

// Another writer of the floppy's journal: appends its record once, during the import's first step.
FaxRecu* ajoutPendantImport = nullptr;
void AjouterPendantImport() {
    if (!ajoutPendantImport)
        return;
    const FaxRecu fiche = *ajoutPendantImport;
    ajoutPendantImport = nullptr;
    EcrireOctets(DossierDisquette() + fiche.Fichier(), ContenuImage(fiche.Fichier()));
    AjouterParAutreProgramme(DossierDisquette() + "Recu.jrn", {fiche});
}

TEST_F(SuiviListe, RecordsAnotherProgramAppendsAppearInTheirPlaceAndTheSelectionStays) {
    fax.Remplir({Fax(2, "Deux"), Fax(4, "Quatre"), Fax(6, "Six")});
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    ASSERT_EQ(Emetteurs(), (std::vector<std::string>{"Six", "Quatre", "Deux"}));
    SelectionnerLigne(fenetre.Liste(), 1, true); // Quatre

    struct Cas {
        FaxRecu ajout;
        std::vector<std::string> liste;
        std::vector<int> selection; // Quatre, where it went
    };
    const Cas cas[] = {
        {Fax(9, "Neuf"), {"Neuf", "Six", "Quatre", "Deux"}, {2}},
        {Fax(5, "Cinq"), {"Neuf", "Six", "Cinq", "Quatre", "Deux"}, {3}},
        {Fax(1, "Un"), {"Neuf", "Six", "Cinq", "Quatre", "Deux", "Un"}, {3}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ajout.Emetteur());
        const int avant = LignesAffichees();
        ASSERT_TRUE(AjouterParAutreProgramme(fax.Journal(), {c.ajout}));
        ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() > avant; }));
        EXPECT_EQ(Emetteurs(), c.liste);
        EXPECT_EQ(LignesSelectionnees(), c.selection);
        EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer())) << "the selection still counts";
    }
    // Read once: the rows are those of the journal, each once.
    ASSERT_TRUE(AjouterParAutreProgramme(fax.Journal(), {Fax(3, "Trois")}));
    ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() == 7; }));
    EXPECT_EQ(Emetteurs(), (std::vector<std::string>{"Neuf", "Six", "Cinq", "Quatre", "Trois", "Deux", "Un"}));
}

// Fax received on that day of March 2024 at 10:00, numbered apart from its day.
FaxRecu FaxLe(int jour, int numero, const std::string& emetteur) {
    FaxRecu fiche = Fax(numero, emetteur);
    const std::string date = std::string(jour < 10 ? "0" : "") + std::to_string(jour) + "/03/24";
    std::copy(date.begin(), date.end(), fiche.octets.begin() + 89);
    return fiche;
}

TEST_F(SuiviListe, RecordsOlderNewerAndEqualArrivingTogetherAreMergedTheSelectionAndFocusStayingOnTheirFaxes) {
    fax.Remplir({FaxLe(2, 1, "Deux"), FaxLe(4, 2, "Quatre"), FaxLe(4, 3, "Quatre bis"), FaxLe(6, 4, "Six"),
                 FaxLe(8, 5, "Huit")});
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    ASSERT_EQ(Emetteurs(), (std::vector<std::string>{"Huit", "Six", "Quatre", "Quatre bis", "Deux"}));
    SelectionnerLigne(fenetre.Liste(), 1, true); // Six
    SelectionnerLigne(fenetre.Liste(), 3, true); // Quatre bis
    LVITEMA focus{};
    focus.stateMask = focus.state = LVIS_FOCUSED;
    SendMessageA(fenetre.Liste(), LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&focus)); // Quatre
    const auto choisis = [&] {
        std::vector<std::string> noms;
        for (const int i : LignesSelectionnees())
            noms.push_back(TexteCellule(fenetre.Liste(), i, 0));
        return noms;
    };
    const auto focalise = [&] {
        const int i = static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        return i < 0 ? std::string("(aucune)") : TexteCellule(fenetre.Liste(), i, 0);
    };

    struct Cas {
        const char* quoi;
        std::vector<FaxRecu> ajouts; // one look at the journal hands them over together
        std::vector<std::string> liste;
    };
    const Cas cas[] = {
        {"plus récente, égale, plus ancienne",
         {FaxLe(10, 6, "Dix"), FaxLe(4, 7, "Quatre ter"), FaxLe(1, 8, "Un")},
         {"Dix", "Huit", "Six", "Quatre", "Quatre bis", "Quatre ter", "Deux", "Un"}},
        {"entre chaque ligne, dans le désordre",
         {FaxLe(5, 9, "Cinq"), FaxLe(9, 10, "Neuf"), FaxLe(6, 11, "Six bis"), FaxLe(3, 12, "Trois")},
         {"Dix", "Neuf", "Huit", "Six", "Six bis", "Cinq", "Quatre", "Quatre bis", "Quatre ter", "Trois", "Deux",
          "Un"}},
        {"toutes plus anciennes", {FaxLe(1, 13, "Un bis"), FaxLe(1, 14, "Un ter")},
         {"Dix", "Neuf", "Huit", "Six", "Six bis", "Cinq", "Quatre", "Quatre bis", "Quatre ter", "Trois", "Deux", "Un",
          "Un bis", "Un ter"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ASSERT_TRUE(AjouterParAutreProgramme(fax.Journal(), c.ajouts));
        ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() == static_cast<int>(c.liste.size()); }));
        EXPECT_EQ(Emetteurs(), c.liste);
        EXPECT_EQ(choisis(), (std::vector<std::string>{"Six", "Quatre bis"}));
        EXPECT_EQ(focalise(), "Quatre");
    }
}

TEST_F(SuiviListe, AScrolledListKeepsItsFirstRowShownWhenNewerFaxesArrive) {
    std::vector<FaxRecu> fiches;
    for (int n = 1; n <= 28; ++n)
        fiches.push_back(Fax(n, "Emetteur " + std::to_string(n)));
    fax.Remplir(fiches);
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    ASSERT_EQ(LignesAffichees(), 28);
    SendMessageA(fenetre.Liste(), LVM_ENSUREVISIBLE, 27, FALSE);
    const int haut = static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETTOPINDEX, 0, 0));
    ASSERT_GT(haut, 0) << "the list must be scrolled for this test";
    const std::string premier = TexteCellule(fenetre.Liste(), haut, 0);
    SelectionnerLigne(fenetre.Liste(), 27, true);

    ASSERT_TRUE(AjouterParAutreProgramme(fax.Journal(), {Fax(30, "Trente"), Fax(29, "Vingt-neuf")}));
    ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() == 30; }));
    const int hautApres = static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETTOPINDEX, 0, 0));
    EXPECT_EQ(hautApres, haut + 2);
    EXPECT_EQ(TexteCellule(fenetre.Liste(), hautApres, 0), premier);
    EXPECT_EQ(LignesSelectionnees(), std::vector<int>{29});
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 0, 0), "Trente");
}

TEST_F(SuiviListe, AJournalReplacedUnderTheListIsListedAgainKeepingTheSelectedRowsThatRemain) {
    fax.Remplir({Fax(2, "Deux"), Fax(4, "Quatre"), Fax(6, "Six")});
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    SelectionnerLigne(fenetre.Liste(), 0, true); // Six
    SelectionnerLigne(fenetre.Liste(), 1, true); // Quatre

    // Another program rewrites the journal without Quatre and with a new fax, and puts it in
    // the old one's place in one step.
    EcrireOctets(fax.Journal() + ".tmp", OctetsJournal({Fax(2, "Deux"), Fax(6, "Six"), Fax(8, "Huit")}));
    // The journal is looked at off the window's thread, which may hold it open for a moment,
    // as the window does: the other program tries again, as it would with any reader.
    ASSERT_TRUE(AttendreEtat([&] {
        return MoveFileExA((fax.Journal() + ".tmp").c_str(), fax.Journal().c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    }));
    ASSERT_TRUE(AttendreEtat([&] { return Emetteurs() == std::vector<std::string>{"Huit", "Six", "Deux"}; }));
    EXPECT_EQ(LignesSelectionnees(), std::vector<int>{1});

    // Cut short in place: listed again too.
    EcrireOctets(fax.Journal(), OctetsJournal({Fax(6, "Six")}));
    ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() == 1; }));
    EXPECT_EQ(Emetteurs(), std::vector<std::string>{"Six"});
    EXPECT_EQ(LignesSelectionnees(), std::vector<int>{0});
}

TEST_F(SuiviListe, FollowingStartsFromWhatTheLoadReadSoEachRecordIsListedOnce) {
    fax.Remplir({Fax(2, "Deux")});
    OuvrirFenetre(fax.Chemin());
    ASSERT_TRUE(AjouterParAutreProgramme(fax.Journal(), {Fax(3, "Trois")}));
    EXPECT_EQ(LignesAffichees(), 0) << "no direction chosen, nothing listed";
    ChoisirExport();
    ASSERT_EQ(LignesAffichees(), 2);
    ASSERT_TRUE(AjouterParAutreProgramme(fax.Journal(), {Fax(5, "Cinq")}));
    ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() == 3; }));
    EXPECT_EQ(Emetteurs(), (std::vector<std::string>{"Cinq", "Trois", "Deux"}));
}

TEST_F(SuiviListe, ARecordAddedDuringAnImportIsListedAfterItAndImportedLikeAnyOther) {
    ViderDisquette();
    const FaxRecu deux = Fax(2, "Deux"), trois = Fax(3, "Trois");
    FaxRecu cinq = Fax(5, "Cinq");
    EcrireOctets(DossierDisquette() + "Recu.jrn", OctetsJournal({deux, trois}));
    for (const auto& f : {deux, trois})
        EcrireOctets(DossierDisquette() + f.Fichier(), ContenuImage(f.Fichier()));
    fax.Remplir({Fax(1, "Un")});
    OuvrirFenetre(fax.Chemin());
    ChoisirImport();
    ASSERT_EQ(Emetteurs(), (std::vector<std::string>{"Trois", "Deux"}));

    ajoutPendantImport = &cinq;
    Avancement::ralentir = AjouterPendantImport;
    SelectionnerLigne(fenetre.Liste(), 1, true); // Deux
    fenetre.BtnEnvoyerClick();
    ASSERT_TRUE(AttendreFinTransfert());
    Avancement::ralentir = nullptr;
    ASSERT_EQ(LireOctets(DossierDisquette() + "Recu.jrn"), OctetsJournal({trois, cinq}))
        << "the import keeps the record added during it";

    // Listed once, behind the rows that stayed; and what comes next too.
    ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() == 2; })) << LignesAffichees();
    EXPECT_EQ(Emetteurs(), (std::vector<std::string>{"Cinq", "Trois"}));
    const FaxRecu six = Fax(6, "Six");
    EcrireOctets(DossierDisquette() + six.Fichier(), ContenuImage(six.Fichier()));
    ASSERT_TRUE(AjouterParAutreProgramme(DossierDisquette() + "Recu.jrn", {six}));
    ASSERT_TRUE(AttendreEtat([&] { return LignesAffichees() == 3; }));
    EXPECT_EQ(Emetteurs(), (std::vector<std::string>{"Six", "Cinq", "Trois"}));

    // Importing it is a plain import: nothing about a changed journal.
    SelectionnerLigne(fenetre.Liste(), 1, true); // Cinq
    GuetteurDialogues guetteur({Reponse::Entree}, {}, 300);
    fenetre.BtnEnvoyerClick();
    ASSERT_TRUE(AttendreFinTransfert());
    EXPECT_TRUE(guetteur.Resultats().empty());
    EXPECT_EQ(LireOctets(DossierDisquette() + "Recu.jrn"), OctetsJournal({trois, six}));
    std::vector<std::string> importes;
    for (const FaxRecu& f : FichesDe(LireOctets(fax.Journal())))
        importes.push_back(f.Emetteur());
    EXPECT_EQ(importes, (std::vector<std::string>{"Un", "Deux", "Cinq"}));
    EXPECT_EQ(Emetteurs(), (std::vector<std::string>{"Six", "Trois"}));
    ViderDisquette();
}

TEST_F(SuiviListe, AFloppyTakenOutAndPutBackUpdatesTheFreeSpaceAndTheListOnItsSide) {
    ViderDisquette();
    const auto deux = Fax(2, "Deux");
    EcrireOctets(DossierDisquette() + "Recu.jrn", OctetsJournal({deux}));
    EcrireOctets(DossierDisquette() + "FAX00002.DAT", ContenuImage("FAX00002.DAT"));
    fax.Remplir({Fax(1, "Un")});
    OuvrirFenetre(fax.Chemin());
    ChoisirImport();
    ASSERT_EQ(Emetteurs(), std::vector<std::string>{"Deux"});
    // A floppy drive tells no one: the window learns of it when it is activated.
    {
        SansDisquette sans;
        Activer();
        EXPECT_TRUE(AttendreEtat([&] { return LignesAffichees() == 0; }));
    }
    Activer();
    EXPECT_TRUE(AttendreEtat([&] { return Emetteurs() == std::vector<std::string>{"Deux"}; }));

    // On export, the band tells the floppy's free space (its figure follows the host's disk).
    ChoisirExport();
    const HWND resume = fenetre.PanneauSommaire().Ligne();
    const auto libreSurA = [&] { return WindowText(resume).find("libres sur la disquette A") != std::string::npos; };
    ASSERT_TRUE(AttendreEtat(libreSurA)) << WindowText(resume);
    {
        SansDisquette sans;
        Activer();
        EXPECT_TRUE(AttendreEtat([&] { return !WindowText(resume).empty() && !libreSurA(); }))
            << "a drive without a disk has no free space: " << WindowText(resume);
    }
    Activer();
    EXPECT_TRUE(AttendreEtat(libreSurA)) << WindowText(resume);
    ViderDisquette();
}

} // namespace
