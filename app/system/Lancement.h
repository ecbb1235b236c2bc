#pragma once
// Starting the fax program: its program file in its folder, that folder as working folder.

#include <cstdint>
#include <optional>
#include <string>

// The text reported for a result of the shell's start call; nothing for a success or for
// the results that are not reported.
std::optional<std::string> TexteEchecLancement(std::uintptr_t resultat);

// Starts repFax + "Telvio.exe" from the fax program's folder and reports a failure to start in
// a message box.
void LancerTelvio(const std::string& repFax);
