#!/usr/bin/env bash
# Makes the installer from the two programs and the guide, byte for byte the same from any
# clone of one commit: the files it packs get the commit's date (SOURCE_DATE_EPOCH when set),
# since NSIS keeps each file's time; nothing else of the build machine goes in. Signed when
# TRAMEL_CERT is set (signer.sh): the two programs, the uninstaller inside, the installer.
#
#   construire.sh <version> <Tramel.exe 64-bit> <Tramel.exe 32-bit> <guide> <setup.exe to write>
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 <version> <Tramel64.exe> <Tramel32.exe> <guide> <setup.exe>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
version=$1 sortie=$(realpath -m "$5")
epoque=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 0)}

etape=$(mktemp -d)
trap 'rm -rf "$etape"' EXIT
mkdir -p "$etape/64" "$etape/32"
cp "$2" "$etape/64/Tramel.exe"
cp "$3" "$etape/32/Tramel.exe"
cp "$4" "$etape/Guide-Tramel.html"
bash "$here/signer.sh" "$etape/64/Tramel.exe" "$etape/32/Tramel.exe"
find "$etape" -exec touch -h -d "@$epoque" {} +
signature=()
[ -n "${TRAMEL_CERT:-}" ] && signature=(-DSIGNER="$here/signer.sh")

# makensis writes into the output only: it is written beside and renamed, so a failure leaves no half file.
makensis -V2 -DVERSION="$version" -DTRAMEL64="$etape/64/Tramel.exe" -DTRAMEL32="$etape/32/Tramel.exe" \
    -DGUIDE="$etape/Guide-Tramel.html" -DSORTIE="$sortie.tmp" "${signature[@]}" "$here/Tramel.nsi" >/dev/null
# The stub keeps the DLL search to the system folder (SetDefaultDllDirectories): a planted DLL
# beside the installer is never loaded. A stub without it is refused.
grep -aq SetDefaultDllDirectories "$sortie.tmp" || {
    rm -f "$sortie.tmp"
    echo "construire.sh: this NSIS does not limit its DLL search to the system folder" >&2
    exit 1
}
bash "$here/signer.sh" "$sortie.tmp" || { rm -f "$sortie.tmp"; exit 1; }
mv "$sortie.tmp" "$sortie"
