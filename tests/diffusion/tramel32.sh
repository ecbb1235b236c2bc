#!/usr/bin/env bash
# The 32-bit Tramel.exe under 32-bit Wine: it starts, lists the fax program's journal, exports
# the listed faxes to the floppy through its window and closes; then every fax is still listed by
# a journal beside its whole file, and the floppy's journal holds what the list showed.
#
#   tramel32.sh <32-bit Tramel.exe> <pilote_panne.exe> <work folder>
set -uo pipefail
source "$(dirname "$0")/commun.sh"

[ $# -eq 3 ] || { echo "usage: $0 <Tramel.exe 32-bit> <pilote_panne.exe> <work folder>" >&2; exit 2; }
TRAMEL=$(realpath "$1")
PILOTE=$(realpath "$2")
TRAVAIL=$(realpath -m "$3")
FAX=$TRAVAIL/fax
DISQUETTE=$TRAVAIL/disquette

if ! file -b "$TRAMEL" | grep -q 'PE32 executable.*Intel 80386'; then
    echo "$TRAMEL is not a 32-bit Windows program: $(file -b "$TRAMEL")" >&2
    exit 1
fi

rm -rf "$TRAVAIL"
mkdir -p "$FAX" "$DISQUETTE"
GUET=""
arreter_guet() {
    [ -n "$GUET" ] && kill "$GUET" 2>/dev/null && wait "$GUET" 2>/dev/null
    GUET=""
}
trap 'arreter_guet; finish' EXIT
prepare_32bit || exit 1
prepare_prefix "$TRAVAIL/prefix" "$DISQUETTE"

wine() { timeout 1100 "$WINE" "$@" </dev/null; }

# Under qemu-user, 32-bit Wine itself now and then fails, whatever the program does
# (docs/compatibilite.md), where the program's own heap is Windows', never the C library's:
# - the emulator ends it ("qemu: uncaught target signal 11");
# - the C library of 32-bit Wine's own Linux side finds its heap broken and ends it
#   ("free(): invalid pointer", seen as a thread started), or leaves it hung in Wine's debugger
#   ("free(): double free detected", then "wine: Assertion failed");
# - two of its threads mix up: the watch sees it (watch_mixed_threads, which then ends it), or
#   its link to the Wine server breaks ("wine client error: ... Bad file descriptor").
# There, a run the emulator spoilt is made again from the starting set, up to five runs in all,
# and a test whose every run the emulator spoilt is reported as skipped (status 77), never as
# passed.
ESSAIS_SOUS_QEMU=5
fin_par_emulateur() {
    [ "$(path_32bit)" = qemu ] || return 1
    [ -s "$TRAVAIL/fils_confondus" ] && return 0
    grep -qE '^(qemu: uncaught target signal|[a-z_]+\(\): |double free or corruption|corrupted size vs|wine client error)' "$TRAVAIL/deroulement" &&
        grep -qE '^(ended (during |before its window)|hung: )' "$TRAVAIL/deroulement"
}

essai=1
while :; do
    rm -rf "$FAX" "$DISQUETTE" "$TRAVAIL/fils_confondus"
    mkdir -p "$FAX" "$DISQUETTE"
    wine "$PILOTE" poser "$FAX" "$DISQUETTE" >"$TRAVAIL/pose" 2>&1 || { echo "cannot lay the faxes: $(cat "$TRAVAIL/pose")" >&2; exit 2; }
    avant_fax=$(records "$FAX/Recu.jrn")
    avant_disquette=$(records "$DISQUETTE/Recu.jrn")

    DEBUT=$SECONDS
    if [ "$(path_32bit)" = qemu ]; then
        watch_mixed_threads 'qemu-i386 .*Tramel\.exe' "$TRAVAIL/fils_confondus" &
        GUET=$!
    fi
    wine "$PILOTE" transferer export "$TRAMEL" >"$TRAVAIL/deroulement" 2>&1
    sortie=$?
    arreter_guet
    echo "32-bit export through the window in $((SECONDS - DEBUT)) s:"
    sed 's/^/    /' "$TRAVAIL/deroulement"
    [ -s "$TRAVAIL/fils_confondus" ] && sed 's/^/    /' "$TRAVAIL/fils_confondus"
    if [ $essai -lt $ESSAIS_SOUS_QEMU ] && fin_par_emulateur; then
        echo "the emulator spoilt the run: made again"
        essai=$((essai + 1))
        continue
    fi
    break
done
if fin_par_emulateur; then
    # Runs the emulator spoilt say nothing of the program: skipped, not passed.
    echo "SKIPPED: qemu-user spoilt each of $essai runs of the 32-bit program; run this test where the kernel runs 32-bit programs" >&2
    exit 77
fi
[ $sortie -eq 0 ] || { echo "the 32-bit program did not go through the export (driver's status $sortie)" >&2; exit 1; }

wine "$PILOTE" constater "$FAX" "$DISQUETTE" >"$TRAVAIL/constat" 2>&1 || { echo "after the export:" >&2; cat "$TRAVAIL/constat" >&2; exit 1; }

apres_fax=$(records "$FAX/Recu.jrn")
apres_disquette=$(records "$DISQUETTE/Recu.jrn")
# The emulator's own messages may land in front of the driver's line on the same line
# ("wine client error:138: 3 rows"): the count is what ends it.
lignes=$(tr -d '\r' <"$TRAVAIL/deroulement" | sed -n 's/^\(.*: \)\{0,1\}\([0-9][0-9]*\) rows$/\2/p' | head -n 1)
echo "listed $lignes rows; fax program's journal: $avant_fax -> $apres_fax records; floppy's: $avant_disquette -> $apres_disquette"
# An export copies: the list showed the whole journal, each fax got a record on the floppy
# but the one the starting set puts there already.
if [ "${lignes:-0}" -ne "$avant_fax" ] || [ "$apres_fax" -ne "$avant_fax" ] ||
    [ "$apres_disquette" -ne $((avant_disquette + avant_fax - 1)) ]; then
    echo "the 32-bit program did not list the journal and export every fax of it" >&2
    exit 1
fi
