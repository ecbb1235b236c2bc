#!/usr/bin/env bash
# The window answers while the floppy is slow: the real Tramel.exe lists the floppy, moves its
# faxes and copies them back under Wine while liblent.so, preloaded into the program, makes each
# of its reads of drive A:'s folder wait (LENT_MS, 1500 ms by default), and pilote_lent asks the
# window every 50 ms whether it answers. It fails when one answer took a second or more: the window
# waited on the disk. How close the answers come to the goal is the benchmark's to show.
#
#   lent.sh <Tramel.exe> <pilote_lent.exe> <liblent.so> <work folder>
#
# It copies the suite's 64-bit Wine prefix (WINEPREFIX, else build/wineprefix) and runs its own
# wineserver on the copy, without the library: the server serves every process from one thread,
# and a read made to wait there would hold the driver too. It uses DISPLAY when set.
set -uo pipefail
source "$(dirname "$0")/../diffusion/commun.sh"

[ $# -eq 4 ] || { echo "usage: $0 <Tramel.exe> <pilote_lent.exe> <liblent.so> <work folder>" >&2; exit 2; }
TRAMEL=$(realpath "$1")
PILOTE=$(realpath "$2")
LIB=$(realpath "$3")
TRAVAIL=$(realpath -m "$4")
FAX=$TRAVAIL/fax
DISQUETTE=$TRAVAIL/disquette
TRACE=$TRAVAIL/lectures
LECTURE_MS=${LENT_MS:-1500}

rm -rf "$TRAVAIL"
mkdir -p "$FAX" "$DISQUETTE"
trap finish EXIT
prepare_prefix64 "$TRAVAIL/prefix" "$DISQUETTE"

# Outputs go to files, never to pipes: a Wine service started on the way would hold a pipe open
# for as long as it lives.
DEBUT=$SECONDS
LD_PRELOAD=$LIB LENT_DOSSIER=$(cd "$DISQUETTE" && pwd -P) LENT_MS=$LECTURE_MS LENT_TRACE=$TRACE \
    timeout 2300 "$WINE" "$PILOTE" "$TRAMEL" "$FAX" "$DISQUETTE" "$LECTURE_MS" </dev/null >"$TRAVAIL/deroulement" 2>&1
sortie=$?
cat "$TRAVAIL/deroulement"
echo "$(wc -l <"$TRACE" 2>/dev/null || echo 0) reads of the floppy slowed by $LECTURE_MS ms each; $((SECONDS - DEBUT)) s in all"
exit $sortie
