# Shared by the README's commands: packages, Wine prefixes, the display and clean-up.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all

# MinGW's win32 thread model for both programs: its POSIX one imports what Windows XP lacks.
PACKAGES="g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32 mingw-w64-tools wine64 fonts-wine xvfb xauth cmake ninja-build googletest xdotool imagemagick gcc libc6-dev nsis zip git msitools wixl faketime osslsigncode openssl p7zip-full"

# Installs those of the packages given that are missing, so a second run costs a second.
install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What every command needs.
install_packages() {
    # shellcheck disable=SC2086 # one package per word
    install_missing $PACKAGES
}

configure_and_build() {
    cmake --preset mingw -S "$ROOT" "$@" >/dev/null
    cmake --build --preset mingw
}

# The 32-bit program, in a folder of its own, from the same sources and options; its pictures
# come from the generator of the 64-bit build given.
build_32bit() {
    local dossier=$1 build64=$2
    shift 2
    cmake -S "$ROOT" -B "$dossier" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTRAMEL_TESTS=OFF -DTRAMEL_MKPICTURES="$build64/tools/mkpictures.exe" "$@" >/dev/null
    cmake --build "$dossier" --target Tramel
}

# 32-bit Wine: Debian's wine32 from the i386 architecture. These machines' kernel runs no
# 32-bit Linux program, so qemu-user's i386 emulation runs it (register_qemu_i386).
install_wine32() {
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
        $sudo apt-get update -qq
    fi
    install_missing wine32:i386 qemu-user
}

# Registers qemu-i386 for 32-bit x86 ELF programs with binfmt_misc, unless something already
# runs them (a kernel with 32-bit support, or a registration made before). Prints "registered"
# when it registered, so that the caller can take it back with unregister_qemu_i386: while it
# is there, every new 64-bit Wine prefix also sets up its 32-bit half, under emulation, which
# turns the ten seconds of making a prefix into minutes.
# TRAMEL_32BIT=qemu forces the emulated path on a machine that runs 32-bit programs natively
# (binfmt_misc's handlers come before the kernel's own ELF loader), so that it can be tried there.
BINFMT=/proc/sys/fs/binfmt_misc
register_qemu_i386() {
    if [ "${TRAMEL_32BIT:-}" != qemu ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
        return 0
    fi
    [ -f "$BINFMT/register" ] || mount -t binfmt_misc binfmt_misc "$BINFMT" || return 1
    [ -e "$BINFMT/qemu-i386" ] && return 0
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:OCF' \
        >"$BINFMT/register" || return 1
    echo registered
}

# How 32-bit programs run here: "qemu" when qemu-user's registration runs them (made before, or
# to be made by register_qemu_i386), "native" when the kernel does, "none" when neither can.
path_32bit() {
    if [ -e "$BINFMT/qemu-i386" ] && grep -qx enabled "$BINFMT/qemu-i386" 2>/dev/null; then
        echo qemu
    elif [ "${TRAMEL_32BIT:-}" = qemu ]; then
        [ -x /usr/bin/qemu-i386 ] && echo qemu || echo none
    elif /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo native
    elif [ -x /usr/bin/qemu-i386 ]; then
        echo qemu
    else
        echo none
    fi
}

unregister_qemu_i386() {
    [ -e "$BINFMT/qemu-i386" ] && echo -1 >"$BINFMT/qemu-i386"
    return 0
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
