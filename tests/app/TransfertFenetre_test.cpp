// Transfers driven through the window: directions, the transfer button and its messages.

#include "app/window/UE_Tramel.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"
#include "transfer/carry/CopieVerifiee.h"
#include "transfer/disks/EspaceDisque.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <regex>

namespace {

// A floppy with room for so many bytes (-1: no limit): each block written to a copy takes
// from it, and a block it has no room for fails as a full disk does; its free space says so.
std::atomic<long long> place{-1};
BOOL WINAPI EcritureLimitee(HANDLE h, LPCVOID octets, DWORD n, LPDWORD ecrits, LPOVERLAPPED o) {
    if (place >= 0) {
        if (static_cast<long long>(n) > place) {
            if (ecrits)
                *ecrits = 0;
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        }
        place -= n;
    }
    return WriteFile(h, octets, n, ecrits, o);
}
BOOL WINAPI EspaceLimite(LPCSTR racine, PULARGE_INTEGER libres, PULARGE_INTEGER total, PULARGE_INTEGER tous) {
    if (place < 0)
        return GetDiskFreeSpaceExA(racine, libres, total, tous);
    libres->QuadPart = static_cast<unsigned long long>(place.load());
    return TRUE;
}

class TransfertFenetre : public AvecFenetre {
protected:
    void SetUp() override {
        ViderDisquette();
        OuvrirFenetre(fax.Chemin());
    }
    void TearDown() override {
        AvecFenetre::TearDown();
        ViderDisquette();
        EcritureCopie = WriteFile;
        EspaceDisque = GetDiskFreeSpaceExA;
        GeometrieDisque = GetDiskFreeSpaceA;
        place = -1;
    }
    std::vector<DialogueVu> Cliquer(SpeedButton& bouton, std::vector<Reponse> reponses = {}, unsigned delai = 10000) {
        GuetteurDialogues guetteur(reponses.empty() ? std::vector<Reponse>{Reponse::Rien} : reponses, {},
                                   reponses.empty() ? 300 : delai);
        ::Cliquer(bouton.Handle(), 10, 10);
        EXPECT_TRUE(AttendreLecture());
        return guetteur.Resultats();
    }
    std::vector<DialogueVu> Envoyer(std::vector<Reponse> reponses = {}) {
        GuetteurDialogues guetteur(reponses.empty() ? std::vector<Reponse>{Reponse::Rien} : reponses, {},
                                   reponses.empty() ? 300 : 10000);
        fenetre.BtnEnvoyerClick();
        EXPECT_TRUE(AttendreFinTransfert());
        return guetteur.Resultats();
    }
    void Selectionner(const std::vector<int>& positions) {
        for (int p : positions)
            SelectionnerLigne(fenetre.Liste(), p, true);
    }
    std::string A(const std::string& nom) const { return DossierDisquette() + nom; }
    std::vector<int> Choisies() const {
        std::vector<int> lignes;
        int i = -1;
        while ((i = static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                  LVNI_SELECTED))) >= 0)
            lignes.push_back(i);
        return lignes;
    }
    int LigneFocus() const {
        return static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }
    std::string Bande() {
        Pomper(&fenetre);
        return WindowText(fenetre.PanneauSommaire().Ligne());
    }
    bool Signe() const { return IsWindowVisible(fenetre.PanneauSommaire().Alerte()) != FALSE; }

    DossierFax fax;
};

// "2 fax copiés sur la disquette A à 10:42 ; " and what follows, the clock's time aside.
std::string SansHeure(const std::string& bande) {
    return std::regex_replace(bande, std::regex(" à [0-2][0-9]:[0-5][0-9]"), " à HH:MM");
}

FaxRecu Fax(const char* emetteur, const char* date, const char* fichier, unsigned graine, std::uint16_t present = 1) {
    return FaireFiche({.emetteur = emetteur, .date = date, .fichier = fichier, .present = present}, graine);
}

