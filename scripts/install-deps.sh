#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Both README commands call it; it does nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld clang
  qt6-base-dev libxcb1-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-serialport-dev
  libsqlite3-dev
  postgresql libpq-dev
  libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libixion-dev liborcus-dev libxlsxwriter-dev libzip-dev zlib1g-dev libfreexl-dev libboost-dev
  libcurl4-openssl-dev libgmime-3.0-dev
  qt6-translations-l10n iso-codes
  xvfb xauth xdotool x11-apps
  docx2txt libreoffice-writer-nogui
  poppler-utils python3-aiosmtpd openssl libxml2-utils libzint-dev zbar-tools dovecot-pop3d unrtf libsane-dev libsane1
  linux-perf
  python3-pyftpdlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
