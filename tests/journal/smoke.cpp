/*
 * Checks that bytes written to a temporary folder read back unchanged.
 */
#include <gtest/gtest.h>
#include "tests/support/Fichiers.h"
TEST(Smoke, TempFolder) { DossierTemporaire d; EcrireOctets(d.Chemin() + "x", "abc"); EXPECT_EQ(LireOctets(d.Chemin() + "x"), "abc"); }
