#!/usr/bin/env bash
# Builds the program (installing what is missing), prepares a program folder
# for a new office the first time, and starts the program from it.
#   scripts/run.sh [FOLDER] [--office NAME]   (default folder: ./local)
# --office names the new office when the folder is prepared (the first time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder=""
office=()
while (($#)); do
  case "$1" in
    --office)
      if (($# < 2)); then
        echo "run.sh: --office pede o nome do escritório" >&2
        exit 2
      fi
      office=(--office "$2")
      shift 2
      ;;
    --office=*) office=(--office "${1#--office=}"); shift ;;
    *) folder="$1"; shift ;;
  esac
done
folder="${folder:-$root/local}"
# Only what runs here; the tests are scripts/test.sh's.
"$root/scripts/build.sh" orvantis orvantis-init

if [ ! -e "$folder/Orvantis.Ini" ]; then
  # Prints the master password last, framed: nothing of the build follows it.
  "$root/build/src/app/orvantis-init" "$folder" "${office[@]}"
elif ((${#office[@]})); then
  echo "run.sh: $folder já está preparada; o nome do escritório não foi mudado (--office vale só na primeira vez)." >&2
fi
# The program folder is the executable's folder: the program runs from a
# copy there. The copy is put in place by a rename, so a copy that is
# running from the folder keeps its file and a new one starts.
tmp="$(mktemp "$folder/.orvantis.XXXXXX")"
trap 'rm -f "$tmp"' EXIT
cp "$root/build/src/app/orvantis" "$tmp"
chmod 0750 "$tmp"
mv -f "$tmp" "$folder/orvantis"
trap - EXIT
# The word step's attach script and its package lie beside the program.
cp "$root/build/src/app/orvantis-word-attach.py" "$folder/"
mkdir -p "$folder/orvantis_word" && cp "$root/build/src/app/orvantis_word/"*.py "$folder/orvantis_word/"
exec "$folder/orvantis"
