// A floppy swapped during a transfer, for another floppy of the same fax program whose faxes
// bear the same names: nothing of the second floppy is deleted or written, the first one's
// faxes are where the journals say, and the report says what happened.

#include "tests/transfer/EssaiTransfert.h"

#include "journal/Identite.h"

namespace {

// Drive A: holds the first floppy, whose folder is TRAMEL_DISQUETTE, until Changer() puts the
// second floppy in its place: the folders are renamed, so that the next open on A: finds the
// second one, as after a swap in the drive. Each is put back where it was at the end.
class DeuxDisquettes {
public:
    DeuxDisquettes() {
        SupprimerArborescence(Seconde());
        SupprimerArborescence(Premiere());
        if (!CreateDirectoryA(Seconde().c_str(), nullptr))
            throw std::runtime_error("cannot make " + Seconde());
    }
    ~DeuxDisquettes() {
        if (changee_) {
            MoveFileA(Lecteur().c_str(), Seconde().c_str());
            MoveFileA(Premiere().c_str(), Lecteur().c_str());
        }
        SupprimerArborescence(Seconde());
    }
    // Both floppies show drive A:'s volume serial, as a copy made sector by sector does: only the
    // files' own identities tell them apart. Wine gives a drive's files its letter's serial once it
    // has looked at the drive again since its folder changed, and the root's serial (Z:'s) until then.
    void Changer() {
        if (changee_)
            return;
        changee_ = MoveFileA(Lecteur().c_str(), Premiere().c_str()) && MoveFileA(Seconde().c_str(), Lecteur().c_str());
        if (!changee_)
            throw std::runtime_error("the floppies cannot be swapped");
        AttendreLecteur();
    }
    static void AttendreLecteur() {
        const auto serie = [](const char* racine) {
            const std::optional<IdentiteFichier> identite = IdentiteDe(std::string(racine));
            return identite ? identite->volume : 0;
        };
        if (!Attendre([&] { return serie("A:\\") != 0 && serie("A:\\") != serie("Z:\\"); }, std::chrono::seconds(30)))
            throw std::runtime_error("drive A: never shows its own serial");
    }
    bool Changee() const { return changee_; }
    // Where each floppy is, with a backslash at the end, whichever is in the drive.
    std::string PremiereIci() const { return (changee_ ? Premiere() : Lecteur()) + "\\"; }
    std::string SecondeIci() const { return (changee_ ? Lecteur() : Seconde()) + "\\"; }

private:
    static std::string Lecteur() {
        const char* unix = std::getenv("TRAMEL_DISQUETTE");
        if (!unix)
            throw std::runtime_error("TRAMEL_DISQUETTE is not set: run the tests through scripts/wine-run");
        std::string chemin = std::string("Z:") + unix;
        std::replace(chemin.begin(), chemin.end(), '/', '\\');
        return chemin;
    }
    static std::string Premiere() { return Lecteur() + ".premiere"; }
    static std::string Seconde() { return Lecteur() + ".seconde"; }

    bool changee_ = false;
};

// What the second floppy holds, besides faxes named as the first one's.
enum class Seconde {
    AutresFax,          // its own journal; files of the same names, other contents
    Copie,              // a copy of the first: the same journal, the same bytes, the same dates
    MemeTailleSansJournal, // no journal; files of the same names, sizes and dates, other bytes
    SansCesNoms,        // its own journal and fax, none of the first one's names
};

// Every file of a folder, name and bytes.
std::map<std::string, std::string> Contenu(const std::string& dossier) {
    std::map<std::string, std::string> contenu;
    for (const std::string& nom : ContenuDossier(dossier))
        contenu[nom] = LireOctets(dossier + nom);
    return contenu;
}

// Gives the file at copie the time of last write of the file at original.
void MemeDate(const std::string& original, const std::string& copie) {
    WIN32_FILE_ATTRIBUTE_DATA infos;
    ASSERT_TRUE(GetFileAttributesExA(original.c_str(), GetFileExInfoStandard, &infos));
    HANDLE h = CreateFileA(copie.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &infos.ftLastWriteTime));
    CloseHandle(h);
}

class DisqueChange : public Transfert {
protected:
    void TearDown() override {
        disquettes_.reset();
        Transfert::TearDown();
    }

