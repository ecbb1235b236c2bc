// A fax the target holds already is not carried twice: left out on export, taken off the
// floppy on import, and only with the commit.

#include "tests/transfer/EssaiTransfert.h"

#include "journal/Poignee.h"

namespace {

// A second export of the same faxes puts no second copy on the floppy: a fax is left out when
// a floppy record equals its own in every byte but the name and the file it names holds the
// same bytes. An import is not concerned.
TEST_F(Transfert, ExportLeavesOutTheFaxesTheFloppyAlreadyHolds) {
    const std::vector<std::string> noms = {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"};
    struct Cas {
        const char* quoi;
        std::vector<FaxRecu> disquette;                          // the floppy's journal
        std::vector<std::pair<std::string, std::string>> fichiers; // its files: name, content
        std::vector<std::string> copies, deja;                   // as the rows name them
        std::vector<std::pair<std::string, std::string>> sources; // the fax folder's files not as Image gives
    };
    FaxRecu autreRemarque = Fax(1, "FAX00001.DAT");
    autreRemarque.octets[FaxRecu::Longueur - 1] ^= 1;
    // Past the first 64 KB the floppy's copy differs in its last byte only.
    const std::string grande(64 * 1024 + 100, 'g');
    std::string abimee = grande;
    abimee.back() = 'h';
    const Cas cas[] = {
        {"all there", {Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")},
         {{"FAX00001.DAT", Image("FAX00001.DAT")}, {"FAX00002.DAT", Image("FAX00002.DAT")},
          {"FAX00003.DAT", Image("FAX00003.DAT")}},
         {},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}},
        {"there under another name", {Fax(2, "FAX00020.DAT")}, {{"FAX00020.DAT", Image("FAX00002.DAT")}},
         {"FAX00003.DAT", "FAX00001.DAT"}, {"FAX00002.DAT"}},
        {"a file of other content", {Fax(2, "FAX00002.DAT")}, {{"FAX00002.DAT", "autre chose"}},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"a record that differs in one byte", {autreRemarque}, {{"FAX00001.DAT", Image("FAX00001.DAT")}},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"a file missing", {Fax(1, "FAX00001.DAT")}, {}, {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"struck out on the floppy, its file still there", {Fax(2, "FAX00002.DAT", 0)},
         {{"FAX00002.DAT", Image("FAX00002.DAT")}}, {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"a copy on the floppy damaged after its first 64 KB", {Fax(2, "FAX00002.DAT")}, {{"FAX00002.DAT", abimee}},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}, {{"FAX00002.DAT", grande}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ViderDossier(direction_.RepDisquette);
        ViderDossier(recus_);
        EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, noms[0]), Fax(2, noms[1]), Fax(3, noms[2])}));
        PoserImages(recus_, noms);
        for (const auto& [nom, contenu] : c.sources)
            EcrireOctets(recus_ + nom, contenu);
        EcrireOctets("A:\\Recu.jrn", OctetsJournal(c.disquette));
        for (const auto& [nom, contenu] : c.fichiers)
            EcrireOctets("A:\\" + nom, contenu);
        Exporter();
        lignes_.clear();
        Charger();
        DeleteFileA(historique_.c_str());
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi_, lu_, direction_);

        EXPECT_TRUE(bilan.restes.empty());
        EXPECT_EQ(bilan.transferes, c.copies);
        std::vector<std::string> deja;
        for (const auto& fax : bilan.dejaSurCible)
            deja.push_back(fax.fichier);
        EXPECT_EQ(deja, c.deja);
        EXPECT_EQ(FichesDe(LireOctets("A:\\Recu.jrn")).size(), c.disquette.size() + c.copies.size());
        EXPECT_EQ(ContenuDossier("A:\\").size(), c.fichiers.size() + c.copies.size() + 1);
        EXPECT_EQ(MessageBilan(bilan), "") << "leaving out a fax already there is no failure";
        // The history says the same: a fax left out was there already, it did not stay behind.
        auto historique = Historique();
        EXPECT_EQ(historique.size(), noms.size());
        for (const auto& nom : c.copies)
            EXPECT_EQ(historique[nom].resultats, std::vector<std::string>{Transfere}) << nom;
        for (const auto& nom : c.deja)
            EXPECT_EQ(historique[nom].resultats, std::vector<std::string>{"d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent"}) << nom;
    }
}

