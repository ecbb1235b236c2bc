#include "journal/TexteVisible.h"

namespace {

bool EstControle(unsigned char c) {
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252: Windows maps them to
    // the C1 controls of the same number.
    return c < 32 || c == 127 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

} // namespace

std::string TexteVisible(std::string texte) {
    for (char& c : texte) {
        if (EstControle(static_cast<unsigned char>(c)))
            c = CaractereRemplacement;
    }
    return texte;
}
