// Faults on the way, injected: a record that will not be appended, a rewrite that fails, a copy
// that reads back wrong, a history that hangs, a disk pulled out, a stop. No fax is lost.

#include "tests/transfer/EssaiTransfert.h"

namespace {

// A target journal that takes no record: the copy whose record failed is removed, the error
// passes on, and nothing is lost on either side.
TEST_F(Transfert, ImportLeavesTheFloppyWholeWhenARecordCannotBeAppended) {
    const std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")};
    EcrireOctets("A:\\Recu.jrn", OctetsJournal(journal));
    PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
    EcrireOctets(recus_ + "FAX00002.DAT", "déjà là");
    Importer();
    Charger();

    FichierJournal fermee;
    EXPECT_THROW(Conclure(Transferer(fermee, lignes_, {0, 1}, suivi_, lu_, direction_)), std::runtime_error);

    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets("A:\\FAX00002.DAT"), Image("FAX00002.DAT"));
    EXPECT_EQ(ContenuDossier(recus_), std::vector<std::string>{"FAX00002.DAT"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal(journal));
    ASSERT_EQ(lignes_.size(), 2u);
    EXPECT_EQ(lignes_[0].Fiche().octets, journal[1].octets);
}

TEST_F(Transfert, ExportRemovesTheCopyWhenItsRecordCannotBeAppended) {
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages(recus_, {"FAX00001.DAT"});
    Exporter();
    Charger();

    FichierJournal fermee;
    EXPECT_THROW(Conclure(Transferer(fermee, lignes_, {0}, suivi_, lu_, direction_)), std::runtime_error);

    EXPECT_TRUE(ContenuDossier("A:\\").empty());
    EXPECT_EQ(LireOctets(recus_ + "FAX00001.DAT"), Image("FAX00001.DAT"));
}

// The floppy journal held open elsewhere cannot be replaced: the faxes already carried stay
// in the target, and the floppy journal keeps every old record, so none is lost.
TEST_F(Transfert, ImportKeepsTheOldFloppyJournalWholeWhenItsRewriteFails) {
    const std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT"), Fax(9, "CACHE.DAT", 0), Fax(2, "FAX00002.DAT")};
    const std::string avant = OctetsJournal(journal);
    EcrireOctets("A:\\Recu.jrn", avant);
    PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
    Importer();
    Charger();

    BilanTransfert bilan;
    {
        // Held for reading and writing, as the fax program would: it may be read, not replaced.
        FichierTenu tenu("A:\\Recu.jrn", FILE_SHARE_READ | FILE_SHARE_WRITE);
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        bilan = Transferer(cible, lignes_, {0}, suivi_, lu_, direction_);
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());
    }

    EXPECT_FALSE(bilan.erreur.empty());
    EXPECT_TRUE(bilan.transferes.empty());
    EXPECT_EQ(bilan.nonConfirmes, std::vector<std::string>{"FAX00002.DAT"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), avant);
    // The source file stays with the record that lists it.
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT")}));
    EXPECT_EQ(LireOctets(recus_ + "FAX00002.DAT"), Image("FAX00002.DAT"));
    EXPECT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00002.DAT", "FAX00001.DAT"}));
}

