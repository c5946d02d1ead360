#!/usr/bin/env bash
# Builds the program (installing what is missing), prepares a program folder
# for a new office the first time, and starts the program from it.
#   scripts/run.sh [FOLDER] [--office NAME]   (default folder: ./local)
# --office names the new office when the folder is prepared (the first time).
# Needs a screen (DISPLAY or WAYLAND_DISPLAY).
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
# The program's windows need a screen: said now, before the build, and not
# after a new office's master password.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: o programa precisa de uma tela (DISPLAY ou WAYLAND_DISPLAY); rode-o numa sessão gráfica." >&2
  exit 2
fi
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
# Renamed over, a file another member of the office's group put there is
# replaced too, where copying onto it would be refused.
tmp=""
trap 'rm -f "$tmp"' EXIT
place() { # place SOURCE DESTINATION MODE
  tmp="$(mktemp "$(dirname "$2")/.orvantis.XXXXXX")"
  cp "$1" "$tmp"
  chmod "$3" "$tmp"
  mv -f "$tmp" "$2"
  tmp=""
}
place "$root/build/src/app/orvantis" "$folder/orvantis" 0750
# The word step's attach script and its package lie beside the program.
place "$root/build/src/app/orvantis-word-attach.py" "$folder/orvantis-word-attach.py" 0640
if [ ! -d "$folder/orvantis_word" ]; then
  mkdir "$folder/orvantis_word"
  chmod 2770 "$folder/orvantis_word"
fi
for f in "$root/build/src/app/orvantis_word/"*.py; do
  place "$f" "$folder/orvantis_word/$(basename "$f")" 0640
done
trap - EXIT
exec "$folder/orvantis"
