#!/usr/bin/env bash
# Makes every file that is shipped, from the two built programs and the guide, into a folder
# (scripts/package: dist/), each with the commit's date (SOURCE_DATE_EPOCH when set):
#   Tramel-<version>-win32.zip   the 32-bit Tramel.exe and its guide, to run from anywhere
#   Tramel-<version>-win64.zip   the same for 64-bit Windows
#   Tramel-<version>-setup.exe   the per-user installer (construire.sh)
#   Tramel-<version>-x86.msi     the per-machine package for every Windows (construire-msi.sh)
#   Tramel-<version>-x64.msi     the same for 64-bit Windows
# With TRAMEL_CERT and TRAMEL_CERT_PASSWORD set, every program and package is signed (signer.sh).
#
#   paquets.sh <version> <Tramel.exe 64-bit> <Tramel.exe 32-bit> <guide> <folder to write>
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 <version> <Tramel64.exe> <Tramel32.exe> <guide> <folder>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
version=$1 tramel64=$(realpath "$2") tramel32=$(realpath "$3") guide=$(realpath "$4") dist=$(realpath -m "$5")
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
if [ -n "${TRAMEL_CERT:-}" ]; then
    TRAMEL_CERT=$(realpath "$TRAMEL_CERT") # the scripts below run in folders of their own
    export TRAMEL_CERT
fi

etape=$(mktemp -d)
trap 'rm -rf "$etape"' EXIT
mkdir -p "$dist"

# A zip: its two files in a fixed order, with the commit's date, no owner or extra times.
zipper() {
    local programme=$1 zip=$2
    local dossier=$etape/$(basename "$zip" .zip)
    mkdir -p "$dossier"
    cp "$programme" "$dossier/Tramel.exe"
    cp "$guide" "$dossier/Guide-Tramel.html"
    bash "$here/signer.sh" "$dossier/Tramel.exe"
    touch -d "@$SOURCE_DATE_EPOCH" "$dossier/Tramel.exe" "$dossier/Guide-Tramel.html"
    rm -f "$zip"
    (cd "$dossier" && zip -q -X -D -9 "$zip" Tramel.exe Guide-Tramel.html)
}
zipper "$tramel32" "$dist/Tramel-$version-win32.zip"
zipper "$tramel64" "$dist/Tramel-$version-win64.zip"
bash "$here/construire.sh" "$version" "$tramel64" "$tramel32" "$guide" "$dist/Tramel-$version-setup.exe"
bash "$here/construire-msi.sh" "$version" x86 "$tramel32" "$guide" "$dist/Tramel-$version-x86.msi"
bash "$here/construire-msi.sh" "$version" x64 "$tramel64" "$guide" "$dist/Tramel-$version-x64.msi"
touch -d "@$SOURCE_DATE_EPOCH" "$dist/Tramel-$version"-{win32.zip,win64.zip,setup.exe,x86.msi,x64.msi}
