// The drives are looked at when the user acts, or when Windows announces a disk, never by a
// timer: a floppy drive spins at each look. The look runs off the window's thread, and the
// window acts on what it found once it has ended.

#include "app/UE_Tramel.h"

void T_EcrPrin::RegarderDisques(Occasion occasion) {
    // During a transfer the band stays as it is; the next act looks again.
    if (SonderDisques(occasion) && !bandeBloquee_ && handle_)
        sonde_.Demander(handle_);
}

void T_EcrPrin::DisquesSondes() {
    std::vector<Disque> disques;
    std::string lecteurs;
    if (!sonde_.Resultat(disques, lecteurs) || bandeBloquee_)
        return;
    const char avant = disques_.Choisi();
    if (disques_.Appliquer(std::move(disques), lecteurs))
        DisquesChanges(avant);
    else
        veille_.RegarderUneFois(); // another floppy may carry the same volume's name and number
}
