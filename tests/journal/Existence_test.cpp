#include "journal/Existence.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(FichierExiste, FindsFilesOnlyAndTakesAFailedSearchAsNoFile) {
    DossierTemporaire dossier;
    const std::string d = dossier.Chemin();
    EcrireOctets(d + "Recu.jrn", "x");
    ASSERT_TRUE(CreateDirectoryA((d + "Recus").c_str(), nullptr));
    const std::pair<std::string, bool> cas[] = {
        {d + "Recu.jrn", true},    {d + "RECU.JRN", true},
        {d + "Recus", false},                                            // a folder is no file
        {d + "Absent.jrn", false}, {d + "Manque\\Recu.jrn", false},      // a folder that does not exist
        {d + "Recu.*", false},                                           // wildcards would match Recu.jrn
        {d + "Rec?.jrn", false},   {d + "Recu.jrn" + '\0' + "x", false}, // never searched as Recu.jrn
    };
    for (const auto& [chemin, existe] : cas)
        EXPECT_EQ(FichierExiste(chemin), existe) << chemin;
}
