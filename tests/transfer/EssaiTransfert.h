#pragma once
// What the tests of the transfer on real folders share: the fax program's folder is a
// temporary folder, the floppy is drive A: of the test prefix (emptied before and after each
// test); faxes and their images, a listener of the progress, a floppy taken out, a file held
// open, and the fixture that lists and transfers as the window does.

#include "transfer/words/Bilan.h"
#include "transfer/carry/Transfert.h"
#include "faxlist/Chargement.h"
#include "faxlist/Chronologie.h"
#include "tests/support/Csv.h"
#include "tests/support/Fichiers.h"
#include "tests/support/Programme.h"
#include "transfer/disks/Chemins.h"
#include "transfer/carry/CopieVerifiee.h"
#include "transfer/carry/DejaPresent.h"
#include "transfer/carry/EffacementVerifie.h"
#include "transfer/names/NomLibre.h"
#include "transfer/history/EcritureDifferee.h"
#include "transfer/history/Historique.h"
#include "tests/support/Sha256Texte.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>


// A fax received on the given day of March; the day also seeds the record's other bytes,
// so a record built again with another file name differs from it only in that name.
inline FaxRecu Fax(int jour, const std::string& fichier, std::uint16_t present = 1) {
    ChampsFiche champs;
    champs.emetteur = "Emetteur " + std::to_string(jour);
    char date[16];
    std::snprintf(date, sizeof date, "%02d/03/24", jour);
    champs.date = date;
    champs.fichier = fichier;
    champs.present = present;
    return FaireFiche(champs, static_cast<unsigned>(jour));
}

inline std::string Image(const std::string& nom) { return "image de " + nom; }
// 40,000 bytes times the fax's number (FAX00003.DAT: 120,000), several blocks of a copy.
inline std::string Grande(const std::string& nom) {
    const int numero = nom[7] - '0';
    return std::string(40000 * static_cast<std::size_t>(numero), static_cast<char>('a' + numero));
}

// A progress listener whose callbacks act at a chosen moment and that keeps what it heard.
class SuiviEssai : public SuiviTransfert {
public:
    std::function<void(std::size_t rang)> auDebut;
    std::function<bool(std::size_t rang, unsigned long long faits)> arreter;
    std::vector<std::string> debuts;                                      // "rang/nombre nom"
    std::vector<std::pair<unsigned long long, unsigned long long>> avances; // (faits, total)

    void DebutFax(std::size_t rang, std::size_t nombre, const std::string& nom) override {
        rang_ = rang;
        debuts.push_back(std::to_string(rang) + "/" + std::to_string(nombre) + " " + nom);
        if (auDebut)
            auDebut(rang);
    }
    void Progression(unsigned long long faits, unsigned long long total) override {
        avances.emplace_back(faits, total);
    }
    bool ArretDemande() override {
        return arreter && arreter(rang_, avances.empty() ? 0 : avances.back().first);
    }

private:
    std::size_t rang_ = 0;
};

// The floppy taken out of drive A: (its folder renamed: every call on A: fails) until put back.
class DisquetteRetiree {
public:
    // The folder behind drive A: (TRAMEL_DISQUETTE), or behind E: (TRAMEL_DISQUE_E).
    explicit DisquetteRetiree(const char* variable = "TRAMEL_DISQUETTE") : variable_(variable) {}
    void Retirer() {
        if (!retiree_ && MoveFileA(Dossier().c_str(), (Dossier() + ".absente").c_str()))
            retiree_ = true;
    }
    ~DisquetteRetiree() {
        if (retiree_)
            MoveFileA((Dossier() + ".absente").c_str(), Dossier().c_str());
    }

private:
    std::string Dossier() const {
        const char* unix = std::getenv(variable_);
        if (!unix)
            throw std::runtime_error(std::string(variable_) + " is not set: run the tests through scripts/wine-run");
        std::string chemin = std::string("Z:") + unix;
        std::replace(chemin.begin(), chemin.end(), '/', '\\');
        return chemin;
    }
    const char* variable_;
    bool retiree_ = false;
};

// A file held open by another program for as long as this lives.
class FichierTenu {
public:
    FichierTenu(const std::string& chemin, DWORD partage)
        : h_(CreateFileA(chemin.c_str(), GENERIC_READ, partage, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr)) {
        if (h_ == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot hold " + chemin);
    }
    ~FichierTenu() { CloseHandle(h_); }
    FichierTenu(const FichierTenu&) = delete;
    FichierTenu& operator=(const FichierTenu&) = delete;

private:
    HANDLE h_;
};

inline std::vector<std::string> Noms(const std::vector<LigneFax>& lignes) {
    std::vector<std::string> noms;
    for (const auto& ligne : lignes)
        noms.push_back(ligne.FichierAffiche());
    return noms;
}

class Transfert : public ::testing::Test {
protected:
    void SetUp() override {
        direction_ = SansDirection(fax_.Chemin(), 'A');
        ViderDossier(direction_.RepDisquette);
        recus_ = direction_.RepFax + SousRepRecus;
        ASSERT_TRUE(CreateDirectoryA(recus_.c_str(), nullptr));
        direction_.FichierHistorique = historique_;
        AttenteHistorique = 60000; // a transfer returns with its lines written, as on a sound disk
    }

