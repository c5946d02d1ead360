#!/usr/bin/env bash
# Builds the program (installing what is missing), prepares a local program
# folder for a new office the first time, and starts the program from it.
#   scripts/run.sh [FOLDER]      (default: ./local)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="${1:-$root/local}"
"$root/scripts/build.sh"

if [ ! -e "$folder/Orvantis.Ini" ]; then
  "$root/build/src/app/orvantis-init" "$folder"
fi
# The program folder is the executable's folder: the program runs from a copy there.
cp "$root/build/src/app/orvantis" "$folder/orvantis"
exec "$folder/orvantis"
