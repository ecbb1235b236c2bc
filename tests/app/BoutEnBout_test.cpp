// The program itself, started as its own process in the test prefix: an export and an
// import driven with mouse clicks, then the journals and files checked byte for byte.

#include "app/resource.h"
#include "tests/app/Ecran.h"
#include "tests/support/Programme.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// Every step of the program answers well within this.
bool Attendre(const std::function<bool()>& condition) {
    return ::Attendre(condition, std::chrono::seconds(15));
}

void Clic(HWND fenetre, int x, int y) {
    PostMessageA(fenetre, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(fenetre, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Clicks the first row of the list, below its header.
void CliquerPremiereLigne(HWND liste) {
    HWND entete = FindWindowExA(liste, nullptr, WC_HEADERA, nullptr);
    RECT r{};
    if (entete)
        GetClientRect(entete, &r);
    Clic(liste, 40, r.bottom + 6);
}

TEST(BoutEnBout, ExportThenImportThroughTheProgramWithClicks) {
    ViderDisquette();
    DossierFax fax;
    const auto ancien = FaireFiche({.emetteur = "Mairie", .date = "12/05/98", .fichier = "FAX00003.DAT"}, 3);
    const auto recent = FaireFiche({.emetteur = "Notaire", .date = "02/01/03", .fichier = "FAX00004.DAT"}, 4);
    fax.Remplir({ancien, recent});
    ReglerCheminFax(fax.Chemin());

    Programme tramel(CheminWindows(TRAMEL_EXE));
    ASSERT_TRUE(tramel.Demarre());
    HWND fenetre = nullptr;
    ASSERT_TRUE(Attendre([&] { return (fenetre = FindWindowA("T_EcrPrin", "Export et Import de fax pour TELVIO")); }));
    ASSERT_TRUE(Attendre([&] { return IsWindowVisible(fenetre) != FALSE; }));
    HWND panel = GetDlgItem(fenetre, IDC_PANEL1);
    HWND liste = GetDlgItem(fenetre, IDC_LISTE);
    HWND exporter = GetDlgItem(panel, IDC_BTNEXPORT);
    HWND importer = GetDlgItem(panel, IDC_BTNIMPORT);
    HWND envoyer = GetDlgItem(panel, IDC_BTNENVOYER);
    auto lignes = [&] { return SendMessageA(liste, LVM_GETITEMCOUNT, 0, 0); };

    // Export the newest fax (top row) to the floppy.
    Clic(exporter, 20, 12);
    ASSERT_TRUE(Attendre([&] { return lignes() == 2; }));
    CliquerPremiereLigne(liste);
    ASSERT_TRUE(Attendre([&] { return IsWindowEnabled(envoyer) != FALSE; }));
    Clic(envoyer, 20, 12);
    ASSERT_TRUE(Attendre([&] { return Existe("A:\\FAX00004.DAT"); }));
    ASSERT_TRUE(Attendre([&] { return Existe("A:\\Recu.jrn") && LireOctets("A:\\Recu.jrn").size() == 283; }));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({recent}));
    EXPECT_EQ(LireOctets("A:\\FAX00004.DAT"), ContenuImage("FAX00004.DAT"));

    // Import it back: the fax program holds that fax already, so it leaves the floppy and the
    // fax program gains no second copy. The band takes clicks again once the transfer has ended.
    ASSERT_TRUE(Attendre([&] { return IsWindowEnabled(importer) != FALSE; }));
    Clic(importer, 20, 12);
    ASSERT_TRUE(Attendre([&] { return lignes() == 1 && !IsWindowEnabled(importer); }));
    CliquerPremiereLigne(liste);
    ASSERT_TRUE(Attendre([&] { return IsWindowEnabled(envoyer) != FALSE; }));
    Clic(envoyer, 20, 12);
    ASSERT_TRUE(Attendre([&] { return lignes() == 0; }));
    PostMessageA(fenetre, WM_CLOSE, 0, 0);
    ASSERT_TRUE(tramel.Fini(15000));

    EXPECT_EQ(LireOctets(fax.Journal()), OctetsJournal({ancien, recent}));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_FALSE(Existe("A:\\FAX00004.DAT"));
    EXPECT_FALSE(Existe(fax.Recus() + "FAX00005.DAT"));
    EXPECT_EQ(LireOctets(fax.Recus() + "FAX00004.DAT"), ContenuImage("FAX00004.DAT"));
    ViderDisquette();
}

} // namespace
