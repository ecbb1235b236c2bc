// Another removable disk than A:: the disk list offers it, the chosen disk is remembered by
// its volume, and an export and an import go through it with A: empty, exactly as through A:.

#include "tests/app/Bureau.h"
#include "tests/support/Dialogues.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/EspaceDisque.h"

#include <dbt.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Windows path of the folder behind drive E: (a Wine drive of type floppy), with its backslash.
std::string DossierE() {
    const char* unix = std::getenv("TRAMEL_DISQUE_E");
    if (!unix)
        throw std::runtime_error("TRAMEL_DISQUE_E is not set: run the tests through scripts/wine-run");
    return CheminWindows(unix) + "\\";
}

// What the disk list must show for E:: its letter and its volume's label, as Windows reports them.
std::string TexteE() {
    char etiquette[MAX_PATH + 1] = "";
    DWORD serie = 0;
    EXPECT_TRUE(GetVolumeInformationA("E:\\", etiquette, sizeof etiquette, &serie, nullptr, nullptr, nullptr, 0));
    return etiquette[0] ? std::string("E: ") + etiquette : std::string("E:");
}

// Makes the remembered disk another volume than the one in E:, as when another stick is put in.
void RetenirUnAutreVolume() {
    HKEY cle;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tramel", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &cle),
              ERROR_SUCCESS);
    DWORD serie = 0, taille = sizeof serie;
    EXPECT_EQ(RegQueryValueExA(cle, "DisqueSerie", nullptr, nullptr, reinterpret_cast<BYTE*>(&serie), &taille),
              ERROR_SUCCESS);
    serie ^= 0x5A5A5A5A;
    RegSetValueExA(cle, "DisqueSerie", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&serie), sizeof serie);
    RegCloseKey(cle);
}

std::vector<std::string> TextesListe(HWND liste) {
    std::vector<std::string> textes;
    const auto n = SendMessageA(liste, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char texte[64] = "";
        SendMessageA(liste, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texte));
        textes.push_back(texte);
    }
    return textes;
}

FaxRecu Fax(int n, const std::string& emetteur) {
    return FaireFiche({.emetteur = emetteur,
                       .date = std::string("0") + std::to_string(n) + "/03/24",
                       .fichier = "FAX0000" + std::to_string(n) + ".DAT"},
                      static_cast<unsigned>(n));
}

class AutreDisque : public AvecFenetreBureau {
protected:
    void SetUp() override {
        ViderDisquette();
        ViderDossier(DossierE());
    }
    void TearDown() override {
        AvecFenetre::TearDown();
        EspaceDisque = GetDiskFreeSpaceExA;
        OublierReglages();
        ViderDossier(DossierE());
        ViderDisquette();
    }
    // Chooses the disk whose text starts with the letter, as the user does in the list.
    void Choisir(T_EcrPrin& f, char lettre) {
        const HWND liste = f.Disques().Liste();
        const auto textes = TextesListe(liste);
        for (std::size_t i = 0; i < textes.size(); ++i) {
            if (textes[i][0] == lettre) {
                SendMessageA(liste, CB_SETCURSEL, i, 0);
                SendMessageA(f.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(liste), CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(liste));
                return;
            }
        }
        ADD_FAILURE() << "no disk " << lettre << " in the list";
    }
    std::string Choisi(const T_EcrPrin& f) const { return WindowText(f.Disques().Liste()); }
    std::string E(const std::string& nom) const { return DossierE() + nom; }
    DossierFax fax;
};