TEST_F(TransfertFenetre, ExportGivesATakenNameAFreeOneAndKeepsTheRowText) {
    const auto f1 = Fax("Martin", "01/03/04", "FAX00019.DAT", 1);
    const auto f2 = Fax("Durand", "02/03/04", "FAX00007.DAT", 2);
    fax.Remplir({f1, f2});
    EcrireOctets(A("FAX00019.DAT"), "deja la");
    const std::string journalAvant = LireOctets(fax.Journal());

    Cliquer(fenetre.BtnExport());
    ASSERT_EQ(LignesAffichees(), 2);
    Selectionner({0, 1});
    EXPECT_TRUE(Envoyer().empty()) << "a transfer that went well says nothing";
    // But for the band, which counts the fax that took a new name.
    Pomper(&fenetre);
    const std::string bande = WindowText(fenetre.PanneauSommaire().Ligne());
    EXPECT_NE(bande.find(" fax copiés sur la disquette A à "), std::string::npos) << bande;
    EXPECT_NE(bande.find(", 1 renommé ; "), std::string::npos) << bande;

    const auto cible = FichesDe(LireOctets(A("Recu.jrn")));
    ASSERT_EQ(cible.size(), 2u);
    EXPECT_EQ(cible[0].octets, f2.octets) << "newest first";
    auto attendue = f1;
    attendue.EcrireFichier("FAX00020.DAT");
    EXPECT_EQ(cible[1].octets, attendue.octets) << "carries the free name and nothing else changes";
    EXPECT_EQ(LireOctets(A("FAX00020.DAT")), ContenuImage("FAX00019.DAT"));
    EXPECT_EQ(LireOctets(A("FAX00019.DAT")), "deja la");
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 1, 3), "FAX00019.DAT");
    EXPECT_EQ(LireOctets(fax.Journal()), journalAvant);
    EXPECT_TRUE(Existe(fax.Recus() + "FAX00019.DAT"));
    EXPECT_EQ(SendMessageA(fenetre.Liste(), LVM_GETSELECTEDCOUNT, 0, 0), 0) << "what was carried is no longer chosen";
}

// A floppy fills up: the faxes that stayed, and only they, stay chosen, the first one focused;
// the band says what to do, its sign warns of what is chosen now, and on the next floppy the
// same press sends those faxes only.
TEST_F(TransfertFenetre, AfterAFullFloppyTheFaxesThatStayedStayChosenAndTheNextPressSendsOnlyThem) {
    std::vector<FaxRecu> fiches;
    for (int i = 1; i <= 5; ++i) {
        char emetteur[16], date[16], nom[16];
        wsprintfA(emetteur, "Emetteur %d", i);
        wsprintfA(date, "0%d/03/04", i);
        wsprintfA(nom, "FAX0000%d.DAT", i);
        fiches.push_back(Fax(emetteur, date, nom, static_cast<unsigned>(i)));
    }
    fax.Remplir(fiches);
    for (int i = 1; i <= 5; ++i)
        EcrireOctets(fax.Recus() + fiches[static_cast<std::size_t>(i - 1)].Fichier(),
                     std::string(10 * 1024, static_cast<char>('a' + i)));
    EcritureCopie = EcritureLimitee;
    EspaceDisque = EspaceLimite;
    // A floppy's 512-byte units: two faxes and the journal's two records fit, not three faxes.
    GeometrieDisque = [](LPCSTR, LPDWORD secteurs, LPDWORD octets, LPDWORD, LPDWORD) -> BOOL {
        *secteurs = 1;
        *octets = 512;
        return TRUE;
    };
    place = 25 * 1024;
    Cliquer(fenetre.BtnExport());
    ASSERT_EQ(LignesAffichees(), 5);
    SelectionnerLigne(fenetre.Liste(), -1, true);
    const auto vus = Envoyer({Reponse::Entree});
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte.rfind("Place insuffisante sur la disquette A : 2 fax sur 5 ont été copiés", 0), 0u)
        << vus[0].texte;
    EXPECT_EQ(FichesDe(LireOctets(A("Recu.jrn"))).size(), 2u);

    EXPECT_EQ(Choisies(), (std::vector<int>{2, 3, 4})) << "newest first: the first two went";
    EXPECT_EQ(LigneFocus(), 2);
    EXPECT_EQ(GetFocus(), fenetre.Liste());
    EXPECT_EQ(SansHeure(Bande()), "2 fax copiés sur la disquette A à HH:MM ; 3 fax restent choisis : changez de "
                                  "disquette puis appuyez sur Copier");
    EXPECT_TRUE(Signe()) << "the three chosen do not fit the room left";

    // The next floppy.
    ViderDisquette();
    place = 1024 * 1024;
    SelectionnerLigne(fenetre.Liste(), 2, true); // a click on a chosen row changes nothing
    EXPECT_TRUE(Envoyer().empty());
    std::vector<std::string> emetteurs;
    for (const auto& f : FichesDe(LireOctets(A("Recu.jrn"))))
        emetteurs.push_back(f.Emetteur());
    EXPECT_EQ(emetteurs, (std::vector<std::string>{"Emetteur 3", "Emetteur 2", "Emetteur 1"}))
        << "only the three that stayed";
    EXPECT_TRUE(Choisies().empty());
    EXPECT_FALSE(Signe());
    EXPECT_EQ(SansHeure(Bande()).rfind("3 fax copiés sur la disquette A à HH:MM ; aucun fax sélectionné ; ", 0), 0u)
        << Bande();
}

