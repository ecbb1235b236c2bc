#!/usr/bin/env bash
# Signs programs and packages in place (Authenticode, SHA-256, with osslsigncode) when the
# office or the distributor that ships Tramel gives its certificate:
#   TRAMEL_CERT            a PKCS#12 file (.p12, .pfx): the certificate, its chain and its key
#   TRAMEL_CERT_PASSWORD   its password (may be empty, but must be set)
#   TRAMEL_TIMESTAMP_URL   optional: an RFC 3161 time-stamping server, so that the signature
#                          outlives the certificate
# Without TRAMEL_CERT it does nothing: unsigned builds stay byte for byte reproducible.
#
#   signer.sh <file>...
set -euo pipefail
[ -n "${TRAMEL_CERT:-}" ] || exit 0
if [ -z "${TRAMEL_CERT_PASSWORD+set}" ]; then
    echo "signer.sh: TRAMEL_CERT is set but TRAMEL_CERT_PASSWORD is not" >&2
    exit 1
fi
if [ ! -r "$TRAMEL_CERT" ]; then
    echo "signer.sh: cannot read the certificate TRAMEL_CERT=$TRAMEL_CERT" >&2
    exit 1
fi

# The password goes through a file of ours, never the command line that ps shows.
mot=$(mktemp)
trap 'rm -f "$mot"' EXIT
chmod 600 "$mot"
printf '%s' "$TRAMEL_CERT_PASSWORD" >"$mot"

horodatage=()
[ -n "${TRAMEL_TIMESTAMP_URL:-}" ] && horodatage=(-ts "$TRAMEL_TIMESTAMP_URL")
for fichier; do
    rm -f "$fichier.signe"
    if ! sortie=$(osslsigncode sign -pkcs12 "$TRAMEL_CERT" -readpass "$mot" -h sha256 -n Tramel \
        "${horodatage[@]}" -in "$fichier" -out "$fichier.signe" 2>&1); then
        rm -f "$fichier.signe"
        echo "signer.sh: signing $fichier failed: $sortie" >&2
        exit 1
    fi
    mv "$fichier.signe" "$fichier"
done
