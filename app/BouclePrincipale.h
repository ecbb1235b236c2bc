#pragma once
// The program's message loop, and the report and history failures that outlive the window.

#include "app/window/UE_Tramel.h"

// Runs the window's messages until it has gone; then shows the report of a transfer that
// its closing cut short, if one is left, and what of the history could not be written (the
// program ends after them).
void BouclePrincipale(T_EcrPrin& ecrPrin);
