#include "app/BouclePrincipale.h"

#include "app/dialogs/MenuHistorique.h"
#include "app/dialogs/Rapport.h"
#include "app/system/Densite.h"

void BouclePrincipale(T_EcrPrin& ecrPrin) {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!ecrPrin.TraduireMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The quit message is taken: a box now runs its own loop to the end.
    if (!ecrPrin.RapportApresFermeture().phrase.empty())
        AfficherRapport(nullptr, DpiFenetre(nullptr), ecrPrin.RapportApresFermeture());
    // The history's lines still queued, and its failures since the last transfer's end.
    SignalerFinHistorique(ecrPrin.DirectionCourante().FichierHistorique);
}
