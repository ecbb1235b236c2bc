#include "transfer/names/TypeFichier.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Types Windows runs, hands to an interpreter, mounts or installs; what a fax program writes
// (DAT, TIF, PDF, images) is not among them. The list is ours and applies whatever the
// system's own check says (Wine's flags few of them): the attachment manager's high-risk types
// (Windows XP SP2 on, Microsoft's KB 883260), then the script, package and disk-image types
// mail filters and the Office and Edge block lists added since.
constexpr std::string_view Executables[] = {
    // the attachment manager's high-risk types
    "ADE", "ADP", "APP", "ASP", "BAS", "BAT", "CER", "CHM", "CMD", "COM", "CPL", "CRT", "CSH", "EXE", "FXP", "HLP",
    "HTA", "INF", "INS", "ISP", "ITS", "JS", "JSE", "KSH", "LNK", "MAD", "MAF", "MAG", "MAM", "MAQ", "MAR", "MAS",
    "MAT", "MAU", "MAV", "MAW", "MDA", "MDB", "MDE", "MDT", "MDW", "MDZ", "MSC", "MSI", "MSP", "MST", "OPS", "PCD",
    "PIF", "PRF", "PRG", "PST", "REG", "SCF", "SCR", "SCT", "SHB", "SHS", "TMP", "URL", "VB", "VBE", "VBS",
    "VSMACROS", "VSS", "VST", "VSW", "WS", "WSC", "WSF", "WSH",
    // libraries, drivers, command files, script components and shell scraps beyond that list
    "SYS", "DLL", "OCX", "DRV", "NT", "GRP", "WEBLOC", "GADGET", "DIAGCAB", "XLL",
    // PowerShell
    "PS1", "PS1XML", "PS2", "PS2XML", "PSC1", "PSC2", "PSM1", "PSD1", "PSSC", "PSRC", "CDXML", "MSH", "MSH1", "MSH2",
    "MSHXML",
    // scripts for interpreters a PC may have
    "PY", "PYW", "PYZ", "PYZW", "PYC", "PYO", "PL", "RB",
    // Java and ClickOnce programs, Office add-ins
    "JAR", "JNLP", "APPLICATION", "APPREF-MS", "XBAP", "VSTO",
    // packages and updates Windows installs
    "MSIX", "MSIXBUNDLE", "APPX", "APPXBUNDLE", "APPINSTALLER", "MSU", "CAB", "PPKG",
    // disk images Windows mounts with one click, and what runs from them
    "ISO", "IMG", "VHD", "VHDX",
    // shell files that point elsewhere or run a search, a setting or a session
    "SETTINGCONTENT-MS", "SEARCH-MS", "SEARCH-CONNECTOR-MS", "LIBRARY-MS", "WEBSITE", "RDP", "WSB",
    // web archives, opened with the local machine's rights by older browsers
    "MHT", "MHTML"};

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
