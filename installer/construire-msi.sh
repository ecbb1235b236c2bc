#!/usr/bin/env bash
# Makes the Windows Installer package of Tramel for the whole PC (Tramel.wxs) with msitools'
# wixl, byte for byte the same from any clone of one commit. What wixl would take from the
# machine is fixed: the files packed get the commit's date (SOURCE_DATE_EPOCH when set), the
# summary's two dates are that date too (wixl runs under faketime), and the package code, which
# wixl draws at random, is a GUID made from what goes in. Signed when TRAMEL_CERT is set
# (signer.sh): the program inside, then the package.
#
#   construire-msi.sh <version> <x86|x64> <Tramel.exe of those bits> <guide> <.msi to write>
set -euo pipefail
usage() {
    echo "usage: $0 <version> <x86|x64> <Tramel.exe> <guide> <.msi>" >&2
    exit 2
}
[ $# -eq 5 ] || usage
here=$(cd "$(dirname "$0")" && pwd)
version=$1 bits=$2 sortie=$(realpath -m "$5")
case $bits in
x64) plateforme=x64 ;;
x86) plateforme=Intel ;;
*) usage ;;
esac
epoque=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 0)}

etape=$(mktemp -d)
trap 'rm -rf "$etape"' EXIT
cp "$3" "$etape/Tramel.exe"
cp "$4" "$etape/Guide-Tramel.html"
bash "$here/signer.sh" "$etape/Tramel.exe"
find "$etape" -exec touch -h -d "@$epoque" {} +

# A GUID from a text, in the form of a name-based one (version 5): the same text, the same GUID.
guid_de() {
    local h
    h=$(printf '%s' "$1" | sha256sum | tr a-f A-F)
    local variante
    variante=$(printf '%X' $(((16#${h:16:1} & 3) | 8)))
    echo "${h:0:8}-${h:8:4}-5${h:13:3}-$variante${h:17:3}-${h:20:12}"
}
# The product code names one version of one package: a newer version is another product, which
# the major upgrade puts in place of the installed one.
produit=$(guid_de "Tramel $version $bits")
# The package code names these very bytes: it changes whenever anything packed does.
paquet=$(guid_de "Tramel $version $bits $(cd "$etape" && sha256sum Tramel.exe Guide-Tramel.html) \
$(sha256sum <"$here/Tramel.wxs") $(sha256sum <"$0")")

export TZ=UTC
horloge=(faketime -f "$(date -u -d "@$epoque" '+%Y-%m-%d %H:%M:%S')")
msi=$etape/Tramel.msi
# wixl says "unimplemented" of the major upgrade's attributes it leaves at their defaults, which
# are the ones wanted; anything else it says is shown.
# wixl finds the files to pack in the folder it runs in.
if ! (cd "$etape" && "${horloge[@]}" wixl -a "$bits" -D Version="$version" -D Arch="$bits" \
    -D CodeProduit="$produit" -o "$msi" "$here/Tramel.wxs" 2>"$etape/wixl.err"); then
    cat "$etape/wixl.err" >&2
    exit 1
fi
grep -v 'builder.vala:[0-9]*: unimplemented' "$etape/wixl.err" >&2 || true

# What this wixl cannot say in Tramel.wxs:
# - the shortcut's target is the program itself: wixl makes every shortcut advertised, whose
#   start goes through Windows Installer and its repair;
# - a package of the other bits with the same version is replaced as well (one Tramel per PC);
# - the tables' texts are in Windows-1252, as the French texts were written;
# - the summary gives French as the package's language, and the package code.
# (An attribute of an Upgrade row is part of its key: the row is made anew.)
mise_a_niveau=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
printf '\r\n\r\n1252\t_ForceCodepage\r\n' >"$etape/_ForceCodepage.idt"
"${horloge[@]}" msibuild "$msi" \
    -q "UPDATE \`Shortcut\` SET \`Target\` = '[#Tramel.exe]' WHERE \`Shortcut\` = 'Raccourci'" \
    -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'" \
    -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
        VALUES ('$mise_a_niveau', '$version', 513, 'WIX_UPGRADE_DETECTED')" \
    -i "$etape/_ForceCodepage.idt" \
    -s "Tramel $version" Tramel "$plateforme;1036" "{$paquet}"

bash "$here/signer.sh" "$msi"
mv "$msi" "$sortie"
