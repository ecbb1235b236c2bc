#include "faxlist/Conversion.h"

#include <cstddef>

namespace {

[[noreturn]] void Refuser(const std::string& texte) {
    throw EConvertError("'" + texte + "' n'est pas une valeur entière correcte");
}

int ValeurHexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t LireEntier(const std::string& texte) {
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ')
        ++i;
    if (i == texte.size())
        Refuser(texte);

    if (texte[i] == '$') {
        // Hexadecimal takes the 32 bits as they are: $FFFFFFFF is -1.
        ++i;
        if (i == texte.size())
            Refuser(texte);
        std::uint64_t valeur = 0;
        for (; i < texte.size(); ++i) {
            const int chiffre = ValeurHexa(texte[i]);
            if (chiffre < 0)
                Refuser(texte);
            valeur = valeur * 16 + static_cast<unsigned>(chiffre);
            if (valeur > 0xFFFFFFFFu)
                Refuser(texte);
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(valeur));
    }

    bool negatif = false;
    if (texte[i] == '+' || texte[i] == '-') {
        negatif = texte[i] == '-';
        ++i;
    }
    if (i == texte.size())
        Refuser(texte);
    const std::uint64_t limite = negatif ? 2147483648u : 2147483647u;
    std::uint64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9')
            Refuser(texte);
        valeur = valeur * 10 + static_cast<unsigned>(c - '0');
        if (valeur > limite)
            Refuser(texte);
    }
    return static_cast<std::int32_t>(negatif ? -static_cast<std::int64_t>(valeur) : static_cast<std::int64_t>(valeur));
}
