#pragma once
// The application's title, which the message boxes carry.

#include <string>

// The program file's name without its folder and from its first dot on, first character
// unchanged and the others in lower case: "C:\X\TRAMEL.EXE" gives "Tramel".
std::string TitreApplication(const std::string& cheminProgramme);

// The title of this program, from its own module file.
const std::string& TitreApplication();
