// A disk from outside may hold anything where the journal should be: a journal too large to
// list, a folder of that name, random bytes. Importer refuses it or lists it, with a message,
// never a crash, and leaves the disk as it was.

#include "app/window/UE_Tramel.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

class DisqueHostile : public AvecFenetre {
protected:
    void SetUp() override {
        ViderDisquette();
        fax.Remplir({FaireFiche({.emetteur = "Martin", .fichier = "FAX00001.DAT"}, 1)});
        OuvrirFenetre(fax.Chemin());
    }
    void TearDown() override {
        AvecFenetre::TearDown();
        RemoveDirectoryA((DossierDisquette() + "Recu.jrn").c_str());
        ViderDisquette();
    }
    std::string Journal() const { return DossierDisquette() + "Recu.jrn"; }

    // Importer, every box it opens answered with Enter; the texts of those boxes.
    std::vector<std::string> Importer(std::size_t boites) {
        GuetteurDialogues guetteur(std::vector<Reponse>(boites, Reponse::Entree));
        ChoisirImport();
        std::vector<std::string> textes;
        for (const auto& vu : guetteur.Resultats())
            textes.push_back(vu.texte);
        Pomper(&fenetre);
        return textes;
    }

    DossierFax fax;
};

long long TailleFichier(const std::string& chemin) {
    WIN32_FILE_ATTRIBUTE_DATA infos{};
    if (!GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &infos))
        return -1;
    return (static_cast<long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
}

TEST_F(DisqueHostile, AJournalTooLargeToListIsRefusedWithItsReasonAndLeftAsItWas) {
    // A terabyte that claims nearly four billion records (sparse: it takes no room here).
    constexpr long long Taille = 1LL << 40;
    {
        const HANDLE h = CreateFileA(Journal().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        LARGE_INTEGER fin{};
        fin.QuadPart = Taille;
        ASSERT_TRUE(SetFilePointerEx(h, fin, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(h));
        CloseHandle(h);
    }
    const auto textes = Importer(1);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0], "Fichier journal inaccessible\nLe journal A:\\Recu.jrn est trop grand pour que Tramel le "
                         "liste en mémoire : ce n'est sans doute pas un journal de fax ; vérifiez le disque.");
    EXPECT_EQ(LignesAffichees(), 0);
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer())) << "nothing to send from a journal not listed";
    EXPECT_EQ(TailleFichier(Journal()), Taille);
}

TEST_F(DisqueHostile, AFolderNamedLikeTheJournalIsRefusedWithItsMessage) {
    ASSERT_TRUE(CreateDirectoryA(Journal().c_str(), nullptr));
    const auto textes = Importer(1);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].rfind("Fichier journal inaccessible\n", 0), 0u) << textes[0];
    EXPECT_GT(textes[0].size(), std::string("Fichier journal inaccessible\n").size()) << "a cause is given";
    EXPECT_EQ(LignesAffichees(), 0);
    EXPECT_TRUE(GetFileAttributesA(Journal().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(DisqueHostile, AJournalOfRandomBytesIsListedOrRefusedAndLeftAsItWas) {
    for (unsigned graine : {1u, 2u, 3u}) {
        SCOPED_TRACE(graine);
        std::mt19937 hasard(graine);
        std::string octets(FaxRecu::Longueur * 40 + graine * 17, '\0');
        for (char& o : octets)
            o = static_cast<char>(hasard());
        EcrireOctets(Journal(), octets);
        // Random dates stop the sort (one box), the torn end is said (one more box).
        const auto textes = Importer(2);
        ASSERT_EQ(textes.size(), 2u);
        EXPECT_NE(textes[0].find("' n'est pas une valeur entière correcte"), std::string::npos) << textes[0];
        for (const char c : textes[0])
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\n') << "a record's control in a message";
        EXPECT_EQ(textes[1].rfind("Le journal A:\\Recu.jrn se termine par un enregistrement incomplet de " +
                                      std::to_string(graine * 17) + " octets",
                                  0),
                  0u)
            << textes[1];
        EXPECT_TRUE(IsWindow(fenetre.Handle()));
        EXPECT_LE(LignesAffichees(), 40);
        EXPECT_EQ(LireOctets(Journal()), octets);
        ChoisirExport(); // the window goes on working
        EXPECT_EQ(LignesAffichees(), 1);
    }
}

} // namespace
