#pragma once
// The report of a transfer that did not wholly go well: a dialog of our own that always fits
// its monitor's work area, whatever the number of faxes and the density. Its sentence on
// top, the faxes grouped by reason in a scrolling list, "Copier" and "OK". Resizable; Enter
// and Escape close it; "Copier" and Ctrl+C put its whole text on the clipboard.

#include "transfer/words/Bilan.h"

#include <windows.h>

// Modal, owned by the window; dpi is the window's density.
void AfficherRapport(HWND proprietaire, int dpi, const RapportTransfert& rapport);
