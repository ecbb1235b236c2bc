// Our items in the window's system menu, "À propos de Tramel" and the history, set apart from
// Windows' own by one separator, whichever is added first and however often.

#include "app/controls/SystemMenu.h"
#include "app/dialogs/APropos.h"
#include "app/dialogs/MenuHistorique.h"
#include "tests/app/Ecran.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The menu as a line: '-' a separator, 'A' the about item, 'H' the history's, 'w' one of Windows'.
std::string Allure(HMENU menu) {
    std::string allure;
    const int nombre = GetMenuItemCount(menu);
    for (int i = 0; i < nombre; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            return allure + '?';
        allure += (info.fType & MFT_SEPARATOR) ? '-'
                  : info.wID == IdAPropos      ? 'A'
                  : info.wID == IdmHistorique  ? 'H'
                                               : 'w';
    }
    return allure;
}

TEST(MenuSysteme, OneSeparatorSetsOurItemsApartWhateverTheOrderOfTheirAdding) {
    struct Cas {
        const char* avant; // the menu as Windows gave it
        const char* ajouts;
        const char* apres;
    };
    for (const Cas& cas : {Cas{"ww-w", "AH", "ww-w-AH"}, Cas{"ww-w", "HA", "ww-w-HA"}, Cas{"ww-w", "AAH", "ww-w-AH"},
                           Cas{"ww-w", "HAHA", "ww-w-HA"}, Cas{"ww-", "AH", "ww-AH"}, Cas{"", "HA", "HA"}}) {
        SCOPED_TRACE(std::string(cas.avant) + " + " + cas.ajouts);
        HMENU menu = CreatePopupMenu();
        ASSERT_NE(menu, nullptr);
        UINT commande = SC_RESTORE;
        for (const char* c = cas.avant; *c; ++c)
            *c == '-' ? AppendMenuA(menu, MF_SEPARATOR, 0, nullptr)
                      : AppendMenuA(menu, MF_STRING, commande += 0x10, "Windows");
        for (const char* c = cas.ajouts; *c; ++c)
            AppendToSystemMenu(menu, *c == 'A' ? IdAPropos : IdmHistorique, *c == 'A' ? "À propos" : "Historique");
        EXPECT_EQ(Allure(menu), cas.apres);
        DestroyMenu(menu);
    }
}

class MenuSystemeFenetre : public AvecFenetre {
protected:
    void SetUp() override {
        fax.Remplir({});
        OuvrirFenetre(fax.Chemin());
    }
    DossierFax fax;
};

TEST_F(MenuSystemeFenetre, TheWindowsMenuEndsWithOneSeparatorAndOurTwoItems) {
    const std::string allure = Allure(GetSystemMenu(fenetre.Handle(), FALSE));
    ASSERT_GE(allure.size(), 4u) << allure;
    EXPECT_EQ(allure.substr(allure.size() - 4), "w-AH") << allure;
    EXPECT_EQ(allure.find("--"), std::string::npos) << "two separators side by side: " << allure;
    EXPECT_NE(allure.front(), '-') << allure;
}

} // namespace