// An import of three faxes with one fault injected on the way: whatever failed, every fax
// is listed by a journal with its whole file, and the report tells each one's fate.
TEST_F(Transfert, ImportLosesNoFaxWhateverFailsOnTheWay) {
    struct Cas {
        const char* quoi;
        std::function<std::shared_ptr<void>(SuiviEssai&)> poser; // the fault; its end when released
        std::vector<std::string> transferes, restes, nonConfirmes, fichiersRestants;
        bool erreur;
    };
    const std::vector<std::string> tous = {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"};
    const std::vector<Cas> cas = {
        {"source file held without sharing",
         [](SuiviEssai&) { return std::make_shared<FichierTenu>("A:\\FAX00002.DAT", 0); },
         {"FAX00003.DAT", "FAX00001.DAT"},
         {"FAX00002.DAT"},
         {},
         {},
         false},
        {"copy reads back wrong",
         [](SuiviEssai&) {
             AlterationRelecture = [](char* o, std::size_t n) {
                 if (std::string(o, n) == Image("FAX00002.DAT"))
                     o[0] ^= 1;
             };
             return std::shared_ptr<void>();
         },
         {"FAX00003.DAT", "FAX00001.DAT"},
         {"FAX00002.DAT"},
         {},
         {},
         false},
        {"second record cannot be appended",
         [](SuiviEssai& suivi) {
             suivi.auDebut = [](std::size_t rang) {
                 if (rang == 2)
                     EcritureFiche = [](HANDLE h, LPCVOID o, DWORD, LPDWORD n, LPOVERLAPPED) -> BOOL {
                         EcritureFiche = WriteFile; // once: the floppy's rewrite goes through
                         WriteFile(h, o, 100, n, nullptr);
                         SetLastError(ERROR_DISK_FULL);
                         return FALSE;
                     };
             };
             return std::shared_ptr<void>();
         },
         {"FAX00003.DAT"},
         {"FAX00002.DAT", "FAX00001.DAT"},
         {},
         {},
         true},
        {"floppy journal cannot be rewritten",
         [](SuiviEssai&) { return std::make_shared<FichierTenu>("A:\\Recu.jrn", FILE_SHARE_READ | FILE_SHARE_WRITE); },
         {},
         {},
         tous,
         {},
         true},
        {"target journal cannot be flushed once the faxes are carried",
         [](SuiviEssai&) {
             VidageJournal = [](HANDLE) -> BOOL {
                 VidageJournal = FlushFileBuffers; // once: the target's, the last call before the commit
                 SetLastError(ERROR_IO_DEVICE);
                 return FALSE;
             };
             return std::shared_ptr<void>();
         },
         {},
         {},
         tous,
         {},
         true},
        {"floppy pulled at the second fax",
         [](SuiviEssai& suivi) {
             auto disquette = std::make_shared<DisquetteRetiree>();
             suivi.auDebut = [d = disquette.get()](std::size_t rang) {
                 if (rang == 2)
                     d->Retirer();
             };
             return disquette;
         },
         {},
         {"FAX00002.DAT", "FAX00001.DAT"},
         {"FAX00003.DAT"},
         {},
         true},
        {"source file cannot be deleted",
         [](SuiviEssai&) { return std::make_shared<FichierTenu>("A:\\FAX00002.DAT", FILE_SHARE_READ); },
         tous, {}, {}, {"A:\\FAX00002.DAT"}, false},
        // Nothing can tell whether the files went: each is told as left behind.
        {"floppy pulled as the sources are deleted",
         [](SuiviEssai&) {
             static DisquetteRetiree* disquette = nullptr;
             auto retiree = std::make_shared<DisquetteRetiree>();
             disquette = retiree.get();
             EffacementSource = [](HANDLE fichier) -> BOOL {
                 disquette->Retirer();
                 return EffacerParPoignee(fichier);
             };
             return retiree;
         },
         tous, {}, {}, {"A:\\FAX00003.DAT", "A:\\FAX00002.DAT", "A:\\FAX00001.DAT"}, false},
        // Gone from a floppy still there (another program took it first): nothing to tell.
        {"source file gone before its deletion",
         [](SuiviEssai&) {
             AvantEffacement = [](const std::string& chemin) { DeleteFileA(chemin.c_str()); };
             return std::shared_ptr<void>();
         },
         tous, {}, {}, {}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        PreparerImportDeTrois(Image);
        DeleteFileA(historique_.c_str());
        SuiviEssai suivi;
        BilanTransfert bilan;
        {
            const std::shared_ptr<void> faute = c.poser(suivi);
            FichierJournal cible = OuvrirAjout(direction_.JournalCible);
            bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_, direction_);
            EcritureFiche = WriteFile;
            VidageJournal = FlushFileBuffers;
            EffacementSource = EffacerParPoignee;
            AvantEffacement = nullptr;
            AlterationRelecture = nullptr;
        }
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());

        AucunFaxPerdu({{1, "FAX00001.DAT"}, {2, "FAX00002.DAT"}, {3, "FAX00003.DAT"}});
        EXPECT_EQ(bilan.transferes, c.transferes);
        std::vector<std::string> restes;
        for (const auto& reste : bilan.restes)
            restes.push_back(reste.fichier);
        EXPECT_EQ(restes, c.restes);
        EXPECT_EQ(bilan.nonConfirmes, c.nonConfirmes);
        EXPECT_EQ(bilan.fichiersRestants, c.fichiersRestants);
        EXPECT_EQ(!bilan.erreur.empty(), c.erreur) << bilan.erreur;
        // The rows that stay are those the floppy journal still lists.
        std::vector<std::string> listes;
        for (const FaxRecu& fiche : FichesDe(LireOctets("A:\\Recu.jrn")))
            listes.insert(listes.begin(), fiche.Fichier());
        EXPECT_EQ(Noms(lignes_), listes);
        // Nothing of ours is left but the journal and the faxes' files.
        for (const auto& nom : ContenuDossier("A:\\"))
            EXPECT_TRUE(nom == "Recu.jrn" || nom.rfind("FAX0000", 0) == 0) << nom;
        for (const auto& nom : ContenuDossier(recus_))
            EXPECT_NE(std::find(tous.begin(), tous.end(), nom), tous.end()) << nom;
        // The history tells each fax's fate once, as the report does: "transféré" only for the
        // committed ones. A digest comes from a verified copy; a fax that stayed is not read for one.
        const auto historique = Historique();
        for (const std::string& nom : tous) {
            SCOPED_TRACE(nom);
            const auto trace = historique.find(nom);
            ASSERT_NE(trace, historique.end());
            const bool transfere = std::find(c.transferes.begin(), c.transferes.end(), nom) != c.transferes.end();
            const bool copie =
                transfere || std::find(c.nonConfirmes.begin(), c.nonConfirmes.end(), nom) != c.nonConfirmes.end();
            EXPECT_EQ(trace->second.resultats, std::vector<std::string>{transfere ? Transfere : Reste});
            EXPECT_EQ(trace->second.sha, std::vector<std::string>{copie ? Sha256Texte(Image(nom)) : ""});
        }
    }
}

