#!/usr/bin/env bash
# Signing, as the office or the distributor that ships Tramel does it: with a throwaway
# certificate (a certification authority of its own and a code-signing certificate it issued,
# in a PKCS#12 file with a password), installer/paquets.sh makes every file that is shipped,
# and every program and package verifies with osslsigncode against that authority: the two
# zips' programs, the setup, the two programs and the uninstaller inside it, the two MSI
# packages and the program inside each. Without the certificate nothing is signed, and the files
# are the same bytes when made again; with it but without its password, nothing is made.
#
#   signature.sh <Tramel.exe 64-bit> <Tramel.exe 32-bit> <guide> <work folder>
set -uo pipefail
source "$(dirname "$0")/commun.sh" # check, report
[ $# -eq 4 ] || { echo "usage: $0 <Tramel64.exe> <Tramel32.exe> <guide> <work folder>" >&2; exit 2; }
TRAMEL64=$(realpath "$1")
TRAMEL32=$(realpath "$2")
GUIDE=$(realpath "$3")
TRAVAIL=$(realpath -m "$4")
PAQUETS=$(cd "$(dirname "$0")/../../installer" && pwd)/paquets.sh
VERSION=9.8.7
rm -rf "$TRAVAIL"
mkdir -p "$TRAVAIL"
cd "$TRAVAIL" || exit 1


# The authority, and the certificate it issues for signing code; a second authority that issued
# nothing, to show that the verification can fail.
autorite() { # <name> <CN>
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$2" -keyout "$1.cle" -out "$1.pem" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
}
autorite ac "Autorite d'essai de Tramel" && autorite autre "Autre autorite" &&
    openssl req -newkey rsa:2048 -nodes -subj "/CN=Mairie d'essai/O=Essai" -keyout signataire.cle \
        -out signataire.csr 2>/dev/null &&
    printf '%s\n' keyUsage=critical,digitalSignature extendedKeyUsage=codeSigning >signataire.ext &&
    openssl x509 -req -in signataire.csr -CA ac.pem -CAkey ac.cle -CAcreateserial -days 2 \
        -extfile signataire.ext -out signataire.pem 2>/dev/null &&
    openssl pkcs12 -export -inkey signataire.cle -in signataire.pem -certfile ac.pem \
        -passout 'pass:mot de passe d$essai' -out signataire.p12 ||
    { echo "could not make the throwaway certificate"; exit 1; }

fabriquer() { # <folder> [environment...]: paquets.sh's status
    env "${@:2}" bash "$PAQUETS" "$VERSION" "$TRAMEL64" "$TRAMEL32" "$GUIDE" "$1" >"$1.sortie" 2>&1
}
# Every program and package of a made folder, each into its own file for osslsigncode: the
# packages, and what is packed in them.
deballer() { # <made folder> <folder to write>
    local dist=$1 cible=$2 bits
    mkdir -p "$cible"
    cp "$dist/Tramel-$VERSION-setup.exe" "$dist/Tramel-$VERSION-x86.msi" "$dist/Tramel-$VERSION-x64.msi" "$cible/"
    for bits in 32 64; do
        unzip -q -o "$dist/Tramel-$VERSION-win$bits.zip" Tramel.exe -d "$cible/zip$bits"
    done
    for bits in x86 x64; do
        (cd "$cible" && mkdir -p "msi-$bits" && cd "msi-$bits" && msiextract "../Tramel-$VERSION-$bits.msi" >/dev/null)
    done
    # 7-Zip reads the installer's own data: the files it installs (two programs of one name, the
    # second renamed) and the uninstaller it writes.
    7z x -aou -bd -o"$cible/setup" "$dist/Tramel-$VERSION-setup.exe" >"$cible/setup.liste" 2>&1
}
a_signer() { # <unpacked folder>: the files to be signed, one a line
    local d=$1
    printf '%s\n' "$d/Tramel-$VERSION-setup.exe" "$d/Tramel-$VERSION-x86.msi" "$d/Tramel-$VERSION-x64.msi" \
        "$d/zip32/Tramel.exe" "$d/zip64/Tramel.exe"
    find "$d/msi-x86" "$d/msi-x64" -name Tramel.exe
    find "$d/setup" -iname '*.exe' | sort
}
verifie() { # <CA file> <file>
    osslsigncode verify -CAfile "$1" -in "$2" >"$2.verification" 2>&1 &&
        grep -q "Signature verification: ok" "$2.verification"
}
ne_verifie_pas() { ! verifie "$@"; }

# Signed.
fabriquer signe TRAMEL_CERT=signataire.p12 'TRAMEL_CERT_PASSWORD=mot de passe d$essai' ||
    ECHECS+=("paquets.sh with the certificate: $(cat signe.sortie)")
deballer signe signe-ouvert
mapfile -t SIGNES < <(a_signer signe-ouvert)
# The setup's own data: two programs (one for each kind of Windows) and the uninstaller.
check "the setup holds two programs and the uninstaller: $(grep -c . < <(find signe-ouvert/setup -iname '*.exe'))" \
    test "$(find signe-ouvert/setup -iname '*.exe' | grep -c .)" -eq 3
check "the setup holds its uninstaller" test -n "$(find signe-ouvert/setup -iname 'Desinstaller.exe')"
check "the MSI packages hold their program" test "$(find signe-ouvert/msi-x86 signe-ouvert/msi-x64 -name Tramel.exe | grep -c .)" -eq 2
for fichier in "${SIGNES[@]}"; do
    nom=${fichier#signe-ouvert/}
    if verifie ac.pem "$fichier"; then
        echo "signed and verified: $nom"
        check "$nom: signed by the certificate given" grep -q "Mairie d'essai" "$fichier.verification"
        check "$nom: SHA-256" grep -qi "sha256" "$fichier.verification"
    else
        ECHECS+=("$nom does not verify: $(tail -n 5 "$fichier.verification" 2>/dev/null)")
    fi
done
# The verification does fail: against an authority that issued nothing, no file verifies.
for fichier in "signe-ouvert/Tramel-$VERSION-x64.msi" signe-ouvert/zip64/Tramel.exe; do
    check "${fichier#signe-ouvert/} verified against another authority" ne_verifie_pas autre.pem "$fichier"
done

# Without the certificate: the same files, none signed.
fabriquer nu || ECHECS+=("paquets.sh without a certificate: $(cat nu.sortie)")
deballer nu nu-ouvert
mapfile -t NUS < <(a_signer nu-ouvert)
check "the same files unsigned" test ${#NUS[@]} -eq ${#SIGNES[@]}
for fichier in "${NUS[@]}"; do
    if verifie ac.pem "$fichier"; then
        ECHECS+=("${fichier#nu-ouvert/} signed without a certificate")
    fi
done
check "unsigned programs are the built ones" cmp -s nu-ouvert/zip64/Tramel.exe "$TRAMEL64"
# Unsigned, made again in a folder of another name, the clock seconds further on: the same bytes.
fabriquer "nu bis" || ECHECS+=("paquets.sh without a certificate, again: $(cat 'nu bis.sortie')")
for fichier in nu/*; do
    check "$(basename "$fichier") the same when made again" cmp -s "$fichier" "nu bis/$(basename "$fichier")"
done
check "five files made" test "$(ls nu | grep -c .)" -eq 5

# A certificate without its password: nothing is made, and the reason is given.
if fabriquer sans-mot TRAMEL_CERT=signataire.p12; then
    ECHECS+=("paquets.sh went on with a certificate but no password")
fi
check "the missing password named" grep -q TRAMEL_CERT_PASSWORD sans-mot.sortie
check "no unsigned package left behind" test -z "$(find sans-mot -name '*.msi' -o -name '*-setup.exe' 2>/dev/null)"

report "${#SIGNES[@]} programs and packages signed and verified; unsigned without a certificate: all checks hold"