// Whatever held faxes back, the rows that stayed are the ones chosen afterwards, where the list
// has them then (a move takes the others out); a fax already on the floppy is done, not chosen.
TEST_F(TransfertFenetre, OnlyTheFaxesThatStayedStayChosenWhateverHeldThemBack) {
    CreateDirectoryA(fax.Recus().c_str(), nullptr);
    const std::vector<FaxRecu> fiches = {Fax("Un", "01/03/04", "FAX00001.DAT", 1),
                                         Fax("Deux", "02/03/04", "FAX00002.DAT", 2),
                                         Fax("Trois", "03/03/04", "FAX00003.DAT", 3),
                                         Fax("Quatre", "04/03/04", "FAX00004.DAT", 4)};
    struct Cas {
        const char* quoi;
        bool importer;
        std::vector<int> choisies;
        const char* absent; // its file taken away: it stays
        bool dejaLa;        // the floppy holds the chosen faxes already, but for the one absent
        std::vector<std::string> resteChoisi; // senders of the rows chosen afterwards
        std::string reprise;
    };
    const Cas cas[] = {
        {"export, un fax sans fichier", false, {0, 1, 2, 3}, "FAX00002.DAT", false, {"Deux"},
         "1 fax reste choisi : réglez ce que dit le rapport puis appuyez sur Copier"},
        {"export, déjà sur la disquette", false, {0, 1, 3}, nullptr, true, {}, ""},
        {"import, un fax sans fichier", true, {0, 1, 3}, "FAX00003.DAT", false, {"Trois"},
         "1 fax reste choisi : réglez ce que dit le rapport puis appuyez sur Déplacer"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ViderDisquette();
        ViderDossier(fax.Chemin());
        CreateDirectoryA(fax.Recus().c_str(), nullptr);
        if (c.importer) {
            EcrireOctets(A("Recu.jrn"), OctetsJournal(fiches));
            for (const auto& f : fiches)
                EcrireOctets(A(f.Fichier()), ContenuImage(f.Fichier()));
            if (c.absent)
                DeleteFileA(A(c.absent).c_str());
            Cliquer(fenetre.BtnImport());
        } else {
            fax.Remplir(fiches);
            if (c.dejaLa) {
                EcrireOctets(A("Recu.jrn"), OctetsJournal(fiches));
                for (const auto& f : fiches)
                    EcrireOctets(A(f.Fichier()), ContenuImage(f.Fichier()));
            }
            if (c.absent)
                DeleteFileA((fax.Recus() + c.absent).c_str());
            Cliquer(fenetre.BtnExport());
        }
        ASSERT_EQ(LignesAffichees(), 4);
        SelectionnerLigne(fenetre.Liste(), -1, false);
        Selectionner(c.choisies);
        Envoyer({c.absent ? Reponse::Entree : Reponse::Rien});
        std::vector<std::string> choisis;
        for (int ligne : Choisies())
            choisis.push_back(TexteCellule(fenetre.Liste(), ligne, 0));
        EXPECT_EQ(choisis, c.resteChoisi);
        if (!choisis.empty()) {
            EXPECT_EQ(LigneFocus(), Choisies().front());
        }
        const std::string bande = Bande();
        if (c.reprise.empty())
            EXPECT_EQ(bande.find("restent choisis"), std::string::npos) << bande;
        else
            EXPECT_TRUE(bande.ends_with(" ; " + c.reprise)) << bande;
    }
}

// The rows still chosen after a transfer are drawn in the highlight colour, not in the grey
// of a list without the focus: the focus, which the send button and then "Arrêter" took, comes
// back to the list, whether a report was shown or not. A user gone to another window keeps it;
// the list has the focus when ours is activated again.
TEST_F(TransfertFenetre, AfterATransferTheListHasTheFocusBackAndTheSelectionShows) {
    const std::vector<FaxRecu> fiches = {Fax("Un", "01/03/04", "FAX00001.DAT", 1),
                                         Fax("Deux", "02/03/04", "FAX00002.DAT", 2),
                                         Fax("Trois", "03/03/04", "FAX00003.DAT", 3)};
    fax.Remplir(fiches);
    Cliquer(fenetre.BtnExport());
    ASSERT_EQ(LignesAffichees(), 3);
    struct Cas {
        const char* quoi;
        const char* absent; // an image file taken away: that fax does not go and a report says so
        bool ailleurs;      // the user activates another window while the transfer runs
    };
    for (const Cas& cas : {Cas{"tout part", nullptr, false}, Cas{"un fax manque", "FAX00002.DAT", false},
                           Cas{"l'utilisateur est ailleurs", nullptr, true}}) {
        SCOPED_TRACE(cas.quoi);
        ViderDisquette();
        fax.Remplir(fiches); // an export leaves them as they were, but for the file taken away
        if (cas.absent)
            DeleteFileA((fax.Recus() + cas.absent).c_str());
        Selectionner({0, 1, 2});
        SetFocus(fenetre.BtnEnvoyer()); // as a click on it leaves the focus
        GuetteurDialogues guetteur({cas.absent ? Reponse::Entree : Reponse::Rien}, {}, cas.absent ? 10000 : 300);
        fenetre.BtnEnvoyerClick();
        HWND autre = nullptr;
        if (cas.ailleurs) {
            autre = CreateWindowExA(0, "STATIC", "ailleurs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
            SetActiveWindow(autre);
            ASSERT_EQ(GetActiveWindow(), autre);
        }
        ASSERT_TRUE(AttendreFinTransfert());
        EXPECT_EQ(guetteur.Resultats().size(), cas.absent ? 1u : 0u);
        if (autre) {
            EXPECT_EQ(GetActiveWindow(), autre) << "the end of a transfer took the activation";
            DestroyWindow(autre);
            SetActiveWindow(fenetre.Handle());
            Pomper(&fenetre);
        }
        EXPECT_EQ(GetFocus(), fenetre.Liste());
        // The fax that stayed (Deux, the second row) stays chosen; the ones carried are not.
        EXPECT_EQ(Choisies(), cas.absent ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(TransfertFenetre, ExportAppendsBehindTheFloppyJournalsLastWholeRecord) {
    const auto deja = Fax("Ancien", "01/01/01", "FAX00100.DAT", 7);
    const auto f1 = Fax("Martin", "01/03/04", "FAX00001.DAT", 1);
    fax.Remplir({f1});
    EcrireOctets(A("Recu.jrn"), OctetsJournal({deja}) + std::string(100, 'x')); // a torn tail
    Cliquer(fenetre.BtnExport());
    Selectionner({0});
    EXPECT_TRUE(Envoyer().empty());
    EXPECT_EQ(LireOctets(A("Recu.jrn")), OctetsJournal({deja, f1}));
}

TEST_F(TransfertFenetre, ExportWithoutDiskSaysSoAndChangesNothing) {
    fax.Remplir({Fax("Martin", "01/03/04", "FAX00001.DAT", 1)});
    const std::string journalAvant = LireOctets(fax.Journal());
    Cliquer(fenetre.BtnExport());
    Selectionner({0});
    {
        SansDisquette sans;
        auto vus = Envoyer({Reponse::Entree});
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte.rfind("Ajout à A:\\Recu.jrn impossible\n", 0), 0u) << vus[0].texte;
        EXPECT_EQ(vus[0].boutons, std::vector<std::string>{"OK"});
    }
    EXPECT_FALSE(Existe(A("Recu.jrn")));
    EXPECT_FALSE(Existe(A("FAX00001.DAT")));
    EXPECT_EQ(LireOctets(fax.Journal()), journalAvant);
    EXPECT_EQ(LignesAffichees(), 1);
}

TEST_F(TransfertFenetre, TransferWithNoRowSelectedCreatesAnEmptyTargetJournal) {
    fax.Remplir({Fax("Martin", "01/03/04", "FAX00001.DAT", 1)});
    Cliquer(fenetre.BtnExport());
    EXPECT_TRUE(Envoyer().empty());
    ASSERT_TRUE(Existe(A("Recu.jrn")));
    EXPECT_EQ(LireOctets(A("Recu.jrn")).size(), 0u);
    EXPECT_FALSE(Existe(A("FAX00001.DAT")));
}

TEST_F(TransfertFenetre, ImportMovesFilesAndRewritesTheFloppyJournalOldestFirst) {
    CreateDirectoryA(fax.Recus().c_str(), nullptr);
    const auto cache = Fax("Cache", "05/03/04", "FAX00009.DAT", 9, 0);
    const auto f1 = Fax("Un", "01/03/04", "FAX00001.DAT", 1);
    const auto f2 = Fax("Deux", "02/03/04", "FAX00002.DAT", 2, 2);
    const auto f3 = Fax("Trois", "03/03/04", "FAX00003.DAT", 3, 65535);
    EcrireOctets(A("Recu.jrn"), OctetsJournal({f2, cache, f3, f1}));
    for (const char* nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"})
        EcrireOctets(A(nom), ContenuImage(nom));
    EcrireOctets(fax.Recus() + "FAX00002.DAT", "pris");

    Cliquer(fenetre.BtnImport());
    ASSERT_EQ(LignesAffichees(), 3);
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Déplacer de A: vers C:");
    Selectionner({1}); // the fax of the 2nd
    EXPECT_TRUE(Envoyer().empty());

    EXPECT_EQ(LireOctets(A("Recu.jrn")), OctetsJournal({f1, f3})) << "rows that stay, oldest first, hidden one gone";
    EXPECT_FALSE(Existe(A("FAX00002.DAT")));
    EXPECT_EQ(LireOctets(fax.Recus() + "FAX00003.DAT"), ContenuImage("FAX00002.DAT")) << "arrived under a free name";
    EXPECT_EQ(LireOctets(fax.Recus() + "FAX00002.DAT"), "pris");
    auto arrivee = f2;
    arrivee.EcrireFichier("FAX00003.DAT");
    EXPECT_EQ(LireOctets(fax.Journal()), OctetsJournal({arrivee}));
    ASSERT_EQ(LignesAffichees(), 2);
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 0, 0), "Trois");
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 1, 0), "Un");
    EXPECT_EQ(SendMessageA(fenetre.Liste(), LVM_GETSELECTEDCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));
}

// A floppy journal that ends with a torn record: its whole faxes are listed, the user is told
// of the bytes left aside, and an import moves them, the rewrite dropping the torn tail.
TEST_F(TransfertFenetre, TornFloppyJournalIsListedAsFarAsItIsWholeAndImportedFrom) {
    const FaxRecu un = Fax("Un", "01/03/04", "FAX00001.DAT", 1);
    const FaxRecu deux = Fax("Deux", "02/03/04", "FAX00002.DAT", 2);
    CreateDirectoryA(fax.Recus().c_str(), nullptr);
    for (const std::size_t reste : {std::size_t{1}, std::size_t{200}}) {
        SCOPED_TRACE(reste);
        const std::string journal = OctetsJournal({un, deux}) + std::string(reste, 'x');
        EcrireOctets(A("Recu.jrn"), journal);
        EcrireOctets(A("FAX00001.DAT"), "image 1");
        EcrireOctets(A("FAX00002.DAT"), "image 2");
        DeleteFileA(fax.Journal().c_str());
        DeleteFileA((fax.Recus() + "FAX00002.DAT").c_str());
        auto vus = Cliquer(fenetre.BtnImport(), {Reponse::Entree});
        ASSERT_EQ(vus.size(), 1u);
        const std::string taille = std::to_string(reste) + (reste == 1 ? " octet," : " octets,");
        EXPECT_EQ(vus[0].texte.find("Le journal A:\\Recu.jrn se termine par un enregistrement incomplet de " + taille),
                  0u)
            << vus[0].texte;
        ASSERT_EQ(LignesAffichees(), 2) << "every whole record is listed";

        Selectionner({0}); // the newest: Deux
        vus = Envoyer();
        EXPECT_TRUE(vus.empty()) << vus[0].texte;
        EXPECT_EQ(LireOctets(A("Recu.jrn")), OctetsJournal({un}));
        EXPECT_FALSE(Existe(A("FAX00002.DAT")));
        EXPECT_EQ(LireOctets(fax.Journal()), OctetsJournal({deux}));
        EXPECT_EQ(LignesAffichees(), 1);
        Cliquer(fenetre.BtnExport());
    }
}

// A power cut between the delete and the rename of a journal's replacement on FAT: the next
// listing puts Tramel's whole temporary file back in its place, and says so.
TEST_F(TransfertFenetre, AFloppyJournalLostMidReplacementIsPutBackByTheNextListing) {
    const std::string journal = OctetsJournal({Fax("Un", "01/03/04", "FAX00001.DAT", 1)});
    EcrireOctets(A("Recu.$00"), journal);
    EcrireOctets(A("FAX00001.DAT"), "image");
    auto vus = Cliquer(fenetre.BtnImport(), {Reponse::Entree});
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte.find("Le journal A:\\Recu.jrn manquait"), 0u) << vus[0].texte;
    EXPECT_NE(vus[0].texte.find("(Recu.$00)"), std::string::npos) << vus[0].texte;
    EXPECT_EQ(LireOctets(A("Recu.jrn")), journal);
    EXPECT_FALSE(Existe(A("Recu.$00")));
    EXPECT_EQ(LignesAffichees(), 1);
}

