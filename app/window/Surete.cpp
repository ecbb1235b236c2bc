// What the window tells about the journals themselves when it lists them: a journal put back
// after a power cut cut its replacement short, and a journal read only as far as it is whole;
// and the list read again when the journal it stands for changed under a transfer.

#include "app/system/Boites.h"
#include "app/window/UE_Tramel.h"
#include "journal/Journal.h"
#include "transfer/Chemins.h"

#include <string>

void T_EcrPrin::RetablirJournaux() {
    for (const std::string* journal : {&JournalSource, &JournalCible}) {
        if (const auto temporaire = RetablirJournal(*journal))
            AfficherMessage("Le journal " + *journal +
                            " manquait : son remplacement avait été interrompu (coupure de courant ou arrêt "
                            "brutal).\nTramel a remis à sa place la copie complète qu'il en avait faite (" +
                            *temporaire + ").");
    }
}

void T_EcrPrin::SignalerFinIncomplete() {
    if (journalListe_.octetsIncomplets == 0)
        return;
    AfficherMessage("Le journal " + JournalSource + " se termine par un enregistrement incomplet de " +
                    std::to_string(journalListe_.octetsIncomplets) +
                    (journalListe_.octetsIncomplets == 1 ? " octet" : " octets") +
                    ", qui a été laissé de côté.\nChaque fax que le journal liste en entier est affiché.");
}

void T_EcrPrin::RelireApresTransfert() {
    try {
        ChargeListe();
    } catch (...) {
        AfficherMessage("Fichier journal inaccessible");
        return;
    }
    SignalerFinIncomplete();
}
