#!/usr/bin/env bash
# No fax lost whatever call of the disk fails: the real Tramel.exe does a whole export and a
# whole import under Wine while libpanne.so, preloaded into the program and into wineserver,
# fails the Nth write-type call under the test's folders once, or from then on, or kills the
# process making it. A clean run of each direction counts the calls (T); then every N from 1
# to T is tried in each mode, and after each run, with faults off, the driver checks that
# every fax is still listed by a journal beside its whole file, that no journal is torn, that
# no record points at a missing or different file and that no file of the set was changed.
# It fails with every (direction, mode, N) that broke one of these, and what call N was.
# Each run is judged after the next listing: a journal that a cut took away in the middle of
# its replacement is put back first, as the program's listing does. The import is walked once
# more with kills on a FAT disk, where a rename over a file is a delete then a rename and the
# kill can fall between. When the call that failed was the flush of the target journal, the
# check also asks that every fax of the source side is still there, listed and whole. Each
# direction is walked once more with every data write of the clean run landing damaged in turn
# (one byte flipped) while it reports success, as a worn floppy does: the copies of the faxes and
# the journals' records are read back, so no journal may then keep a record that is not whole
# and true, and no record may list a damaged file.
#
#   panne.sh <Tramel.exe> <pilote_panne.exe> <libpanne.so> <work folder>
#
# It copies the suite's Wine prefix (WINEPREFIX, else build/wineprefix) and runs its own
# wineserver on the copy; it uses DISPLAY when set, else starts its own X server.
set -uo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

