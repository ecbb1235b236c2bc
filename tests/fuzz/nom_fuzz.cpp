// A name read from a disk: the name check, the type Windows would open it as, and the counting
// that makes a free name of it.
#include "tests/fuzz/Fuzz.h"
#include "transfer/names/NomSimple.h"
#include "transfer/names/TypeFichier.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    const std::string nom(reinterpret_cast<const char*>(octets), std::min<std::size_t>(taille, 64));
    const bool simple = EstNomSimple(nom);
    if (simple) {
        Verifier(nom.find_first_of("\\/:") == std::string::npos, "a simple name holds a path");
        for (const char c : nom)
            Verifier(static_cast<unsigned char>(c) >= 32, "a simple name holds a control character");
    }
    const std::string type = TypeFichier(nom);
    Verifier(type.size() < nom.size() + 1 && type.find('.') == std::string::npos, "a type with a dot");
    // The type does not depend on the case, nor on the dots and spaces Windows drops.
    std::string autre = nom + ". .";
    for (char& c : autre)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    Verifier(TypeExecutable(nom) == TypeExecutable(autre), "the type depends on case or trailing dots");

    // Counting ends, keeps the length and everything after the base.
    const std::size_t base = std::min(nom.find('.'), nom.size());
    std::string compte = nom;
    for (int pas = 0; pas < 300 && CompterNom(compte, base); ++pas) {
        Verifier(compte.size() == nom.size(), "counting changed the length");
        Verifier(compte.compare(base, std::string::npos, nom, base, std::string::npos) == 0,
                 "counting changed the extension");
    }
    return 0;
}
