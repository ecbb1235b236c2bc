#include "app/BouclePrincipale.h"

#include "app/system/Densite.h"
#include "app/dialogs/Rapport.h"

#include <algorithm>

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
}

RapportTransfert RapportInterrompu(const BilanTransfert& bilan) {
    const bool autreRaison = std::any_of(bilan.restes.begin(), bilan.restes.end(),
                                         [](const FaxNonTransfere& reste) { return reste.raison != RaisonArret; });
    if (bilan.erreur.empty() && !autreRaison && bilan.nonConfirmes.empty() && bilan.fichiersRestants.empty())
        return {};
    return FaireRapport(bilan, SensCourant());
}