    // The second floppy, made beside the first one (listed in the drive).
    void PreparerSeconde(Seconde seconde) {
        const std::string dossier = disquettes_->SecondeIci();
        const std::vector<std::string> noms = {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"};
        switch (seconde) {
        case Seconde::AutresFax:
            EcrireOctets(dossier + "Recu.jrn", OctetsJournal({Fax(11, "FAX00001.DAT"), Fax(12, "FAX00002.DAT"),
                                                              Fax(13, "FAX00003.DAT")}));
            for (const std::string& nom : noms)
                EcrireOctets(dossier + nom, "la seconde disquette, " + nom);
            break;
        case Seconde::Copie:
            EcrireOctets(dossier + "Recu.jrn", LireOctets("A:\\Recu.jrn"));
            for (const std::string& nom : noms) {
                EcrireOctets(dossier + nom, LireOctets("A:\\" + nom));
                MemeDate("A:\\" + nom, dossier + nom);
            }
            break;
        case Seconde::MemeTailleSansJournal:
            for (const std::string& nom : noms) {
                std::string octets = LireOctets("A:\\" + nom);
                std::reverse(octets.begin(), octets.end());
                EcrireOctets(dossier + nom, octets);
                MemeDate("A:\\" + nom, dossier + nom);
            }
            break;
        case Seconde::SansCesNoms:
            EcrireOctets(dossier + "Recu.jrn", OctetsJournal({Fax(21, "FAX00007.DAT")}));
            EcrireOctets(dossier + "FAX00007.DAT", "la seconde disquette, FAX00007.DAT");
            break;
        }
    }

    // Two fresh floppies, the first one in the drive; the former ones put back first, and the
    // first one seen with A:'s serial before anything is listed or copied from it.
    void NouvellesDisquettes() {
        disquettes_.reset();
        disquettes_ = std::make_unique<DeuxDisquettes>();
        DeuxDisquettes::AttendreLecteur();
    }

    std::unique_ptr<DeuxDisquettes> disquettes_;
};

// Swaps the floppies at the chosen deletion of a source file (from 1), through the transfer's seam.
struct ChangementPrevu {
    static inline DeuxDisquettes* disquettes = nullptr;
    static inline int avant = 0;
    static inline int effacements = 0;
    static void AvantEffacer(const std::string&) {
        if (++effacements == avant)
            disquettes->Changer();
    }
};

// An import of three faxes whose floppy is swapped between its commit and the deletion of its
// files: the source files still to delete belong to the first floppy, and those of the second
// one, whatever they hold, stay, as its journal lists them. The rows go in the order they are
// listed, newest first: FAX00003.DAT is deleted first.
TEST_F(DisqueChange, AnImportWhoseFloppyIsSwappedBeforeADeletionDeletesNothingOfTheOtherFloppy) {
    struct Cas {
        const char* quoi;
        int avant;          // the deletion (from 1) before which the floppy is swapped
        Seconde seconde;    // what the second floppy holds
        bool troisDejaLa;   // FAX00003.DAT already in the fax program: taken off the floppy, not carried
    };
    const std::vector<Cas> cas = {
        {"before the first deletion, other faxes of the same names", 1, Seconde::AutresFax, false},
        {"between two deletions, a copy of the first floppy", 2, Seconde::Copie, false},
        {"before the last deletion, the same names, sizes and dates without a journal", 3,
         Seconde::MemeTailleSansJournal, false},
        {"before the first deletion, none of these names", 1, Seconde::SansCesNoms, false},
        {"after a fax already there went, other faxes of the same names", 2, Seconde::AutresFax, true},
        {"before a fax already there goes, a copy of the first floppy", 1, Seconde::Copie, true},
    };
    const std::vector<std::string> ordre = {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        NouvellesDisquettes();
        PreparerImportDeTrois(Image);
        if (c.troisDejaLa) {
            EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(3, "FAX00003.DAT")}));
            EcrireOctets(recus_ + "FAX00003.DAT", Image("FAX00003.DAT"));
        }
        PreparerSeconde(c.seconde);
        const std::map<std::string, std::string> seconde = Contenu(disquettes_->SecondeIci());
        ChangementPrevu::disquettes = disquettes_.get();
        ChangementPrevu::avant = c.avant;
        ChangementPrevu::effacements = 0;
        AvantEffacement = ChangementPrevu::AvantEffacer;

        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi_, lu_, direction_);
        AvantEffacement = nullptr;
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());
        ASSERT_TRUE(disquettes_->Changee());

        // The second floppy is as it was put in, every file of it.
        EXPECT_EQ(Contenu(disquettes_->SecondeIci()), seconde);
        // The first floppy lists nothing more; the files deleted before the swap are gone, the
        // others stayed, whole.
        const std::string premiere = disquettes_->PremiereIci();
        EXPECT_EQ(LireOctets(premiere + "Recu.jrn"), "");
        std::vector<std::string> restes;
        for (std::size_t i = 0; i < ordre.size(); ++i) {
            const bool efface = static_cast<int>(i) + 1 < c.avant;
            EXPECT_EQ(Existe(premiere + ordre[i]), !efface) << ordre[i];
            if (!efface) {
                EXPECT_EQ(LireOctets(premiere + ordre[i]), Image(ordre[i])) << ordre[i];
                restes.push_back(ordre[i]);
            }
        }
        // The fax program lists the three faxes, each with its file.
        std::vector<std::string> listes;
        for (const FaxRecu& fiche : FichesDe(LireOctets(direction_.RepFax + "Recu.jrn"))) {
            listes.push_back(fiche.Fichier());
            EXPECT_EQ(LireOctets(recus_ + fiche.Fichier()), Image(fiche.Fichier()));
        }
        std::sort(listes.begin(), listes.end());
        EXPECT_EQ(listes, (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"}));
        EXPECT_TRUE(lignes_.empty());

        // Told: the swap, and the faxes now on both sides.
        EXPECT_TRUE(bilan.disqueChange);
        EXPECT_TRUE(bilan.fichiersRestants.empty());
        std::vector<std::string> desDeuxCotes;
        for (const FaxNomme& fax : bilan.restesSurPremierDisque)
            desDeuxCotes.push_back(fax.fichier);
        EXPECT_EQ(desDeuxCotes, restes);
        const std::string rapport = MessageBilan(bilan);
        EXPECT_EQ(rapport.rfind("Disquette changée pendant le transfert : ", 0), 0u) << rapport;
        const std::string groupe =
            restes.size() == 1
                ? "La disquette a été changée pendant le transfert : ce fax a bien été déplacé dans Telvio, mais "
                  "son fichier est resté aussi sur la première disquette, dont le journal ne le liste plus ; "
                  "Tramel n'a rien effacé de la disquette mise à sa place. Ce fax est donc maintenant des deux "
                  "côtés : remettez la première disquette pour effacer vous-même ce fichier, ou gardez-le comme "
                  "copie."
                : "La disquette a été changée pendant le transfert : ces fax ont bien été déplacés dans Telvio, "
                  "mais leurs fichiers sont restés aussi sur la première disquette, dont le journal ne les liste "
                  "plus ; Tramel n'a rien effacé de la disquette mise à sa place. Ces fax sont donc maintenant des "
                  "deux côtés : remettez la première disquette pour effacer vous-même ces fichiers, ou "
                  "gardez-les comme copies.";
        std::string lignes;
        for (const std::string& nom : restes)
            lignes += "\n    Emetteur " + std::string(1, nom[7]) + ", 0" + nom[7] + "/03/24 10:20, " + nom;
        EXPECT_NE(rapport.find("\n\n" + groupe + lignes), std::string::npos) << rapport;
        disquettes_.reset();
    }
}

