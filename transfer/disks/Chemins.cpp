/*
 * Cuts path strings into folder, root and drive, and builds from them the French phrases that name
 * a disk or a fax's place. It works on the text alone and asks nothing of the file system. Support
 * goes through NomLecteur, Lecteur and Racine in turn, so a change to what Racine returns for a
 * share shows up in the sentences.
 */
#include "transfer/disks/Chemins.h"

const std::string NomJournal = "Recu.jrn";
const std::string SousRepRecus = "Recus\\";

std::string RacineDe(char lettre) {
    return std::string(1, lettre) + ":\\";
}

// The root that GetFileAttributes can ask about: "A:\" or "\\serveur\partage\".
std::string DossierDe(const std::string& chemin) {
    // The colon counts as a separator too, so "A:Recu.jrn" gives "A:".
    const std::size_t coupure = chemin.find_last_of("\\/:");
    return coupure == std::string::npos ? std::string(".") : chemin.substr(0, coupure + 1);
}

std::string Racine(const std::string& chemin) {
    if (chemin.size() >= 2 && chemin[1] == ':')
        return chemin.substr(0, 2) + "\\";
    if (chemin.rfind("\\\\", 0) == 0) {
        // The search starts at 2 to pass the two leading backslashes: in "\\serveur\partage\x",
        // partage is the backslash after "serveur" and fin the one after "partage". A share with
        // nothing behind it gets its final backslash added.
        const auto partage = chemin.find('\\', 2);
        const auto fin = partage == std::string::npos ? std::string::npos : chemin.find('\\', partage + 1);
        return fin == std::string::npos ? chemin + "\\" : chemin.substr(0, fin + 1);
    }
    return chemin;
}

std::string Lecteur(const std::string& chemin) {
    if (chemin.size() >= 2 && chemin[1] == ':')
        return chemin.substr(0, 2);
    std::string racine = Racine(chemin);
    // The size test keeps a lone "\" from becoming empty.
    if (racine.size() > 1 && racine.back() == '\\')
        racine.pop_back();
    return racine;
}

std::string NomLecteur(const std::string& chemin) {
    const std::string lecteur = Lecteur(chemin);
    return lecteur.size() == 2 && lecteur[1] == ':' ? lecteur.substr(0, 1) : lecteur;
}

bool EstDisquette(const std::string& chemin) {
    const std::string nom = NomLecteur(chemin);
    // Clearing bit 0x20 turns an ASCII small letter into its capital: 'a' (0x61) becomes 'A'
    // (0x41).
    return nom.size() == 1 && ((nom[0] & ~0x20) == 'A' || (nom[0] & ~0x20) == 'B');
}

std::string Majuscule(std::string texte) {
    if (!texte.empty() && texte[0] >= 'a' && texte[0] <= 'z')
        texte[0] = static_cast<char>(texte[0] - 'a' + 'A');
    return texte;
}

std::string Minuscule(std::string texte) {
    // The names of programs and files keep their capital; so does a word in capitals ("USB").
    for (const char* nom : {"Windows", "Telvio", "Tramel", "Win.ini"}) {
        const std::size_t n = std::char_traits<char>::length(nom);
        // The name must end the text or be followed by a space or comma, so a longer word that
        // merely begins with it is still lowered. A text shorter than the name fails compare, so
        // texte[n] is read only within bounds.
        if (texte.compare(0, n, nom) == 0 && (texte.size() == n || texte[n] == ' ' || texte[n] == ','))
            return texte;
    }
    if (texte.size() > 1 && texte[0] >= 'A' && texte[0] <= 'Z' && !(texte[1] >= 'A' && texte[1] <= 'Z'))
        texte[0] = static_cast<char>(texte[0] - 'A' + 'a');
    return texte;
}

std::string Support(const std::string& chemin) {
    const std::string nom = NomLecteur(chemin);
    if (nom.size() != 1)
        return "le partage " + nom;
    return (EstDisquette(chemin) ? "la disquette " : "le disque ") + std::string(1, static_cast<char>(nom[0] & ~0x20));
}

namespace {

bool CommencePar(const std::string& chemin, const std::string& debut) {
    // An empty folder would otherwise be a prefix of every path, and Lieu would place all faxes in
    // Telvio.
    if (debut.empty() || chemin.size() < debut.size())
        return false;
    for (std::size_t i = 0; i < debut.size(); ++i) {
        const char a = chemin[i] >= 'a' && chemin[i] <= 'z' ? static_cast<char>(chemin[i] - 32) : chemin[i];
        const char b = debut[i] >= 'a' && debut[i] <= 'z' ? static_cast<char>(debut[i] - 32) : debut[i];
        if (a != b)
            return false;
    }
    return true;
}

} // namespace

std::string Lieu(const std::string& chemin, const std::string& repFax) {
    // The match is on characters, so repFax needs its final backslash: without it "C:\Fax" would
    // also match "C:\Faxes\".
    return CommencePar(chemin, repFax) ? "dans Telvio" : "sur " + Support(chemin);
}