TEST_F(TransfertFenetre, HostileFloppyNamesAreRefusedAndReported) {
    CreateDirectoryA(fax.Recus().c_str(), nullptr);
    const std::vector<FaxRecu> fiches = {Fax("A", "01/03/04", "..\\x.dat", 1), Fax("B", "02/03/04", "*.*", 2),
                                         Fax("C", "03/03/04", "CON.DAT", 3), Fax("D", "04/03/04", "FAX\x01.DAT", 4),
                                         Fax("E", "05/03/04", "ABSENT.DAT", 5)};
    const std::string journal = OctetsJournal(fiches);
    EcrireOctets(A("Recu.jrn"), journal);
    EcrireOctets(fax.Chemin() + "x.dat", "a garder");

    Cliquer(fenetre.BtnImport());
    ASSERT_EQ(LignesAffichees(), 5);
    SelectionnerLigne(fenetre.Liste(), -1, true);
    auto vus = Envoyer({Reponse::Entree});
    ASSERT_EQ(vus.size(), 1u);
    for (const char* nom : {"..\\x.dat", "*.*", "CON.DAT", "ABSENT.DAT"})
        EXPECT_NE(vus[0].texte.find(nom), std::string::npos) << nom << " in: " << vus[0].texte;

    // Nothing went: the floppy keeps every record (oldest first now), the fax journal got none.
    EXPECT_EQ(FichesDe(LireOctets(A("Recu.jrn"))).size(), 5u);
    EXPECT_EQ(LireOctets(fax.Journal()), "");
    EXPECT_EQ(LireOctets(fax.Chemin() + "x.dat"), "a garder");
    EXPECT_EQ(LignesAffichees(), 5);
}