TEST_F(AutreDisque, ExportCopiesToEAndImportMovesFromEWithANoDiskInA) {
    const auto un = Fax(1, "Un"), deux = Fax(2, "Deux");
    fax.Remplir({un, deux});
    const std::string journalFax = LireOctets(fax.Journal());
    SansDisquette sans;
    OuvrirFenetre(fax.Chemin());
    EXPECT_EQ(Choisi(fenetre), "A:") << "the first start chooses A:";
    const auto textes = TextesListe(fenetre.Disques().Liste());
    EXPECT_EQ(textes, (std::vector<std::string>{"A:", TexteE()}));

    Choisir(fenetre, 'E');
    ChoisirExport();
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Copier de C: vers E:");
    ASSERT_EQ(LignesAffichees(), 2);
    SelectionnerLigne(fenetre.Liste(), 0, true); // Deux
    {
        GuetteurDialogues guetteur({Reponse::Rien}, {}, 300);
        fenetre.BtnEnvoyerClick();
        ASSERT_TRUE(AttendreFinTransfert());
        EXPECT_TRUE(guetteur.Resultats().empty()) << "a transfer that went well says nothing";
    }
    // Copied: the fax program's side keeps everything.
    EXPECT_EQ(LireOctets(E("Recu.jrn")), OctetsJournal({deux}));
    EXPECT_EQ(LireOctets(E("FAX00002.DAT")), ContenuImage("FAX00002.DAT"));
    EXPECT_EQ(LireOctets(fax.Journal()), journalFax);
    EXPECT_TRUE(Existe(fax.Recus() + "FAX00002.DAT"));
    EXPECT_EQ(LignesAffichees(), 2);

    ChoisirImport();
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Déplacer de E: vers C:");
    ASSERT_EQ(LignesAffichees(), 1);
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 0, 0), "Deux");
    SelectionnerLigne(fenetre.Liste(), 0, true);
    {
        GuetteurDialogues guetteur({Reponse::Rien}, {}, 300);
        fenetre.BtnEnvoyerClick();
        ASSERT_TRUE(AttendreFinTransfert());
        EXPECT_TRUE(guetteur.Resultats().empty());
    }
    // Moved: gone from E:; the fax program holds it still, so it gets no second copy.
    EXPECT_EQ(LireOctets(E("Recu.jrn")), "");
    EXPECT_FALSE(Existe(E("FAX00002.DAT")));
    EXPECT_EQ(LireOctets(fax.Journal()), journalFax);
    EXPECT_FALSE(Existe(fax.Recus() + "FAX00003.DAT"));
    EXPECT_EQ(LignesAffichees(), 0);
}

// Export lists the fax program's journal, which another disk leaves as it is: the chosen faxes
// stay chosen, and the send button, the band's room and its warning sign follow the disk.
TEST_F(AutreDisque, ChoosingAnotherDiskOnExportKeepsTheChosenFaxesAndTheBandFollowsTheDisk) {
    fax.Remplir({Fax(1, "Un"), Fax(2, "Deux"), Fax(3, "Trois")});
    // E: has room for nothing.
    EspaceDisque = [](LPCSTR racine, PULARGE_INTEGER libres, PULARGE_INTEGER total, PULARGE_INTEGER tous) -> BOOL {
        if (racine[0] != 'E')
            return GetDiskFreeSpaceExA(racine, libres, total, tous);
        libres->QuadPart = 10;
        return TRUE;
    };
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    ASSERT_EQ(LignesAffichees(), 3);
    SelectionnerLigne(fenetre.Liste(), 0, true);
    SelectionnerLigne(fenetre.Liste(), 2, true);
    auto choisies = [this] {
        std::vector<int> lignes;
        for (int i = 0; i < 3; ++i)
            if (SendMessageA(fenetre.Liste(), LVM_GETITEMSTATE, i, LVIS_SELECTED))
                lignes.push_back(i);
        return lignes;
    };
    auto bande = [this] {
        Pomper(&fenetre);
        return WindowText(fenetre.PanneauSommaire().Ligne());
    };
    const bool signe = IsWindowVisible(fenetre.PanneauSommaire().Alerte()) != FALSE;
    for (char lettre : {'E', 'A'}) {
        SCOPED_TRACE(lettre);
        Choisir(fenetre, lettre);
        const std::string texte = bande();
        EXPECT_EQ(choisies(), (std::vector<int>{0, 2})) << "the chosen faxes stay chosen";
        EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), std::string("Copier de C: vers ") + lettre + ":");
        EXPECT_EQ(texte.rfind("2 fax sélectionnés, ", 0), 0u) << texte;
        const std::string disque = Support(std::string(1, lettre) + ":\\");
        EXPECT_NE(texte.find(" sur " + disque), std::string::npos) << texte;
        EXPECT_EQ(IsWindowVisible(fenetre.PanneauSommaire().Alerte()) != FALSE, lettre == 'E' || signe) << texte;
    }
    EspaceDisque = GetDiskFreeSpaceExA;
}

