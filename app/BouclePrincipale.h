#pragma once
// The program's message loop, and the report that outlives the window.

#include "app/window/UE_Tramel.h"
#include "transfer/Bilan.h"
#include "transfer/Transfert.h"

#include <string>

// Runs the window's messages until it has gone; then shows the report of a transfer that
// its closing cut short, if one is left (the program ends after it).
void BouclePrincipale(T_EcrPrin& ecrPrin);

// The report of a transfer cut short by the window's closing: the whole report when
// anything went wrong beyond the stop itself (a fax that stayed for another reason, one
// copied but still listed at its origin, a file left behind, an error); empty otherwise.
RapportTransfert RapportInterrompu(const BilanTransfert& bilan);
