# Shared by the tests of what is shipped: a copy of the suite's Wine prefix with a server of its
# own, 32-bit Wine ready to run, and the fault-injection test's driver to lay a set of faxes and
# drive a whole transfer through the real window. Sourced, not run.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

MODELE=${WINEPREFIX:-$BUILD/wineprefix}

# A copy of the suite's prefix (or a new one) at $1, drive A: at $2, its own server, a display.
# 32-bit programs need the prefix's 32-bit half, which wineboot sets up only where 32-bit
# programs could run when the prefix was made: without it, the copy is brought up to date,
# once, into a model of its own beside the suite's.
prepare_prefix() {
    local prefixe=$1 disquette=$2
    if [ ! -f "$MODELE/system.reg" ]; then
        make_prefix "$prefixe"
        use_virtual_desktop "$prefixe"
    elif [ -f "$MODELE/drive_c/windows/syswow64/kernel32.dll" ]; then
        cp -a "$MODELE" "$prefixe"
    else
        local modele32=$MODELE-32
        if [ ! -f "$modele32/drive_c/windows/syswow64/kernel32.dll" ]; then
            echo "Setting up the 32-bit half of a copy of $MODELE (once)"
            rm -rf "$modele32"
            cp -a "$MODELE" "$modele32"
            WINEPREFIX=$modele32 "$WINESERVER" -k 2>/dev/null
            rm -f "$modele32/.update-timestamp" # else wineboot finds it up to date
            DISPLAY= WINEPREFIX=$modele32 timeout 1800 "$WINE" wineboot -u >/dev/null 2>&1 </dev/null
            WINEPREFIX=$modele32 "$WINESERVER" -w
        fi
        cp -a "$modele32" "$prefixe"
    fi
    start_prefix "$prefixe" "$disquette"
}

# The same for 64-bit programs only: the suite's prefix copied as it is, without its 32-bit half.
prepare_prefix64() {
    local prefixe=$1 disquette=$2
    if [ -f "$MODELE/system.reg" ]; then
        cp -a "$MODELE" "$prefixe"
    else
        make_prefix "$prefixe"
        use_virtual_desktop "$prefixe"
    fi
    start_prefix "$prefixe" "$disquette"
}

start_prefix() {
    local prefixe=$1 disquette=$2
    export WINEPREFIX=$prefixe
    map_floppy "$prefixe" "$disquette"
    [ -n "${DISPLAY:-}" ] || start_xvfb
    start_wineserver "$prefixe"
}

# 32-bit programs run natively where the kernel can, else through qemu, registered for the
# test's time only (a registration left behind slows the making of every new prefix).
QEMU_ENREGISTRE=""
prepare_32bit() {
    local sortie
    sortie=$(register_qemu_i386) || { echo "32-bit programs cannot run here (no binfmt_misc for qemu-i386)" >&2; return 1; }
    [ "$sortie" = registered ] && QEMU_ENREGISTRE=1
    if [ "$(path_32bit)" = qemu ]; then
        # A program takes about a minute to start under emulation, its steps seconds: each wait
        # of the driver is six times longer, so that a step that cannot succeed fails in two minutes.
        export TRAMEL_FACTEUR_DELAIS=6
        echo "32-bit programs run through qemu-user here"
    fi
}

finish() {
    [ -n "$QEMU_ENREGISTRE" ] && unregister_qemu_i386
    "$WINESERVER" -k 2>/dev/null
    stop_wine_and_display
}

# Number of whole 283-byte records of a journal (0 when it is missing).
records() {
    local taille
    taille=$(stat -c %s "$1" 2>/dev/null || echo 0)
    echo $((taille / 283))
}

