#include "transfer/words/Resume.h"

#include "transfer/disks/Chemins.h"

// The band's texts, from numbers alone: they build without the file system.

namespace {

// Groups of three digits with a space, as French writes them.
std::string Chiffres(unsigned long long n) {
    const std::string chiffres = std::to_string(n);
    std::string s;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            s += ' ';
        s += chiffres[i];
    }
    return s;
}

// Tenths of a unit, nearest, shown with a decimal comma below a hundred units.
std::string Unites(unsigned long long octets, unsigned long long unite, const char* nom) {
    const unsigned long long dixiemes = (octets * 10 + unite / 2) / unite;
    if (dixiemes >= 1000)
        return Chiffres((octets + unite / 2) / unite) + " " + nom;
    return std::to_string(dixiemes / 10) + "," + std::to_string(dixiemes % 10) + " " + nom;
}

// The one rule of the warning: fewer of the chosen faxes fit than are chosen.
bool Deborde(std::size_t nombre, std::optional<unsigned long long> libres, std::size_t tiennent) {
    return nombre > 0 && libres && tiennent < nombre;
}

} // namespace

std::string TexteTaille(unsigned long long octets) {
    constexpr unsigned long long Ko = 1024, Mo = Ko * 1024, Go = Mo * 1024;
    if (octets < Ko)
        return Chiffres(octets) + (octets < 2 ? " octet" : " octets");
    // 1 023,6 Ko would read "1 024 Ko": from there on it is counted in Mo.
    if (octets < Mo - Ko / 2)
        return Chiffres((octets + Ko / 2) / Ko) + " Ko";
    if (octets < Go - Mo / 2)
        return Unites(octets, Mo, "Mo");
    return Unites(octets, Go, "Go");
}

std::string TexteResume(std::size_t nombre, unsigned long long octets, std::optional<unsigned long long> libres,
                        const std::string& racine, std::size_t tiennent, const std::string& disque) {
    std::string texte;
    if (nombre == 0)
        texte = "Aucun fax sélectionné";
    else
        texte = Chiffres(nombre) + (nombre == 1 ? " fax sélectionné, " : " fax sélectionnés, ") + TexteTaille(octets);
    const std::string lieu = "sur " + Support(racine); // the room is the disk's, whatever folder
    if (Deborde(nombre, libres, tiennent)) {
        texte += " : trop pour " + std::string(*libres < 2 ? "" : "les ") + TexteTaille(*libres) +
                 (*libres < 2 ? " libre " : " libres ") + lieu;
        if (nombre > 1)
            texte += tiennent == 0   ? ", aucun n'y tiendra"
                     : tiennent == 1 ? ", seul le premier y tiendra"
                                     : ", seuls les " + Chiffres(tiennent) + " premiers y tiendront";
    } else if (libres) {
        texte += " ; " + TexteTaille(*libres) + (*libres < 2 ? " libre " : " libres ") + lieu;
    } else if (Lecteur(racine) == Lecteur(disque)) {
        texte += EstDisquette(racine) ? " ; pas de disquette dans le lecteur " + NomLecteur(racine)
                                                      : " ; pas de disque dans le lecteur " + NomLecteur(racine);
    } else {
        texte += " ; " + Support(racine) + " ne répond pas";
    }
    return texte;
}

LigneResume FaireLigneResume(const EtatResume& etat) {
    if (!etat.charge)
        return {"Choisissez Exporter (Ctrl+E) ou Importer (Ctrl+I).", false};
    std::string texte = etat.reprise.empty()
                            ? TexteResume(etat.nombre, etat.octets, etat.libres, etat.racine, etat.tiennent, etat.disque)
                            : etat.reprise;
    // Each part after a ";" goes on the sentence: no capital there.
    if (!etat.fait.empty())
        texte = etat.fait + " ; " + Minuscule(texte);
    if (!etat.protection.empty())
        texte = etat.protection + " ; " + Minuscule(texte);
    return {texte, Deborde(etat.nombre, etat.libres, etat.tiennent) || !etat.protection.empty()};
}
