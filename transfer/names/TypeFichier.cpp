#include "transfer/names/TypeFichier.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Types Windows runs or hands to an interpreter; what a fax program writes (DAT, TIF, PDF,
// images) is not among them.
constexpr std::string_view Executables[] = {
    // programs, libraries, drivers, control-panel items, screen savers
    "EXE", "COM", "SCR", "PIF", "CPL", "DLL", "OCX", "SYS", "DRV", "MSC",
    // command and batch files
    "BAT", "CMD", "NT",
    // Windows Script Host and its script components
    "VBS", "VBE", "VB", "JS", "JSE", "WSF", "WSH", "WSC", "WS", "SCT",
    // PowerShell
    "PS1", "PS1XML", "PS2", "PS2XML", "PSC1", "PSC2", "PSM1", "PSD1", "MSH", "MSH1", "MSH2", "MSHXML",
    // shortcuts, internet shortcuts, shell command files and scraps
    "LNK", "URL", "SCF", "SHS", "SHB", "WEBLOC", "SETTINGCONTENT-MS", "APPREF-MS", "SEARCH-MS", "LIBRARY-MS",
    // HTML applications and help files that run code
    "HTA", "CHM", "HLP",
    // installers and patches, programs deployed by the shell
    "MSI", "MSP", "MST", "APPLICATION", "GADGET", "XBAP", "JAR", "DIAGCAB",
    // registry and setup information files
    "REG", "INF", "INS", "ISP",
    // Office programs that run what they open
    "ADE", "ADP", "MDE", "GRP"};

char Majuscule(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string TypeFichier(const std::string& nom) {
    std::size_t fin = nom.size();
    while (fin > 0 && (nom[fin - 1] == '.' || nom[fin - 1] == ' '))
        --fin;
    const std::size_t point = nom.find_last_of(".\\/:", fin == 0 ? 0 : fin - 1);
    if (point == std::string::npos || fin == 0 || nom[point] != '.')
        return {};
    std::string type = nom.substr(point + 1, fin - point - 1);
    std::transform(type.begin(), type.end(), type.begin(), Majuscule);
    return type;
}

bool TypeExecutable(const std::string& nom) {
    const std::string type = TypeFichier(nom);
    // "NOM.{CLSID}" is opened by the shell object the identifier names, not as a file.
    if (!type.empty() && type.front() == '{')
        return true;
    return std::find(std::begin(Executables), std::end(Executables), type) != std::end(Executables);
}