// Cut off at the last instant before the commit (the target journal's flush), a transfer
// leaves no "transféré" in the history: nothing was committed yet.
TEST_F(Transfert, AnImportCutOffBeforeItsCommitLeavesNoTransferredLineInTheHistory) {
    PreparerImportDeTrois(Image);
    static std::string historique;
    static std::string avantCommit;
    historique = historique_;
    avantCommit = "pas vu";
    VidageJournal = [](HANDLE h) -> BOOL {
        VidageJournal = FlushFileBuffers; // once: the target's flush comes first
        avantCommit = Existe(historique) ? LireOctets(historique) : "";
        return FlushFileBuffers(h);
    };
    EXPECT_TRUE(Envoyer({0, 1, 2}).empty());

    EXPECT_EQ(avantCommit.find("transf\xC3\xA9r\xC3\xA9"), std::string::npos) << avantCommit;
    EXPECT_NE(avantCommit, "pas vu");
    const auto historiqueApres = Historique();
    for (const std::string nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"})
        EXPECT_EQ(historiqueApres.at(nom).resultats, std::vector<std::string>{Transfere}) << nom;
}

// A history on a disk that does not answer (a profile on an absent share) holds up neither
// the commit nor the end of the transfer: its lines are written once the disk answers.
TEST_F(Transfert, AHistoryThatHangsNeverDelaysTheCommit) {
    PreparerImportDeTrois(Image);
    static HANDLE liberer;
    static std::atomic<bool> ecrit;
    liberer = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ecrit = false;
    EcritureLot = [](HANDLE h, LPCVOID o, DWORD n, LPDWORD faits, LPOVERLAPPED) -> BOOL {
        WaitForSingleObject(liberer, 20000); // a generous bound, so that a wrong order fails, not hangs
        const BOOL reussi = WriteFile(h, o, n, faits, nullptr);
        ecrit = true;
        return reussi;
    };
    AttenteHistorique = 100;

    EXPECT_TRUE(Envoyer({0, 1, 2}).empty());

    // Committed, the transfer over, and the history still waiting for its disk.
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    SetEvent(liberer);
    EXPECT_TRUE(Attendre([] { return ecrit.load(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(Attendre([&] { return Historique().size() == 3; }, std::chrono::seconds(30)));
    EcritureLot = WriteFile;
    CloseHandle(liberer);
}

TEST_F(Transfert, ACopyThatReadsBackWrongIsRemovedAndItsRecordNeverWritten) {
    for (const bool exporter : {true, false}) {
        SCOPED_TRACE(exporter ? "export" : "import");
        ViderDossier(direction_.RepDisquette);
        ViderDossier(recus_);
        const std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")};
        EcrireOctets(direction_.RepFax + "Recu.jrn", exporter ? OctetsJournal(journal) : "");
        EcrireOctets("A:\\Recu.jrn", exporter ? "" : OctetsJournal(journal));
        PoserImages(exporter ? recus_ : "A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
        exporter ? Exporter() : Importer();
        Charger();
        AlterationRelecture = [](char* o, std::size_t n) {
            if (std::string(o, n) == Image("FAX00001.DAT"))
                o[n - 1] ^= 0x20;
        };

        const auto echecs = Envoyer({0, 1});

        ASSERT_EQ(echecs.size(), 1u);
        EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
        EXPECT_EQ(echecs[0].raison, "la copie relue diffère de l'original");
        EXPECT_EQ(LireOctets(direction_.JournalCible), OctetsJournal({Fax(2, "FAX00002.DAT")}));
        EXPECT_EQ(ContenuDossier(direction_.RepCible), exporter ? (std::vector<std::string>{"FAX00002.DAT", "Recu.jrn"})
                                                     : std::vector<std::string>{"FAX00002.DAT"});
        EXPECT_EQ(LireOctets(direction_.RepSource + "FAX00001.DAT"), Image("FAX00001.DAT"));
        AlterationRelecture = nullptr;
    }
}

// The disk pulled out at the second fax, a floppy or a USB stick, each named as it is.
TEST_F(Transfert, ExportToADiskPulledPartWayKeepsItsJournalTrueAndSaysWhatWent) {
    struct Cas {
        char lecteur;
        const char* variable; // the folder behind the drive
        const char* cause;
        const char* copies;
    };
    const Cas cas[] = {
        {'A', "TRAMEL_DISQUETTE",
         "La disquette a été retirée ou ne répond plus : remettez-la puis relancez le transfert des fax restés.",
         "Copié sur la disquette A"},
        {'E', "TRAMEL_DISQUE_E",
         "Le disque E a été retiré ou ne répond plus : remettez-le puis relancez le transfert des fax restés.",
         "Copié sur le disque E"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lecteur);
        direction_.RepDisquette = RacineDe(c.lecteur);
        ViderDossier(direction_.RepDisquette);
        EcrireOctets(direction_.RepFax + "Recu.jrn",
                     OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")}));
        PoserImages(recus_, {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"});
        Exporter();
        Charger();
        SuiviEssai suivi;
        BilanTransfert bilan;
        {
            DisquetteRetiree disque(c.variable);
            suivi.auDebut = [&](std::size_t rang) {
                if (rang == 2)
                    disque.Retirer();
            };
            FichierJournal cible = OuvrirAjout(direction_.JournalCible);
            bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_, direction_);
        }

        EXPECT_EQ(LireOctets(direction_.RepDisquette + "Recu.jrn"), OctetsJournal({Fax(3, "FAX00003.DAT")}));
        EXPECT_EQ(ContenuDossier(direction_.RepDisquette), (std::vector<std::string>{"FAX00003.DAT", "Recu.jrn"}));
        EXPECT_EQ(LireOctets(direction_.RepDisquette + "FAX00003.DAT"), Image("FAX00003.DAT"));
        // The pulled disk is said once, and no fax is tried after it.
        EXPECT_EQ(MessageBilan(bilan),
                  "Transfert interrompu : 1 fax sur 3 a été copié, les 2 autres sont restés dans Telvio.\n\n" +
                      std::string(c.cause) +
                      "\n"
                      "    Emetteur 2, 02/03/24 10:20, FAX00002.DAT\n"
                      "    Emetteur 1, 01/03/24 10:20, FAX00001.DAT\n\n" +
                      c.copies +
                      "\n"
                      "    Emetteur 3, 03/03/24 10:20, FAX00003.DAT");
        EXPECT_EQ(suivi.debuts.size(), 2u);
        ViderDossier(direction_.RepDisquette);
    }
    direction_.RepDisquette = RacineDe('A');
}

// Stopped between two faxes or in the middle of a copy: what was carried is committed as at
// a normal end, the copy under way leaves nothing, the others stay where they were.
TEST_F(Transfert, ImportStoppedPartWayCommitsWhatWentAndLeavesTheRest) {
    struct Cas {
        const char* quoi;
        bool (*arreter)(std::size_t rang, unsigned long long faits); // faits: bytes of all files so far
        std::size_t debuts;
    };
    // The faxes come newest first: FAX00003 (120,000 bytes), FAX00002 (80,000), FAX00001.
    const Cas cas[] = {
        {"once the first copy is whole", [](std::size_t, unsigned long long faits) { return faits >= 120000; }, 1},
        {"during the second copy",
         [](std::size_t rang, unsigned long long faits) { return rang == 2 && faits > 160000; }, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        PreparerImportDeTrois(Grande);
        SuiviEssai suivi;
        bool arret = false; // once asked, the user's stop stands
        suivi.arreter = [&](std::size_t rang, unsigned long long faits) { return arret = arret || c.arreter(rang, faits); };
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_, direction_);
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());

        EXPECT_TRUE(bilan.arrete);
        EXPECT_EQ(suivi.debuts.size(), c.debuts);
        EXPECT_EQ(bilan.transferes, std::vector<std::string>{"FAX00003.DAT"});
        EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(3, "FAX00003.DAT")}));
        EXPECT_EQ(ContenuDossier(recus_), std::vector<std::string>{"FAX00003.DAT"});
        EXPECT_EQ(LireOctets(recus_ + "FAX00003.DAT"), Grande("FAX00003.DAT"));
        EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")}));
        EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
        EXPECT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00002.DAT", "FAX00001.DAT"}));
        EXPECT_EQ(MessageBilan(bilan),
                  "Transfert arrêté à votre demande : 1 fax sur 3 a été déplacé, les 2 autres sont restés sur la disquette "
                  "A.\n\n"
                  "Le transfert a été arrêté avant ces fax : ils sont restés sur la disquette A.\n"
                  "    Emetteur 2, 02/03/24 10:20, FAX00002.DAT\n"
                  "    Emetteur 1, 01/03/24 10:20, FAX00001.DAT\n\n"
                  "Déplacé dans Telvio\n"
                  "    Emetteur 3, 03/03/24 10:20, FAX00003.DAT");
    }
}

} // namespace
