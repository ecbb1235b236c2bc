#include "app/system/Lancement.h"

#include "app/system/Boites.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

std::optional<std::string> TexteEchecLancement(std::uintptr_t resultat) {
    switch (resultat) {
    case 0:
        return "The operating system is out of memory or resources.";
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied access to the specified file.";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 11:
        return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
    case 26:
        return "A sharing violation occurred.";
    case 27:
        return "The filename association is incomplete or invalid.";
    case 28:
        return "The DDE transaction could not be completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not be completed because other DDE transactions were being processed.";
    case 31:
        return "There is no application associated with the given filename extension.";
    case 32:
        return "The specified dynamic-link library was not found.";
    }
    return std::nullopt;
}

void LancerTelvio(const std::string& repFax) {
    const std::string programme = repFax + "Telvio.exe";
    HINSTANCE h = ShellExecuteA(nullptr, nullptr, programme.c_str(), nullptr, repFax.c_str(), SW_SHOWNORMAL);
    if (auto texte = TexteEchecLancement(reinterpret_cast<std::uintptr_t>(h)))
        AfficherMessage(*texte);
}
