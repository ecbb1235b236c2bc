#!/usr/bin/env bash
# The per-machine packages as an IT department deploys them, silently, under Wine:
#   1. the 32-bit package installs (msiexec /i /qn) under Program Files (x86), with its shortcut
#      and its entry in the machine's list of programs, and writes nothing for the user;
#   2. the 64-bit package of the same version replaces it (one Tramel per PC), and the
#      installed program starts and exports the fax program's faxes through its window;
#   3. a package of a higher version, made from the same files, replaces that in place: one
#      installation left, the newer one;
#   4. the older package is then refused, and the newer one stays;
#   5. uninstalling (msiexec /x /qn) leaves nothing of the packages: no file, no shortcut, no
#      entry, no registration of Windows Installer; the user's own data stay.
# Everything runs under 64-bit Wine, 32-bit package included: its tables need no 32-bit process
# (no code of its own runs at install), and the 32-bit program itself is tested by test_tramel32.
#
#   msi.sh <x64.msi> <x86.msi> <Tramel.exe 64-bit> <Tramel.exe 32-bit> <guide> <pilote_panne.exe> <work folder>
set -uo pipefail
source "$(dirname "$0")/commun.sh"

[ $# -eq 7 ] || {
    echo "usage: $0 <x64.msi> <x86.msi> <Tramel64.exe> <Tramel32.exe> <guide> <pilote_panne.exe> <work folder>" >&2
    exit 2
}
MSI64=$(realpath "$1")
MSI32=$(realpath "$2")
TRAMEL64=$(realpath "$3")
TRAMEL32=$(realpath "$4")
GUIDE=$(realpath "$5")
PILOTE=$(realpath "$6")
TRAVAIL=$(realpath -m "$7")
FAX=$TRAVAIL/fax
DISQUETTE=$TRAVAIL/disquette
ICI=$(cd "$(dirname "$0")" && pwd)
CONSTRUIRE=$ICI/../../installer/construire-msi.sh

rm -rf "$TRAVAIL"
mkdir -p "$FAX" "$DISQUETTE"
trap finish EXIT
# Wine would copy each shortcut into the Linux desktop's menus of the account running the test.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
prepare_prefix64 "$TRAVAIL/prefix" "$DISQUETTE"

wine() { timeout 600 "$WINE" "$@" </dev/null; }
propriete() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }

