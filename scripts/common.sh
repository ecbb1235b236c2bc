# Shared by the README's commands: packages, Wine prefixes, the display and clean-up.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all

PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 fonts-wine xvfb xauth cmake ninja-build googletest xdotool imagemagick gcc libc6-dev"

# Installs only what is missing, so a second run costs a second.
install_packages() {
    local missing=()
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure_and_build() {
    cmake --preset mingw -S "$ROOT" >/dev/null
    cmake --build --preset mingw
}

# Creates a Wine prefix once; later runs reuse it.
make_prefix() {
    local prefix=$1
    if [ ! -f "$prefix/system.reg" ]; then
        echo "Creating Wine prefix $prefix (once)"
        mkdir -p "$prefix"
        WINEPREFIX="$prefix" "$WINE" wineboot -i >/dev/null 2>&1 </dev/null
        WINEPREFIX="$prefix" "$WINESERVER" -w
    fi
}

# Windows then open inside one desktop window of Wine's: with no window manager under Xvfb,
# Wine would otherwise wait about two seconds for each window that is hidden or destroyed.
use_virtual_desktop() {
    local prefix=$1
    WINEPREFIX="$prefix" "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    WINEPREFIX="$prefix" "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
    WINEPREFIX="$prefix" "$WINESERVER" -w
}

# Points drive A: of a prefix at a folder.
map_floppy() {
    local prefix=$1 folder=$2
    mkdir -p "$folder"
    rm -f "$prefix/dosdevices/a:"
    ln -s "$folder" "$prefix/dosdevices/a:"
}

# Points drive E: of a prefix at a folder, as a removable drive of type floppy: the second
# disk of the tests, where a USB stick would be.
map_second_disk() {
    local prefix=$1 folder=$2
    mkdir -p "$folder"
    rm -f "$prefix/dosdevices/e:"
    ln -s "$folder" "$prefix/dosdevices/e:"
    WINEPREFIX="$prefix" "$WINE" reg add 'HKLM\Software\Wine\Drives' /v e: /d floppy /f >/dev/null 2>&1
    WINEPREFIX="$prefix" "$WINESERVER" -w
}

# Starts a private X server (1280x1024 unless a size is given) and exports its DISPLAY.
XVFB_PID=""
start_xvfb() {
    local size=${1:-1280x1024}
    local n=91
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    export DISPLAY=":$n"
}

# A persistent server started outside ctest: Wine's background services would otherwise
# inherit ctest's pipes and ctest would wait for them for ever.
start_wineserver() {
    local prefix=$1
    # A server already running for this prefix (persistent from an earlier step) serves as well.
    WINEPREFIX="$prefix" "$WINESERVER" -p 2>/dev/null || true
    WINEPREFIX="$prefix" "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null
}

stop_wine_and_display() {
    for prefix in "$@"; do
        WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null
    done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    return 0
}
