#!/usr/bin/env bash
# Makes the fuzz targets' starting corpora (tests/fuzz/corpus/) from the demo generator's
# journal: whole records, runs of them, journals torn at every kind of place, their names and
# texts. Run again only to remake them; the files are committed so that a run starts from them.
set -euo pipefail
cd "$(dirname "$0")/../.."
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
g++ -std=c++20 -O1 -fexec-charset=CP1252 -I . tools/mkdemo.cpp journal/FaxRecu.cpp journal/TexteVisible.cpp -o "$travail/mkdemo"
"$travail/mkdemo" "$travail/demo" >/dev/null
journal="$travail/demo/Recu.jrn"
L=283
rm -rf tests/fuzz/corpus
mkdir -p tests/fuzz/corpus/{fiche,blocs,chronologie,nom,rapport,historique,dejapresent,winini}
fiches() { dd if="$journal" bs=$L skip="$1" count="$2" status=none; }
champ() { fiches "$1" 1 | dd bs=1 skip="$2" count="$3" status=none | tr -d '\000' | head -c "$3"; }

for i in $(seq 0 23); do fiches "$i" 1 >"tests/fuzz/corpus/fiche/$i"; done
for i in $(seq 0 11); do fiches $((i * 5)) $((1 + i % 8)) >"tests/fuzz/corpus/chronologie/$i"; done
for i in $(seq 0 11); do fiches $((i * 3)) $((1 + i % 6)) >"tests/fuzz/corpus/rapport/$i"; done
for i in $(seq 0 11); do fiches "$i" 2 >"tests/fuzz/corpus/dejapresent/$i"; done
# The block reader: two bytes of read size, then a journal cut at a record's end or inside one.
for i in $(seq 0 11); do
    { printf "\\x$(printf %02x $((i * 37 % 256)))\\x$(printf %02x $((i % 8)))"
      head -c $((L * (i % 5) + i * 41 % L)) "$journal"; } >"tests/fuzz/corpus/blocs/$i"
done
for i in $(seq 0 19); do champ "$i" 109 12 >"tests/fuzz/corpus/nom/$i"; done
for nom in LIRE.BAT setup.exe "Rapport.lnk" "page.hta." FAX00001.DAT "COM1.TIF" "doc.{20D04FE0-3AEA-1069-A2D8-08002B30309D}"; do
    printf '%s' "$nom" >"tests/fuzz/corpus/nom/${nom%%.*}"
done
for i in $(seq 0 19); do
    { champ "$i" 1 21; printf '\0'; champ "$i" 89 8; printf ' '; champ "$i" 99 8; printf '\0'
      champ "$i" 109 12; printf '\0'; champ "$i" 252 31; } >"tests/fuzz/corpus/historique/$i"
done
for formule in '=2+3' '+4+5' '-6+7' '@SUM(1;1)' '=HYPERLINK("x")'; do
    printf '%s\0FAX00001.DAT' "$formule" >"tests/fuzz/corpus/historique/formule-$(printf %s "$formule" | md5sum | head -c 8)"
done
i=0
for dossier in 'C:\TELVIO\' 'C:\TELVIO' 'A:\FAX\' 'a:\fax\' '\\serveur\partage\fax\' 'D:' '' 'C:\Program Files\Telvio\'; do
    printf "\\x$(printf %02x $i)%s" "$dossier" >"tests/fuzz/corpus/winini/$i"
    i=$((i + 1))
done
