#!/usr/bin/env bash
# Installs what the build, the tests and the program lack (Debian/Ubuntu),
# asking for sudo when not root. Sourced by build.sh; usable alone.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  # Links the test programs many times faster than the default linker.
  mold
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev
  libzip-dev libsodium-dev
  # The restore tests deflate their archives' entries themselves.
  zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # Qt's own buttons and dialogs in Portuguese.
  qt6-translations-l10n
  # Arial and Times New Roman, metric for metric, for the reports.
  fonts-liberation2
  # Reads back the reports' PDF in the tests.
  poppler-utils
  # The word processor the letters and forms open, and its scripting
  # interface the attach script uses (the -nogui build cannot attach).
  libreoffice-writer libreoffice-base libreoffice-base-drivers python3-uno
  # LibreOffice's own menus and dialogs in Portuguese.
  libreoffice-l10n-pt-br
  # How LibreOffice reads the forms database (SQLite) the petition forms
  # print into: unixODBC (odbcinst registers the data source) and the
  # SQLite ODBC driver.
  unixodbc libsqliteodbc
  # The tests that hold and press keys on an X server of their own, which
  # repeats a held key: the server, and XTest to press keys on it.
  xvfb libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