// The fax program's folder on the floppy itself, as Win.ini gives it when the window starts.
class TransfertFenetreFaxSurA : public TransfertFenetre {
protected:
    void SetUp() override {
        ViderDisquette();
        CreateDirectoryA("A:\\TELVIO", nullptr);
        CreateDirectoryA("A:\\TELVIO\\Recus", nullptr);
        OuvrirFenetre("A:\\TELVIO\\");
    }
};

TEST_F(TransfertFenetreFaxSurA, FaxFolderOnDriveACopiesAndLeavesTheFloppyJournal) {
    const auto f1 = Fax("Un", "01/03/04", "FAX00001.DAT", 1);
    EcrireOctets(A("Recu.jrn"), OctetsJournal({f1}));
    EcrireOctets(A("FAX00001.DAT"), "image");

    Cliquer(fenetre.BtnImport());
    Selectionner({0});
    EXPECT_TRUE(Envoyer().empty());
    EXPECT_EQ(LireOctets(A("Recu.jrn")), OctetsJournal({f1}));
    EXPECT_TRUE(Existe(A("FAX00001.DAT")));
    EXPECT_EQ(LireOctets("A:\\TELVIO\\Recus\\FAX00001.DAT"), "image");
    EXPECT_EQ(LireOctets("A:\\TELVIO\\Recu.jrn"), OctetsJournal({f1}));
}

TEST_F(TransfertFenetre, BadDateShowsTheErrorBoxOnceAndTheSwitchCompletes) {
    EcrireOctets(A("Recu.jrn"), OctetsJournal({Fax("Un", "01/03/04", "F1.DAT", 1), Fax("Deux", "ab/cd/ef", "F2.DAT", 2),
                                               Fax("Trois", "03/03/04", "F3.DAT", 3)}));
    auto vus = Cliquer(fenetre.BtnImport(), {Reponse::Entree, Reponse::Entree}, 1500);
    ASSERT_EQ(vus.size(), 1u) << "one box per load";
    EXPECT_EQ(vus[0].texte, "'ef' n'est pas une valeur entière correcte.");
    EXPECT_EQ(LignesAffichees(), 3);
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Déplacer de A: vers C:");
    EXPECT_FALSE(fenetre.BtnImport().Enabled());
}

} // namespace