# A test's checks: each one that fails is kept, and the test goes on to the next.
ECHECS=()
check() { # <what> <command...>
    local quoi=$1
    shift
    "$@" || ECHECS+=("$quoi")
}
# The end of a test: what failed (status 1), else $1 (status 0).
report() {
    if [ ${#ECHECS[@]} -gt 0 ]; then
        printf 'failed: %s\n' "${ECHECS[@]}"
        exit 1
    fi
    echo "$1"
}

# An installed program runs: the fax program's faxes laid in $FAX, drive A: at $DISQUETTE, and a
# whole export through the window of the program given, driven by pilote_panne, each started by
# the caller's function wine; the work folder $TRAVAIL keeps what the driver said.
export_with() { # <Tramel.exe> <pilote_panne.exe>
    local programme=$1 pilote=$2 avant
    wine "$pilote" poser "$FAX" "$DISQUETTE" >"$TRAVAIL/pose" 2>&1 ||
        ECHECS+=("laying the faxes: $(cat "$TRAVAIL/pose")")
    avant=$(records "$DISQUETTE/Recu.jrn")
    wine "$pilote" transferer export "$programme" >"$TRAVAIL/deroulement" 2>&1 ||
        ECHECS+=("the installed program did not export: $(cat "$TRAVAIL/deroulement")")
    [ "$(records "$DISQUETTE/Recu.jrn")" -gt "$avant" ] || ECHECS+=("the installed program carried nothing to the floppy")
}

# Waits up to $1 seconds for a condition (a command); true once it holds.
wait_until() {
    local delai=$1
    shift
    local fin=$((SECONDS + delai))
    until "$@"; do
        [ $SECONDS -ge $fin ] && return 1
        sleep 0.5
    done
}

# Under qemu-user, a thread of 32-bit Wine sometimes goes on as another thread of its process:
# seen here as the program's first thread waiting, in read(2), on the very pipe to Wine's server
# that a thread just started waits on (a transfer's worker, the look at the drives); the program
# then hangs, or the emulator ends it ("uncaught target signal"). Wine gives each thread pipes of
# its own, read by that thread only, so a pipe read by two threads of one process never comes
# from the program. Likely cause: qemu-user keeps one table of thread segments for the whole
# process where Linux keeps one per thread, and 32-bit Wine finds each thread's data through
# such a segment.
#
# Watches the processes whose command line matches $1, once a second, while the caller runs: a
# pipe that two of a process's threads have been seen reading, at once or in turn, is written
# with the threads' calls to $2, and the process is killed, so that the driver sees the program
# end at once instead of waiting out its delays. Started in the background; killed by the caller.
watch_mixed_threads() {
    local motif=$1 constat=$2 pid tache fil appel cible cle
    local -A lecteur=() # "process:pipe" -> the first thread seen reading it
    while sleep 1; do
        for pid in $(pgrep -f "$motif"); do
            for tache in /proc/"$pid"/task/*; do
                fil=${tache##*/}
                # read(2) is system call 0 of x86-64, the host's: qemu runs each thread of the
                # program on a thread of its own.
                appel=$(cut -d' ' -f1,2 "$tache/syscall" 2>/dev/null) || continue
                [ "${appel%% *}" = 0 ] || continue
                cible=$(readlink "/proc/$pid/fd/$((${appel#* }))" 2>/dev/null) || continue
                # Still in that read: the descriptor was not closed and taken again meanwhile.
                [ "$(cut -d' ' -f1,2 "$tache/syscall" 2>/dev/null)" = "$appel" ] || continue
                case $cible in pipe:*) ;; *) continue ;; esac
                cle=$pid:$cible
                if [ -z "${lecteur[$cle]:-}" ]; then
                    lecteur[$cle]=$fil
                elif [ "${lecteur[$cle]}" != "$fil" ]; then
                    {
                        echo "the emulator mixed up two threads of process $pid: threads ${lecteur[$cle]} and $fil both read $cible (command line: $(tr '\0' ' ' <"/proc/$pid/cmdline"))"
                        for tache in /proc/"$pid"/task/*; do
                            echo "  thread ${tache##*/}: system call $(cut -d' ' -f1,2 "$tache/syscall" 2>/dev/null)"
                        done
                    } >"$constat" 2>&1
                    kill -9 "$pid" 2>/dev/null
                    break
                fi
            done
        done
    done
}