    void TearDown() override {
        AlterationRelecture = nullptr;
        EcritureFiche = WriteFile;
        VidageJournal = FlushFileBuffers;
        EffacementSource = EffacerParPoignee;
        AvantEffacement = nullptr;
        AttenteHistorique = attenteAvant_;
        EchecsHistorique();
        ViderDossier("A:\\");
    }

    // The paths of each direction between the fax folder and the disk chosen.
    void Exporter() { direction_ = DirectionExport(direction_); }
    void Importer() { direction_ = DirectionImport(direction_); }

    // The one message that ends a transfer: empty when every selected fax went.
    std::string MessageBilan(const BilanTransfert& bilan) const {
        return TexteRapport(FaireRapport(bilan, SensDe(direction_)));
    }

    // Lists the source journal as the window does: rows of the listed records, newest first.
    void Charger() {
        lu_ = RemplirLignes(lignes_, direction_.JournalSource);
        TrierLignes(lignes_);
    }

    // Transfers as the window does; an error that ended it is thrown as its message.
    std::vector<FaxNonTransfere> Envoyer(const std::vector<std::size_t>& selection) {
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        return Conclure(Transferer(cible, lignes_, selection, suivi_, lu_, direction_));
    }

    std::vector<FaxNonTransfere> Conclure(const BilanTransfert& bilan) {
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());
        if (!bilan.erreur.empty())
            throw std::runtime_error(bilan.erreur);
        return bilan.restes;
    }

    static void PoserImages(const std::string& dossier, const std::vector<std::string>& noms) {
        for (const auto& nom : noms)
            EcrireOctets(dossier + nom, Image(nom));
    }

    DossierTemporaire fax_;
    std::string recus_;
    // FAX00001 to FAX00003 of the 1st to the 3rd on the floppy, its journal oldest first, an
    // empty journal in the fax folder: an import of three, listed newest first.
    void PreparerImportDeTrois(std::string (*image)(const std::string&)) {
        ViderDossier(direction_.RepDisquette);
        ViderDossier(recus_);
        EcrireOctets(direction_.RepFax + "Recu.jrn", "");
        EcrireOctets("A:\\Recu.jrn",
                     OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")}));
        for (const std::string nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"})
            EcrireOctets("A:\\" + nom, image(nom));
        Importer();
        Charger();
    }

    // Every fax of the list is listed by at least one journal with its whole file beside
    // it, and each journal ends on a whole record.
    void AucunFaxPerdu(const std::vector<std::pair<int, std::string>>& faxes) {
        const std::pair<std::string, std::string> cotes[] = {{"A:\\Recu.jrn", "A:\\"}, {direction_.RepFax + "Recu.jrn", recus_}};
        for (const auto& [journal, dossier] : cotes)
            EXPECT_EQ(LireOctets(journal).size() % FaxRecu::Longueur, 0u) << journal;
        for (const auto& [jour, nom] : faxes) {
            bool trouve = false;
            for (const auto& [journal, dossier] : cotes) {
                for (const FaxRecu& fiche : FichesDe(LireOctets(journal))) {
                    if (fiche.octets == Fax(jour, fiche.Fichier()).octets && Existe(dossier + fiche.Fichier()) &&
                        LireOctets(dossier + fiche.Fichier()) == Image(nom))
                        trouve = true;
                }
            }
            EXPECT_TRUE(trouve) << nom << " lost";
        }
    }

    // The history's lines by the fax's name before the transfer: each line's result and SHA-256.
    struct Trace {
        std::vector<std::string> resultats, sha;
    };
    std::map<std::string, Trace> Historique() const {
        std::map<std::string, Trace> traces;
        if (!Existe(historique_))
            return traces;
        const auto lignes = LignesCsv(LireOctets(historique_));
        for (std::size_t i = 1; i < lignes.size(); ++i) {
            const auto champs = ChampsCsv(lignes[i]);
            EXPECT_EQ(champs.size(), 17u) << lignes[i];
            if (champs.size() != 17u)
                continue;
            traces[champs[11]].resultats.push_back(champs[15]);
            traces[champs[11]].sha.push_back(champs[14]);
        }
        return traces;
    }

    Direction direction_; // as the window would make it
    std::vector<LigneFax> lignes_;
    JournalLu lu_; // what the rows were loaded from
    SuiviEssai suivi_;
    DossierTemporaire dossierHistorique_;
    const std::string historique_ = dossierHistorique_.Chemin() + "Historique.csv";
    const DWORD attenteAvant_ = AttenteHistorique;
};

// Replaces a file's content through a new file renamed over it, as a swapped floppy or
// another program rewriting its journal would: the path stays, the file is another one.
inline void RemplacerFichier(const std::string& chemin, const std::string& octets) {
    EcrireOctets(chemin + ".nouveau", octets);
    ASSERT_TRUE(MoveFileExA((chemin + ".nouveau").c_str(), chemin.c_str(), MOVEFILE_REPLACE_EXISTING));
}

// Writes into the file where it is, as a program that changes a record in place would.
inline void EcrireSur(const std::string& chemin, long long position, const std::string& octets) {
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER p;
    p.QuadPart = position;
    DWORD n = 0;
    EXPECT_TRUE(SetFilePointerEx(h, p, nullptr, FILE_BEGIN) &&
                WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &n, nullptr));
    CloseHandle(h);
}

inline const std::string Transfere = "transf\xC3\xA9r\xC3\xA9";
inline const std::string Reste = "rest\xC3\xA9";