// An export whose floppy is swapped between two faxes or during a copy: no record and no file
// goes to the second floppy, what went before stays listed on the first, and the faxes not
// carried are told as for a floppy taken out.
TEST_F(DisqueChange, AnExportWhoseFloppyIsSwappedWritesNothingToTheOtherFloppy) {
    struct Cas {
        const char* quoi;
        bool pendantLaCopie; // else between the first fax and the second
    };
    for (const Cas c : {Cas{"between two faxes", false}, Cas{"during the second copy", true}}) {
        SCOPED_TRACE(c.quoi);
        NouvellesDisquettes();
        ViderDossier("A:\\");
        ViderDossier(recus_);
        EcrireOctets(direction_.RepFax + "Recu.jrn",
                     OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")}));
        for (const std::string nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"})
            EcrireOctets(recus_ + nom, Grande(nom));
        Exporter();
        Charger();
        PreparerSeconde(Seconde::AutresFax);
        const std::map<std::string, std::string> seconde = Contenu(disquettes_->SecondeIci());

        SuiviEssai suivi;
        DeuxDisquettes* disquettes = disquettes_.get();
        if (c.pendantLaCopie)
            suivi.arreter = [disquettes](std::size_t rang, unsigned long long) {
                if (rang == 2 && !disquettes->Changee() && Existe(disquettes->PremiereIci() + "FAX00002.DAT"))
                    disquettes->Changer();
                return false;
            };
        else
            suivi.auDebut = [disquettes](std::size_t rang) {
                if (rang == 2)
                    disquettes->Changer();
            };
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_, direction_);
        ASSERT_TRUE(disquettes_->Changee());

        EXPECT_EQ(Contenu(disquettes_->SecondeIci()), seconde);
        const std::string premiere = disquettes_->PremiereIci();
        EXPECT_EQ(LireOctets(premiere + "Recu.jrn"), OctetsJournal({Fax(3, "FAX00003.DAT")}));
        EXPECT_EQ(LireOctets(premiere + "FAX00003.DAT"), Grande("FAX00003.DAT"));
        EXPECT_EQ(bilan.transferes, std::vector<std::string>{"FAX00003.DAT"});
        std::vector<std::string> restes;
        for (const FaxNonTransfere& reste : bilan.restes) {
            restes.push_back(reste.fichier);
            EXPECT_EQ(reste.genre, GenreReste::DisqueAbsent);
        }
        EXPECT_EQ(restes, (std::vector<std::string>{"FAX00002.DAT", "FAX00001.DAT"}));
        EXPECT_TRUE(bilan.disqueChange);
        EXPECT_NE(MessageBilan(bilan).find("La disquette a été retirée ou ne répond plus : remettez-la puis relancez "
                                           "le transfert des fax restés."),
                  std::string::npos)
            << MessageBilan(bilan);
        disquettes_.reset();
    }
}

} // namespace
