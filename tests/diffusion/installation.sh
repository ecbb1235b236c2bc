#!/usr/bin/env bash
# The installer as a user runs it, silently, under Wine: /S installs Tramel for the user alone
# (the program for this Windows, the guide, the uninstaller, a Start-menu shortcut, the entry of
# "Programmes et fonctionnalités" under HKCU); the installed program starts and exports the fax
# program's faxes through its window; the registered uninstaller, run silently as Windows runs
# it, removes all of that and nothing else: a file the user put in the program's folder, other
# shortcuts and Tramel's own data stay.
#
#   installation.sh <setup.exe> <64-bit Tramel.exe> <pilote_panne.exe> <work folder>
set -uo pipefail
source "$(dirname "$0")/commun.sh"

[ $# -eq 4 ] || { echo "usage: $0 <setup.exe> <Tramel.exe 64-bit> <pilote_panne.exe> <work folder>" >&2; exit 2; }
SETUP=$(realpath "$1")
TRAMEL64=$(realpath "$2")
PILOTE=$(realpath "$3")
TRAVAIL=$(realpath -m "$4")
FAX=$TRAVAIL/fax
DISQUETTE=$TRAVAIL/disquette
CLE='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tramel'

rm -rf "$TRAVAIL"
mkdir -p "$FAX" "$DISQUETTE"
trap finish EXIT
prepare_32bit || exit 1 # the 32-bit programs: the installer, its uninstaller
prepare_prefix "$TRAVAIL/prefix" "$DISQUETTE"

wine() { timeout 1100 "$WINE" "$@" </dev/null; }

# The user's folders, as Wine lays them out.
UTILISATEUR=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
PROFIL=$WINEPREFIX/drive_c/users/$UTILISATEUR
DOSSIER=$PROFIL/AppData/Local/Programs/Tramel
MENU="$PROFIL/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
DONNEES=$PROFIL/AppData/Roaming/Tramel

# What was there before: Tramel's data and another program's shortcut, which must outlive it.
mkdir -p "$DONNEES" "$MENU"
echo "date;sens;fax" >"$DONNEES/historique.csv"
echo "autre" >"$MENU/Autre programme.lnk"

DEBUT=$SECONDS
wine "$SETUP" /S >"$TRAVAIL/installation" 2>&1
echo "installer's status $? after $((SECONDS - DEBUT)) s"

check "Tramel.exe installed, the 64-bit program on a 64-bit Windows" cmp -s "$DOSSIER/Tramel.exe" "$TRAMEL64"
check "guide installed beside it" test -s "$DOSSIER/Guide-Tramel.html"
check "uninstaller installed" test -s "$DOSSIER/Desinstaller.exe"
check "Start-menu shortcut" test -s "$MENU/Tramel.lnk"
desinstallation=$(wine reg query "$CLE" /v UninstallString 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
check "uninstaller registered for the user" grep -q 'Desinstaller.exe' <<<"$desinstallation"
nom=$(wine reg query "$CLE" /v DisplayName 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
check "its name in the list of programs" test "$nom" = Tramel
absente() { ! wine reg query "$1" >/dev/null 2>&1; }
check "nothing registered for all users" absente 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tramel'
check "nothing registered for all users (32-bit view)" \
    absente 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Tramel'

# The installed program runs: a whole export through its window.
[ -f "$DOSSIER/Tramel.exe" ] && export_with "$DOSSIER/Tramel.exe" "$PILOTE"

# A file of the user's in the program's folder keeps the folder.
echo "mes notes" >"$DOSSIER/notes.txt"

# The uninstaller as Windows starts it from the entry: it copies itself aside and runs from
# there, so the test waits for the state it leaves, not for the first process.
if [ -n "$desinstallation" ]; then
    programme=$(tr -d '"' <<<"$desinstallation")
    DEBUT=$SECONDS
    wine "$programme" /S >"$TRAVAIL/desinstallation" 2>&1
    parti() { [ ! -e "$DOSSIER/Tramel.exe" ] && [ ! -e "$DOSSIER/Desinstaller.exe" ] && absente "$CLE"; }
    wait_until 1100 parti || ECHECS+=("the uninstaller did not finish")
    echo "uninstalled after $((SECONDS - DEBUT)) s"
fi

check "Tramel.exe removed" test ! -e "$DOSSIER/Tramel.exe"
check "guide removed" test ! -e "$DOSSIER/Guide-Tramel.html"
check "uninstaller removed" test ! -e "$DOSSIER/Desinstaller.exe"
check "shortcut removed" test ! -e "$MENU/Tramel.lnk"
check "entry of the list of programs removed" absente "$CLE"
check "the user's file in the program's folder kept" test -s "$DOSSIER/notes.txt"
check "another program's shortcut kept" test -s "$MENU/Autre programme.lnk"
check "Tramel's data kept" test -s "$DONNEES/historique.csv"

report "installed, started, exported, uninstalled: all checks hold"