# Two packages of a higher version, from the same files: what an update of Tramel would ship.
VERSION=$(propriete "$MSI64" ProductVersion)
PLUS_HAUTE=${VERSION%.*}.$((${VERSION##*.} + 1))
MSI64_NEUF=$TRAVAIL/Tramel-$PLUS_HAUTE-x64.msi
bash "$CONSTRUIRE" "$PLUS_HAUTE" x64 "$TRAMEL64" "$GUIDE" "$MSI64_NEUF" || ECHECS+=("making the package $PLUS_HAUTE")

# The packages from C:, as a deployment tool copies them.
PAQUETS=$WINEPREFIX/drive_c/paquets
mkdir -p "$PAQUETS"
cp "$MSI32" "$PAQUETS/ancien-x86.msi"
cp "$MSI64" "$PAQUETS/ancien-x64.msi"
cp "$MSI64_NEUF" "$PAQUETS/neuf-x64.msi" 2>/dev/null
ETAPE=0
msiexec() { # <what> <msiexec's switches...>: its status
    ETAPE=$((ETAPE + 1))
    local quoi=$1 debut=$SECONDS statut
    shift
    wine msiexec "$@" /qn /l*v "C:\\paquets\\journal-$ETAPE.txt" >"$TRAVAIL/msiexec-$ETAPE" 2>&1
    statut=$?
    echo "$quoi: status $statut after $((SECONDS - debut)) s (log: $PAQUETS/journal-$ETAPE.txt)"
    return $statut
}

UTILISATEUR=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
PROFIL=$WINEPREFIX/drive_c/users/$UTILISATEUR
DOSSIER64="$WINEPREFIX/drive_c/Program Files/Tramel"
DOSSIER32="$WINEPREFIX/drive_c/Program Files (x86)/Tramel"
MENU_COMMUN="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
MENU_UTILISATEUR="$PROFIL/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
ARP='Software\Microsoft\Windows\CurrentVersion\Uninstall'
ARP32='Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'

# The packages' codes as Windows Installer writes them in the registry: each group of the GUID
# reversed, the last eight bytes each with its two digits swapped.
comprime() {
    local g=${1//[\{\}-]/} sortie="" i
    for i in 7 6 5 4 3 2 1 0 11 10 9 8 15 14 13 12; do sortie+=${g:i:1}; done
    for ((i = 16; i < 32; i += 2)); do sortie+=${g:i+1:1}${g:i:1}; done
    echo "$sortie"
}
CODES=()
for paquet in "$MSI32" "$MSI64" "$MSI64_NEUF"; do
    [ -f "$paquet" ] || continue
    code=$(propriete "$paquet" ProductCode)
    CODES+=("$code" "$(comprime "$code")")
done
AMONT=$(propriete "$MSI64" UpgradeCode)
CODES+=("$AMONT" "$(comprime "$AMONT")")
motifs() { printf '%s\n' -i -e tramel; printf -- '-e\n%s\n' "${CODES[@]//[\{\}]/}"; }

# The lines of a registry hive that name Tramel or one of its codes.
registre() { # <hive> <file to write>
    wine regedit /E "C:\\paquets\\ruche.reg" "$1" >/dev/null 2>&1
    local lignes
    mapfile -t lignes < <(motifs)
    iconv -f UTF-16LE -t UTF-8 "$PAQUETS/ruche.reg" | tr -d '\r' | grep "${lignes[@]}" | sort >"$2"
    rm -f "$PAQUETS/ruche.reg"
}
# Every file and folder of the user's profile, and every file of Windows Installer's cache (whose
# folder Windows Installer makes at its first use).
fichiers() {
    (cd "$WINEPREFIX/drive_c" && { find "users/$UTILISATEUR"; find windows/Installer -type f; } 2>/dev/null | sort)
}

# The entries "Tramel" of the machine's list of programs, in both views: "<key> <version>".
entrees() {
    local vue
    for vue in "$ARP" "$ARP32"; do
        wine reg query "HKLM\\$vue" /s 2>/dev/null | tr -d '\r' | awk '
            /^HKEY/ { cle = $0; nom = ""; version = "" }
            $1 == "DisplayName" { nom = $3 }
            $1 == "DisplayVersion" { version = $3 }
            /^$/ && nom == "Tramel" { print cle, version; nom = "" }
            END { if (nom == "Tramel") print cle, version }'
    done
}
une_entree() { # <version> <code>: only one entry, of that version, under that code
    local lignes
    lignes=$(entrees)
    [ "$(grep -c . <<<"$lignes")" -eq 1 ] && grep -q "\\\\$2 $1\$" <<<"$lignes"
}
raccourci() { # the one Tramel.lnk of a Start menu, for the program of the folder given ($1)
    local trouves=() f
    for f in "$MENU_COMMUN/Tramel.lnk" "$MENU_UTILISATEUR/Tramel.lnk"; do [ -f "$f" ] && trouves+=("$f"); done
    [ ${#trouves[@]} -eq 1 ] && grep -aq "$1\\\\Tramel.exe" "${trouves[0]}"
}

# The packages themselves: per machine, French, the shortcut in the Start menu of all users
# (Windows puts ProgramMenuFolder there when ALLUSERS is 1; Wine's msi, which does not yet, puts
# it in the user's, and the shortcut is the one file the checks below let it write there), the
# refusal of a downgrade in French, in the tables' code page.
for paquet in "$MSI32" "$MSI64"; do
    nom=$(basename "$paquet")
    check "$nom: per machine (ALLUSERS=1)" test "$(propriete "$paquet" ALLUSERS)" = 1
    check "$nom: French" test "$(propriete "$paquet" ProductLanguage)" = 1036
    check "$nom: French in the summary" grep -q "Template: .*;1036$" < <(msiinfo suminfo "$paquet")
    # To the program itself: an advertised shortcut (to the feature) starts through Windows
    # Installer's checks, and Wine makes both kinds alike.
    check "$nom: shortcut to the program in the Start menu" \
        grep -qF $'Raccourci\tProgramMenuFolder\tTramel\tProgramme\t[#Tramel.exe]\t' < <(msiinfo export "$paquet" Shortcut)
    check "$nom: tables in Windows-1252" grep -q $'^1252\t_ForceCodepage' < <(msiinfo export "$paquet" _ForceCodepage)
    check "$nom: a downgrade refused in French" grep -q $'^NOT WIX_DOWNGRADE_DETECTED\tUne version plus récente de Tramel est déjà installée sur ce PC' \
        < <(msiinfo export "$paquet" LaunchCondition)
done
check "both packages share one UpgradeCode" test "$(propriete "$MSI32" UpgradeCode)" = "$AMONT"

registre HKEY_LOCAL_MACHINE "$TRAVAIL/hklm-avant"
registre HKEY_CURRENT_USER "$TRAVAIL/hkcu-avant"
fichiers >"$TRAVAIL/fichiers-avant"

# 1. The 32-bit package.
CODE32=$(propriete "$MSI32" ProductCode)
check "the 32-bit package installed" msiexec "32-bit package $VERSION" /i 'C:\paquets\ancien-x86.msi'
check "32-bit Tramel.exe under Program Files (x86)" cmp -s "$DOSSIER32/Tramel.exe" "$TRAMEL32"
check "guide beside it" cmp -s "$DOSSIER32/Guide-Tramel.html" "$GUIDE"
check "its shortcut, to the installed program" raccourci 'Program Files (x86)\\Tramel'
check "its entry in the list of programs" une_entree "$VERSION" "$CODE32"
registre HKEY_CURRENT_USER "$TRAVAIL/hkcu-apres"
check "nothing written in HKEY_CURRENT_USER" diff "$TRAVAIL/hkcu-avant" "$TRAVAIL/hkcu-apres"
fichiers | grep -vxF "users/$UTILISATEUR/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tramel.lnk" |
    grep -v '^windows/Installer' >"$TRAVAIL/fichiers-apres"
check "no file written in the user's profile" \
    diff <(grep -v '^windows/Installer' "$TRAVAIL/fichiers-avant") "$TRAVAIL/fichiers-apres"

# 2. The 64-bit package of the same version takes its place.
CODE64=$(propriete "$MSI64" ProductCode)
check "the 64-bit package installed" msiexec "64-bit package $VERSION" /i 'C:\paquets\ancien-x64.msi'
check "64-bit Tramel.exe under Program Files" cmp -s "$DOSSIER64/Tramel.exe" "$TRAMEL64"
check "guide beside it" cmp -s "$DOSSIER64/Guide-Tramel.html" "$GUIDE"
check "the 32-bit installation removed" test ! -e "$DOSSIER32"
check "one shortcut, to the 64-bit program" raccourci 'Program Files\\Tramel'
check "one entry in the list of programs, the 64-bit one" une_entree "$VERSION" "$CODE64"

# The installed program runs: a whole export through its window.
[ -f "$DOSSIER64/Tramel.exe" ] && export_with "$DOSSIER64/Tramel.exe" "$PILOTE"

# 3. The higher version replaces it in place.
CODE64_NEUF=$(propriete "$MSI64_NEUF" ProductCode)
check "the package $PLUS_HAUTE installed over $VERSION" msiexec "64-bit package $PLUS_HAUTE" /i 'C:\paquets\neuf-x64.msi'
check "one entry left, the newer one" une_entree "$PLUS_HAUTE" "$CODE64_NEUF"
check "Tramel.exe still in place" cmp -s "$DOSSIER64/Tramel.exe" "$TRAMEL64"
check "one shortcut still" raccourci 'Program Files\\Tramel'

# 4. The older one is refused: a newer one is there.
if msiexec "64-bit package $VERSION over $PLUS_HAUTE" /i 'C:\paquets\ancien-x64.msi'; then
    ECHECS+=("the older package installed over the newer one")
fi
check "the refusal came from the newer version found" \
    grep -q "WIX_DOWNGRADE_DETECTED = $CODE64_NEUF" "$PAQUETS/journal-$ETAPE.txt"
check "the newer one left alone" une_entree "$PLUS_HAUTE" "$CODE64_NEUF"
check "its program left alone" cmp -s "$DOSSIER64/Tramel.exe" "$TRAMEL64"

# 5. Uninstalled as the list of programs does it, by the product code.
check "uninstalled" msiexec "uninstalling" /x "$CODE64_NEUF"
check "Program Files\\Tramel removed" test ! -e "$DOSSIER64"
check "Program Files (x86)\\Tramel removed" test ! -e "$DOSSIER32"
check "shortcut removed" test ! -e "$MENU_COMMUN/Tramel.lnk" -a ! -e "$MENU_UTILISATEUR/Tramel.lnk"
check "no entry left in the list of programs" test -z "$(entrees)"
registre HKEY_LOCAL_MACHINE "$TRAVAIL/hklm-fin"
check "nothing of Tramel or its codes left in HKEY_LOCAL_MACHINE" diff "$TRAVAIL/hklm-avant" "$TRAVAIL/hklm-fin"
check "Windows Installer's cache as it was" diff <(grep '^windows/Installer' "$TRAVAIL/fichiers-avant") \
    <(fichiers | grep '^windows/Installer')
check "the history Tramel wrote for the user kept" test -s "$PROFIL/AppData/Roaming/Tramel/Historique.csv"

report "installed per machine, replaced, started, upgraded, downgrade refused, uninstalled: all checks hold"