// A floppy that went from this PC to another and back brings nothing twice: a fax whose record
// (but for its name) and whose file the fax program holds already leaves the floppy as a moved
// fax does, and the fax program gains nothing. Any other difference is another fax.
TEST_F(Transfert, ImportTakesOffTheFloppyAFaxTheFaxProgramHoldsAlready) {
    struct Cas {
        const char* nom;
        FaxRecu dansTelvio;
        std::string contenu;
        bool deja;
    };
    const Cas cas[] = {
        {"same record under another name, same bytes", Fax(2, "FAX00007.DAT"), Image("FAX00002.DAT"), true},
        {"same record, other bytes", Fax(2, "FAX00007.DAT"), Image("FAX00002.DAT") + "!", false},
        {"same bytes, another sender", Fax(5, "FAX00007.DAT"), Image("FAX00002.DAT"), false},
        {"same record and bytes, struck out", Fax(2, "FAX00007.DAT", 0), Image("FAX00002.DAT"), false},
        // A name from the fax program's journal is a name, never a path: the same bytes outside
        // Recus\ prove nothing.
        {"same record and bytes, under a name that leaves Recus\\", Fax(2, "..\\F2.DAT"), Image("FAX00002.DAT"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PreparerImportDeTrois(Image);
        EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({c.dansTelvio}));
        const std::string tenu = recus_ + c.dansTelvio.Fichier(); // the file the fax program's record names
        EcrireOctets(tenu, c.contenu);
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_, direction_);

        EXPECT_TRUE(bilan.restes.empty());
        EXPECT_EQ(bilan.dejaSurCible.size(), c.deja ? 1u : 0u);
        EXPECT_EQ(bilan.portes.size(), c.deja ? 1u : 2u);
        EXPECT_TRUE(bilan.partis[0] && bilan.partis[1]) << "both left the floppy";
        EXPECT_EQ(FichesDe(LireOctets(direction_.RepFax + "Recu.jrn")).size(), c.deja ? 2u : 3u);
        EXPECT_EQ(FichesDe(LireOctets("A:\\Recu.jrn")).size(), 1u);
        EXPECT_FALSE(Existe("A:\\FAX00002.DAT"));
        EXPECT_EQ(LireOctets(tenu), c.contenu) << "what the fax program held is untouched";
        EXPECT_EQ(Existe(recus_ + "FAX00002.DAT"), !c.deja) << "a fax the fax program holds is not added again";
        const auto historique = Historique();
        ASSERT_EQ(historique.count("FAX00002.DAT"), 1u);
        EXPECT_EQ(historique.at("FAX00002.DAT").resultats.back(), c.deja ? "d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent"
                                                                           : "transf\xC3\xA9r\xC3\xA9");
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());
        EXPECT_EQ(lignes_.size(), 1u);
        DeleteFileA(historique_.c_str());
        DeleteFileA(tenu.c_str());
    }
}

// A crafted fax program's journal that repeats a record: a handful of its files are compared,
// and a stop ends the comparison.
TEST_F(Transfert, TheAlreadyThereComparisonIsBoundedAndStops) {
    std::vector<FaxRecu> cible;
    for (int i = 0; i < 200; ++i)
        cible.push_back(Fax(1, "FAX" + std::to_string(10000 + i) + ".DAT"));
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal(cible));
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages("A:\\", {"FAX00001.DAT"});
    for (int i = 0; i < 200; ++i)
        EcrireOctets(recus_ + "FAX" + std::to_string(10000 + i) + ".DAT",
                     std::string(Image("FAX00001.DAT").size(), 'x')); // same size, other bytes
    Importer();
    Charger();

    FaxPresents presents;
    presents.Lire(direction_.JournalCible, direction_.RepCible, {lignes_[0].Fiche()});
    int comparaisons = 0;
    EXPECT_FALSE(presents.Contient(lignes_[0].Fiche(), "A:\\FAX00001.DAT", [&] {
        ++comparaisons;
        return false;
    }));
    EXPECT_GT(comparaisons, 0);
    EXPECT_LE(comparaisons, static_cast<int>(CandidatsMax));

    EcrireOctets(recus_ + "FAX10000.DAT", Image("FAX00001.DAT"));
    EXPECT_TRUE(presents.Contient(lignes_[0].Fiche(), "A:\\FAX00001.DAT", [] { return false; }));
    EXPECT_FALSE(presents.Contient(lignes_[0].Fiche(), "A:\\FAX00001.DAT", [] { return true; }));
}