[ $# -eq 4 ] || { echo "usage: $0 <Tramel.exe> <pilote_panne.exe> <libpanne.so> <work folder>" >&2; exit 2; }
TRAMEL=$(realpath "$1")
PILOTE=$(realpath "$2")
LIB=$(realpath "$3")
TRAVAIL=$(realpath -m "$4")
MODELE=${WINEPREFIX:-$BUILD/wineprefix}
PREFIXE=$TRAVAIL/prefix
DONNEES=$TRAVAIL/donnees # the folder watched: nothing but the two sides lives there
FAX=$DONNEES/fax
DISQUETTE=$DONNEES/disquette
REGLAGE=$TRAVAIL/reglage
COMPTEUR=$TRAVAIL/compteur
TRACE=$TRAVAIL/trace

export WINEPREFIX=$PREFIXE PANNE_REGLAGE=$REGLAGE

# Every Wine process of this prefix gets the library; it does nothing while faults are off.
wine() {
    LD_PRELOAD=$LIB timeout 60 "$WINE" "$@"
}

# Once wineserver is killed, the Wine processes it served wait on each other's pipes for
# ever. They are ours, known by the library and the prefix in their environment, and ended
# by their ids.
tuer_restes() {
    local ids=()
    local environ
    for environ in $(grep -lzxF "LD_PRELOAD=$LIB" /proc/[0-9]*/environ 2>/dev/null); do
        if grep -qzxF "WINEPREFIX=$PREFIXE" "$environ" 2>/dev/null; then
            environ=${environ#/proc/}
            ids+=("${environ%/environ}")
        fi
    done
    [ ${#ids[@]} -eq 0 ] || kill -KILL "${ids[@]}" 2>/dev/null
    return 0
}

serveur_tue() {
    grep -q '^[0-9]* wineserver[^ ]* .* -> killed$' "$TRACE"
}

arreter() {
    "$WINESERVER" -k 2>/dev/null
    tuer_restes
    stop_wine_and_display
}

# regler <mode> [n]: the modes fat-count and fat-kill are count and kill on a FAT disk; corrupt
# damages the data of the Nth call, a write.
regler() {
    local mode=$1 fat=0
    case $mode in fat-*) mode=${mode#fat-} fat=1 ;; esac
    printf 'mode=%s\nn=%s\ndossier=%s\ncompteur=%s\ntrace=%s\nfat=%s\n' "$mode" "${2:-0}" "$DONNEES" "$COMPTEUR" \
        "$TRACE" "$fat" >"$REGLAGE"
}

# The journal a transfer of this direction appends to.
journal_cible() {
    [ "$1" = export ] && echo "$DISQUETTE/Recu.jrn" || echo "$FAX/Recu.jrn"
}

# The first Wine process to start the server wins, so the server is started here with the
# library in its environment, and only after the old one has gone.
demarrer_serveur() {
    "$WINESERVER" -k 2>/dev/null
    "$WINESERVER" -w 2>/dev/null
    LD_PRELOAD=$LIB "$WINESERVER" -p >/dev/null 2>&1 </dev/null
    wine cmd /c exit >/dev/null 2>&1 </dev/null
}

rm -rf "$TRAVAIL"
mkdir -p "$FAX" "$DISQUETTE"
DONNEES=$(cd "$DONNEES" && pwd -P) # the library compares real paths
FAX=$DONNEES/fax
DISQUETTE=$DONNEES/disquette
regler off
if [ -f "$MODELE/system.reg" ]; then
    cp -a "$MODELE" "$PREFIXE"
else
    make_prefix "$PREFIXE"
    use_virtual_desktop "$PREFIXE"
fi
map_floppy "$PREFIXE" "$DISQUETTE"
[ -n "${DISPLAY:-}" ] || start_xvfb
trap arreter EXIT
trap 'exit 1' INT TERM
demarrer_serveur

# The starting set is laid once by the driver, then put back before each run by a copy,
# which costs no Wine process. Outputs go to files, never to pipes: a Wine service started
# on the way would hold a pipe open for as long as it lives.
if ! wine "$PILOTE" poser "$FAX" "$DISQUETTE" </dev/null >"$TRAVAIL/pose" 2>&1; then
    echo "cannot lay the starting set: $(cat "$TRAVAIL/pose")" >&2
    exit 2
fi
DEPART=$TRAVAIL/depart
mkdir -p "$DEPART"
cp -a "$FAX" "$DISQUETTE" "$DEPART/"

remettre_depart() {
    rm -rf "$FAX" "$DISQUETTE"
    cp -a "$DEPART/fax" "$DEPART/disquette" "$DONNEES/"
}

ECHECS=()
RESUME=()
PASSES=0
FLUSH_VERIFIES=0
REMIS=0 # FAT runs whose journal the next listing had to put back
ABIMES=() # per direction: runs whose write landed damaged, and of them those on a journal

# One transfer with the given fault, then the check; a problem is kept with what call N was.
# A program that Wine could not start at all, before any call was counted, says nothing of
# the transfer: that run is made again, twice at most.
passe() {
    local sens=$1 mode=$2 n=${3:-0} essai=${4:-1}
    PASSES=$((PASSES + 1))
    regler off
    remettre_depart
    : >"$COMPTEUR"
    : >"$TRACE"
    regler "$mode" "$n"
    wine "$PILOTE" transferer "$sens" "$TRAMEL" </dev/null >"$TRAVAIL/deroulement" 2>&1 &
    local pilote=$!
    # A kill inside wineserver takes every Wine process down with it, the driver too: what
    # is left is cleared, the check gets a server again, and the driver's end says nothing.
    while kill -0 $pilote 2>/dev/null && ! serveur_tue; do
        sleep 0.1
    done
    local tue=0
    if serveur_tue; then
        tue=1
        tuer_restes
    fi
    wait $pilote
    local sortie=$?
    regler off
    [ $tue -eq 1 ] && demarrer_serveur
    local deroulement
    deroulement=$(cat "$TRAVAIL/deroulement")
    if grep -q '^hung: cannot start' <<<"$deroulement" && ! grep -q " -> " "$TRACE" && [ "$essai" -lt 3 ]; then
        echo "$sens $mode N=$n: $deroulement; run again" >&2
        sleep 1
        passe "$sens" "$mode" "$n" $((essai + 1))
        return
    fi
    # The target journal's flush failed: nothing carried may have left its source.
    local intacte=()
    if grep -m1 ' -> fails$' "$TRACE" | grep -qE " (fsync|fdatasync) $(journal_cible "$sens") -> fails$"; then
        intacte=("$sens")
    fi
    wine "$PILOTE" constater "$FAX" "$DISQUETTE" "${intacte[@]}" </dev/null >"$TRAVAIL/constat" 2>&1
    local defaut=$?
    local constat
    constat=$(cat "$TRAVAIL/constat")
    if [ "$mode" = count ] || [ "$mode" = fat-count ]; then
        T=$(cat "$COMPTEUR" 2>/dev/null || echo 0)
        T=${T:-0}
    fi
    [ ${#intacte[@]} -gt 0 ] && FLUSH_VERIFIES=$((FLUSH_VERIFIES + 1))
    if [ "$mode" = fat-kill ] && grep -q '^put back: ' <<<"$constat"; then
        REMIS=$((REMIS + 1))
    fi
    if [ $defaut -ne 0 ] || grep -q '^hung: ' <<<"$deroulement" || { [ $sortie -ne 0 ] && [ $tue -eq 0 ]; }; then
        local appel
        appel=$(grep -m1 " -> " "$TRACE" | sed "s|$DONNEES/||g")
        ECHECS+=("$sens $mode N=$n${appel:+ (call $appel)}; driver's status $sortie, check's status $defaut"$'\n'"$(sed 's/^/    /' <<<"$constat")"$'\n'"$(sed 's/^/    seen: /' <<<"$deroulement")")
    fi
}

DEBUT=$SECONDS
for sens in export import; do
    T=0
    passe "$sens" count
    if [ "$T" -eq 0 ]; then
        ECHECS+=("$sens: a clean run made no write-type call under $DONNEES (is the library loaded?)")
        continue
    fi
    # The data writes of the clean run, by their numbers: the calls the corrupt mode can damage.
    ECRITURES=$(awk '$3 ~ /^p?writev?(64)?$/ { print $1 }' "$TRACE")
    for mode in once from kill; do
        for n in $(seq 1 "$T"); do
            passe "$sens" "$mode" "$n"
        done
    done
    abimes=0 journaux=0
    for n in $ECRITURES; do
        passe "$sens" corrupt "$n"
        if grep -q ' -> corrupted$' "$TRACE"; then
            abimes=$((abimes + 1))
            # Recu.jrn, or the temporary file of its rewrite (Recu.$00).
            grep ' -> corrupted$' "$TRACE" | grep -q '/Recu\.' && journaux=$((journaux + 1))
        fi
    done
    ABIMES+=("$sens $abimes ($journaux on a journal)")
    if [ "$journaux" -eq 0 ]; then
        ECHECS+=("$sens: no corrupt run damaged a journal's write: their read-back was never checked")
    fi
    RESUME+=("$sens T=$T")
done

# On FAT the replacement of the floppy's journal is not one step: kills over a whole import.
# Up to the first rename over a file, a FAT run makes the very calls of the kill walk above,
# so those kills were made already; the walk goes on from there to the end.
T=0
passe import fat-count
SCINDE=$(grep -m1 '(after delete) ' "$TRACE" | cut -d' ' -f1)
if [ "$T" -eq 0 ] || [ -z "$SCINDE" ]; then
    ECHECS+=("import on FAT: a clean run made no rename over a file under $DONNEES")
else
    for n in $(seq $((SCINDE - 1)) "$T"); do
        passe import fat-kill "$n"
    done
    RESUME+=("import on FAT T=$T from N=$((SCINDE - 1))")
fi

PERDUS=0
DECHIRES=0
for echec in "${ECHECS[@]}"; do
    [[ $echec == *"lost fax:"* ]] && PERDUS=$((PERDUS + 1))
    [[ $echec == *"torn journal:"* ]] && DECHIRES=$((DECHIRES + 1))
done
echo "fault injection: ${RESUME[*]}; $PASSES runs in $((SECONDS - DEBUT)) s; ${#ECHECS[@]} with a problem" \
    "($PERDUS lost a fax, $DECHIRES left a torn journal); $FLUSH_VERIFIES runs failed the target journal's flush" \
    "and had their sources checked; $REMIS FAT runs left the journal missing and had it put back;" \
    "writes landed damaged: ${ABIMES[*]}"
if [ "$REMIS" -eq 0 ]; then
    ECHECS+=("no FAT run was killed between the delete and the rename: the journal's return was never checked")
fi
if [ "$FLUSH_VERIFIES" -eq 0 ]; then
    ECHECS+=("no run failed the target journal's flush: the check that its sources stay was never made")
fi
if [ ${#ECHECS[@]} -gt 0 ]; then
    printf '%s\n' "${ECHECS[@]}"
    exit 1
fi
