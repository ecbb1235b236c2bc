#pragma once
// The program's message loop, and the report that outlives the window.

#include "app/window/UE_Tramel.h"

// Runs the window's messages until it has gone; then shows the report of a transfer that
// its closing cut short, if one is left (the program ends after it).
void BouclePrincipale(T_EcrPrin& ecrPrin);