TEST_F(AutreDisque, TheChosenDiskIsChosenAgainAtTheNextStartAndAWhenAnotherVolumeIsThere) {
    fax.Remplir({Fax(1, "Un")});
    OuvrirFenetre(fax.Chemin());
    Choisir(fenetre, 'E');
    ChoisirExport();
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Copier de C: vers E:");
    SendMessageA(fenetre.Handle(), WM_CLOSE, 0, 0);
    Pomper();

    struct Cas {
        const char* quoi;
        bool autreVolume;
        std::string choisi, legende;
    };
    const Cas cas[] = {
        {"le même volume dans E:", false, TexteE(), "Copier de C: vers E:"},
        {"un autre volume dans E:", true, "A:", "Copier de C: vers A:"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        if (c.autreVolume)
            RetenirUnAutreVolume();
        T_EcrPrin suivante;
        suivante.Creer();
        suivante.Afficher(SW_SHOWNORMAL);
        Pomper();
        EXPECT_EQ(Choisi(suivante), c.choisi);
        suivante.BtnExportClick();
        EXPECT_TRUE(Attendre(
            [&] {
                Pomper(&suivante);
                return !suivante.LectureEnCours();
            },
            std::chrono::seconds(30)));
        EXPECT_EQ(WindowText(suivante.BtnEnvoyer()), c.legende);
        DestroyWindow(suivante.Handle());
        Pomper();
    }
}

TEST_F(AutreDisque, NothingIsWrittenToAnotherVolumePutUnderTheChosenLetter) {
    fax.Remplir({Fax(1, "Un")});
    OuvrirFenetre(fax.Chemin());
    Choisir(fenetre, 'E');
    ChoisirExport();
    SelectionnerLigne(fenetre.Liste(), 0, true);
    // The volume in E: is no longer the one chosen when the transfer starts.
    RetenirUnAutreVolume();
    GuetteurDialogues guetteur({Reponse::Entree});
    fenetre.BtnEnvoyerClick();
    EXPECT_TRUE(AttendreFinTransfert()) << "the refusal comes as the transfer's end";
    const auto vus = guetteur.Resultats();
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte.rfind("Le disque choisi n'est plus dans le lecteur E : aucun fax", 0), 0u) << vus[0].texte;
    EXPECT_FALSE(Existe(E("Recu.jrn")));
    EXPECT_FALSE(Existe(E("FAX00001.DAT")));
    EXPECT_FALSE(fenetre.TransfertEnCours());
    EXPECT_TRUE(AttendreEtat([&] { return Choisi(fenetre) == "A:"; })) << "the chosen disk is absent: A: again";
}

// On import the list is the disk's: when the chosen disk goes and A: is chosen again, the list,
// the send button and the next transfer are A:'s, never the paths of the disk that went.
TEST_F(AutreDisque, AnImportWhoseDiskGoesListsAndMovesFromAThen) {
    fax.Remplir({});
    const auto deux = Fax(2, "Deux"), trois = Fax(3, "Trois");
    EcrireOctets(E("Recu.jrn"), OctetsJournal({deux}));
    EcrireOctets(E("FAX00002.DAT"), "image de E");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({trois}));
    EcrireOctets("A:\\FAX00003.DAT", "image de A");
    OuvrirFenetre(fax.Chemin());
    Choisir(fenetre, 'E');
    ChoisirImport();
    ASSERT_EQ(LignesAffichees(), 1);
    ASSERT_EQ(TexteCellule(fenetre.Liste(), 0, 0), "Deux");
    SelectionnerLigne(fenetre.Liste(), 0, true);
    RetenirUnAutreVolume(); // the stick in E: is no longer the one chosen
    {
        GuetteurDialogues guetteur({Reponse::Entree});
        fenetre.BtnEnvoyerClick();
        EXPECT_TRUE(AttendreFinTransfert()) << "the refusal comes as the transfer's end";
        ASSERT_EQ(guetteur.Resultats().size(), 1u) << "the refusal";
    }
    ASSERT_TRUE(AttendreEtat([&] { return Choisi(fenetre) == "A:" && LignesAffichees() == 1 &&
                                          TexteCellule(fenetre.Liste(), 0, 0) == "Trois"; }))
        << Choisi(fenetre) << " " << LignesAffichees();
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Déplacer de A: vers C:");

    SelectionnerLigne(fenetre.Liste(), 0, true);
    {
        GuetteurDialogues guetteur({Reponse::Rien}, {}, 300);
        fenetre.BtnEnvoyerClick();
        ASSERT_TRUE(AttendreFinTransfert());
        EXPECT_TRUE(guetteur.Resultats().empty());
    }
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_EQ(LireOctets(fax.Recus() + "FAX00003.DAT"), "image de A");
    EXPECT_EQ(LireOctets(fax.Journal()), OctetsJournal({trois}));
    EXPECT_EQ(LireOctets(E("Recu.jrn")), OctetsJournal({deux})) << "nothing taken from E:";
    EXPECT_TRUE(Existe(E("FAX00002.DAT")));
}