// A fax the fax program holds already leaves the floppy only with the commit: when the floppy's
// journal changed under the transfer, it stays there with its file, as a carried fax does.
TEST_F(Transfert, AFaxAlreadyInTheFaxProgramStaysOnTheFloppyWhenTheCommitIsRefused) {
    PreparerImportDeTrois(Image);
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(2, "FAX00007.DAT")}));
    EcrireOctets(recus_ + "FAX00007.DAT", Image("FAX00002.DAT"));
    const std::string autreDisquette = OctetsJournal({Fax(8, "FAX00008.DAT")});
    SuiviEssai suivi;
    suivi.auDebut = [&](std::size_t rang) {
        if (rang == 2)
            RemplacerFichier("A:\\Recu.jrn", autreDisquette);
    };
    FichierJournal cible = OuvrirAjout(direction_.JournalCible);
    const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi, lu_, direction_);
    EXPECT_TRUE(bilan.sourceChangee);
    EXPECT_FALSE(bilan.partis[0] || bilan.partis[1]);
    EXPECT_EQ(bilan.dejaSurCible.size(), 1u);
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), autreDisquette);
    EXPECT_EQ(LireOctets("A:\\FAX00002.DAT"), Image("FAX00002.DAT")) << "its file stays on the floppy";
    EXPECT_EQ(LireOctets("A:\\FAX00003.DAT"), Image("FAX00003.DAT"));
    const auto historique = Historique();
    ASSERT_EQ(historique.count("FAX00002.DAT"), 1u);
    EXPECT_EQ(historique.at("FAX00002.DAT").resultats, std::vector<std::string>{"rest\xC3\xA9"});
}

} // namespace

namespace {

// A target journal of gigabytes (a disk from outside may claim any size) is read for the faxes
// already there in blocks, each followed by a look at the stop: a stop pressed at once ends
// the read, and then the transfer, long before the journal's end, with nothing written.
TEST_F(Transfert, AStopEndsTheReadOfAHugeTargetJournal) {
    const std::vector<std::string> noms = {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"};
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, noms[0]), Fax(2, noms[1]), Fax(3, noms[2])}));
    PoserImages(recus_, noms);
    Exporter();
    Charger();
    constexpr long long Taille = 6LL << 30; // sparse: the disk holds nothing of it
    {
        Poignee journal(CreateFileA("A:\\Recu.jrn", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(journal.Valide());
        LARGE_INTEGER fin;
        fin.QuadPart = Taille;
        ASSERT_TRUE(SetFilePointerEx(journal.Get(), fin, nullptr, FILE_BEGIN) && SetEndOfFile(journal.Get()));
    }
    int demandes = 0;
    SuiviEssai suivi;
    suivi.arreter = [&](std::size_t, unsigned long long) { return ++demandes >= 3; };

    FichierJournal cible = OuvrirAjout(direction_.JournalCible);
    const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_, direction_);

    EXPECT_TRUE(bilan.arrete);
    EXPECT_TRUE(suivi.debuts.empty()) << "the stop was heard only once the journal was read";
    EXPECT_GE(demandes, 3);
    EXPECT_TRUE(bilan.transferes.empty());
    EXPECT_EQ(bilan.restes.size(), 3u);
    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    WIN32_FILE_ATTRIBUTE_DATA infos;
    ASSERT_TRUE(GetFileAttributesExA("A:\\Recu.jrn", GetFileExInfoStandard, &infos));
    EXPECT_EQ((static_cast<long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow, Taille);
}

} // namespace
