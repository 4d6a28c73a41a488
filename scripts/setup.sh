#!/usr/bin/env bash
# Installs what Kelvo needs on a Debian 12 machine (as root), only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools
  libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev libcurl4-openssl-dev libtbb-dev
  qtkeychain-qt6-dev xvfb xauth zlib1g-dev fontconfig fonts-dejavu-core
  python3 locales desktop-file-utils poppler-utils jq
  dpkg-dev file debootstrap help2man lintian
  python3-openpyxl python3-docx fonts-crosextra-carlito python3-fonttools
  libreoffice-writer-nogui
  valgrind
  xdg-utils python3-pyftpdlib python3-openssl qt6-translations-l10n ca-certificates
  dosfstools fusefat
  clang lld libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
