#include "app/system/Registre.h"

namespace {

// Reads a value of the given type; nothing when the key, the value or its type is missing.
std::optional<std::string> Lire(const char* nom, DWORD typeVoulu) {
    HKEY cle;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, CleTramel, 0, KEY_QUERY_VALUE, &cle) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, taille = 0;
    std::optional<std::string> valeur;
    if (RegQueryValueExA(cle, nom, nullptr, &type, nullptr, &taille) == ERROR_SUCCESS && type == typeVoulu) {
        std::string octets(taille, '\0');
        if (RegQueryValueExA(cle, nom, nullptr, &type, reinterpret_cast<BYTE*>(octets.data()), &taille) ==
            ERROR_SUCCESS) {
            octets.resize(taille);
            valeur = std::move(octets);
        }
    }
    RegCloseKey(cle);
    return valeur;
}

void Ecrire(const char* nom, DWORD type, const void* octets, DWORD taille) {
    HKEY cle;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, CleTramel, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &cle, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(cle, nom, 0, type, static_cast<const BYTE*>(octets), taille);
    RegCloseKey(cle);
}

} // namespace

std::optional<DWORD> LireNombre(const char* nom) {
    const auto octets = Lire(nom, REG_DWORD);
    if (!octets || octets->size() != sizeof(DWORD))
        return std::nullopt;
    DWORD valeur;
    std::copy(octets->begin(), octets->end(), reinterpret_cast<char*>(&valeur));
    return valeur;
}

std::optional<std::string> LireTexte(const char* nom) {
    auto texte = Lire(nom, REG_SZ);
    if (texte) {
        while (!texte->empty() && texte->back() == '\0')
            texte->pop_back();
    }
    return texte;
}

std::optional<std::string> LireOctetsRegistre(const char* nom) {
    return Lire(nom, REG_BINARY);
}

void EcrireNombre(const char* nom, DWORD valeur) {
    Ecrire(nom, REG_DWORD, &valeur, sizeof valeur);
}

void EcrireTexte(const char* nom, const std::string& valeur) {
    Ecrire(nom, REG_SZ, valeur.c_str(), static_cast<DWORD>(valeur.size() + 1));
}

void EcrireOctetsRegistre(const char* nom, const std::string& octets) {
    Ecrire(nom, REG_BINARY, octets.data(), static_cast<DWORD>(octets.size()));
}

void EffacerValeur(const char* nom) {
    HKEY cle;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, CleTramel, 0, KEY_SET_VALUE, &cle) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(cle, nom);
    RegCloseKey(cle);
}