TEST_F(AutreDisque, AStickListedCanBeEjectedAndIsFollowedAgainWhenItStays) {
    fax.Remplir({Fax(1, "Un")});
    EcrireOctets(E("Recu.jrn"), OctetsJournal({Fax(2, "Deux")}));
    EcrireOctets(E("FAX00002.DAT"), ContenuImage("FAX00002.DAT"));
    OuvrirFenetre(fax.Chemin());
    Choisir(fenetre, 'E');
    ChoisirImport();
    ASSERT_EQ(Emetteurs(), std::vector<std::string>{"Deux"});
    const PriseDossier& prise = fenetre.VeilleListe().Prise();
    ASSERT_EQ(prise.PoigneesTenues(), 2) << "the change notice on E:\\ and the handle its removal notices name";
    const HANDLE lecteur = prise.PoigneeLecteur();

    // Windows asks, as "Retirer le périphérique en toute sécurité" does, about the handle it holds.
    const auto avis = [&](WPARAM evenement, HANDLE poignee) {
        DEV_BROADCAST_HANDLE h{};
        h.dbch_size = sizeof h;
        h.dbch_devicetype = DBT_DEVTYP_HANDLE;
        h.dbch_handle = poignee;
        return SendMessageA(fenetre.Handle(), WM_DEVICECHANGE, evenement, reinterpret_cast<LPARAM>(&h));
    };
    // Another device's notice names a handle of its own: one this test holds, so never Tramel's.
    const HANDLE autre =
        CreateFileA(fax.Chemin().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(autre, INVALID_HANDLE_VALUE);
    EXPECT_EQ(avis(DBT_DEVICEQUERYREMOVE, autre), TRUE);
    CloseHandle(autre);
    EXPECT_EQ(prise.PoigneesTenues(), 2) << "a notice about another device lets go of nothing";
    EXPECT_EQ(avis(DBT_DEVICEQUERYREMOVE, lecteur), TRUE) << "the removal is granted";
    // Tramel's own count of what it closed: the value of a closed handle may be any other
    // thread's handle by now.
    EXPECT_EQ(prise.PoigneesTenues(), 0) << "the drive's handle and the change notice are closed";
    // Listed again while the removal goes on, the stick stays let go of.
    ChoisirImport();
    EXPECT_EQ(Emetteurs(), std::vector<std::string>{"Deux"});
    EXPECT_EQ(prise.PoigneesTenues(), 0);

    // The removal failed (another program held the stick): held and followed again.
    avis(DBT_DEVICEQUERYREMOVEFAILED, lecteur);
    EXPECT_EQ(prise.PoigneesTenues(), 2);
    ASSERT_TRUE(AjouterParAutreProgramme(E("Recu.jrn"), {Fax(3, "Trois")}));
    EXPECT_TRUE(AttendreEtat([&] { return LignesAffichees() == 2; })) << "the list follows E:\\Recu.jrn again";

    // Let go of once more, then the drive announced back.
    avis(DBT_DEVICEQUERYREMOVE, prise.PoigneeLecteur());
    EXPECT_EQ(prise.PoigneesTenues(), 0);
    DEV_BROADCAST_VOLUME volume{};
    volume.dbcv_size = sizeof volume;
    volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    volume.dbcv_unitmask = 1u << ('E' - 'A');
    SendMessageA(fenetre.Handle(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume));
    EXPECT_EQ(prise.PoigneesTenues(), 2);
    ASSERT_TRUE(AjouterParAutreProgramme(E("Recu.jrn"), {Fax(4, "Quatre")}));
    EXPECT_TRUE(AttendreEtat([&] { return LignesAffichees() == 3; }));
}

} // namespace
