// Following a listed journal: what another program does to it between two looks, and what
// the list is told.

#include "faxlist/Chargement.h"
#include "faxlist/SuiviJournal.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

FaxRecu Fiche(int n) {
    ChampsFiche champs;
    champs.emetteur = "Emetteur " + std::to_string(n);
    champs.fichier = "FAX0000" + std::to_string(n) + ".DAT";
    return FaireFiche(champs, static_cast<unsigned>(n));
}

// Appends bytes as the fax program does, sharing the journal.
void Ajouter(const std::string& chemin, const std::string& octets) {
    const HANDLE h = CreateFileA(chemin.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &n, nullptr));
    CloseHandle(h);
}

// Another file put in the journal's place in one step, as a rewrite does.
void Remplacer(const std::string& chemin, const std::string& octets) {
    EcrireOctets(chemin + ".nouveau", octets);
    ASSERT_TRUE(MoveFileExA((chemin + ".nouveau").c_str(), chemin.c_str(), MOVEFILE_REPLACE_EXISTING));
}

std::vector<std::string> Emetteurs(const std::vector<FaxRecu>& fiches) {
    std::vector<std::string> noms;
    for (const auto& f : fiches)
        noms.push_back(f.Emetteur());
    return noms;
}

class Suivi : public ::testing::Test {
protected:
    // The journal of records 1 and 2, loaded as the list loads it, then followed.
    void SetUp() override {
        EcrireOctets(journal, OctetsJournal({Fiche(1), Fiche(2)}));
        std::vector<LigneFax> lignes;
        suivi.Commencer(journal, static_cast<unsigned long long>(RemplirLignes(lignes, journal).octets));
    }
    DossierTemporaire dossier;
    const std::string journal = dossier.Chemin() + "Recu.jrn";
    SuiviJournal suivi;
    std::vector<FaxRecu> nouvelles;
};

TEST_F(Suivi, TellsWhatAnotherProgramDidToTheJournalSinceTheLastLook) {
    using C = SuiviJournal::Changement;
    struct Cas {
        const char* quoi;
        std::function<void(const std::string&)> faire;
        C changement;
        std::vector<std::string> ajoutes;
        std::string avant = {}; // the journal listed, records 1 and 2 unless given
    };
    const std::string deux = OctetsJournal({Fiche(1), Fiche(2)});
    HANDLE tenu = INVALID_HANDLE_VALUE; // the journal held without sharing while the watcher looks
    const Cas cas[] = {
        {"rien", [](const std::string&) {}, C::Aucun, {}},
        {"deux fiches ajoutées",
         [](const std::string& j) {
             Ajouter(j, OctetsJournal({Fiche(3), Fiche(4)}));
         },
         C::Ajouts,
         {"Emetteur 3", "Emetteur 4"}},
        {"une fiche et demie ajoutée",
         [](const std::string& j) { Ajouter(j, OctetsJournal({Fiche(3)}) + OctetsJournal({Fiche(4)}).substr(0, 100)); },
         C::Ajouts,
         {"Emetteur 3"}},
        {"une demi-fiche ajoutée", [](const std::string& j) { Ajouter(j, std::string(100, 'x')); }, C::Aucun, {}},
        {"raccourci", [](const std::string& j) { EcrireOctets(j, OctetsJournal({Fiche(1)})); }, C::Relire, {}},
        {"vidé", [](const std::string& j) { EcrireOctets(j, ""); }, C::Relire, {}},
        {"remplacé par un autre fichier plus long",
         [deux](const std::string& j) { Remplacer(j, deux + OctetsJournal({Fiche(3)})); },
         C::Relire,
         {}},
        {"dernière fiche réécrite sur place",
         [](const std::string& j) {
             EcrireOctets(j, OctetsJournal({Fiche(1), Fiche(5)}));
         },
         C::Relire,
         {}},
        // Its only record is its last one: kept from the start, it shows the rewrite under the growth.
        {"une seule fiche, réécrite sur place puis suivie d'une autre",
         [](const std::string& j) {
             EcrireOctets(j, OctetsJournal({Fiche(5), Fiche(3)}));
         },
         C::Relire,
         {},
         OctetsJournal({Fiche(1)})},
        {"effacé", [](const std::string& j) { DeleteFileA(j.c_str()); }, C::Relire, {}},
        {"tenu sans partage par un autre programme",
         [&tenu](const std::string& j) {
             tenu = CreateFileA(j.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
             ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
         },
         C::Aucun,
         {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::string avant = c.avant.empty() ? deux : c.avant;
        EcrireOctets(journal, avant);
        suivi.Commencer(journal, avant.size());
        c.faire(journal);
        EXPECT_EQ(suivi.Verifier(nouvelles), c.changement);
        EXPECT_EQ(Emetteurs(nouvelles), c.ajoutes);
        if (tenu != INVALID_HANDLE_VALUE) {
            CloseHandle(tenu);
            tenu = INVALID_HANDLE_VALUE;
        }
        DeleteFileA((journal + ".nouveau").c_str());
    }
}

TEST_F(Suivi, ReadsEachAddedRecordOnceAndATornOneWhenItIsWhole) {
    using C = SuiviJournal::Changement;
    const std::string trois = OctetsJournal({Fiche(3)});
    Ajouter(journal, trois.substr(0, 200));
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Aucun);
    Ajouter(journal, trois.substr(200));
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Ajouts);
    EXPECT_EQ(Emetteurs(nouvelles), std::vector<std::string>{"Emetteur 3"});
    EXPECT_EQ(nouvelles.front().octets, Fiche(3).octets);
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Aucun);
    EXPECT_TRUE(nouvelles.empty());
    Ajouter(journal, OctetsJournal({Fiche(4)}));
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Ajouts);
    EXPECT_EQ(Emetteurs(nouvelles), std::vector<std::string>{"Emetteur 4"});
}

TEST_F(Suivi, AfterAFailedLoadAnyChangeOrTheJournalAppearingIsListedAgain) {
    using C = SuiviJournal::Changement;
    EcrireOctets(journal, OctetsJournal({Fiche(1)}) + "torn");
    suivi.Commencer(journal, std::nullopt);
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Aucun);
    Ajouter(journal, std::string(FaxRecu::Longueur - 4, 'x'));
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Relire);

    const std::string absent = dossier.Chemin() + "Absent.jrn";
    suivi.Commencer(absent, std::nullopt);
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Aucun);
    EcrireOctets(absent, OctetsJournal({Fiche(1)}));
    EXPECT_EQ(suivi.Verifier(nouvelles), C::Relire);
}

TEST_F(Suivi, LooksAtNothingOnceStopped) {
    suivi.Arreter();
    Ajouter(journal, OctetsJournal({Fiche(3)}));
    EXPECT_EQ(suivi.Verifier(nouvelles), SuiviJournal::Changement::Aucun);
    EXPECT_FALSE(suivi.Actif());
}

} // namespace
