#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
# Quiet and quick when everything is already there.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ lld pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
  qt6-l10n-tools breeze-icon-theme libqt6svg6
  libsqlcipher-dev sqlcipher libssl-dev libsodium-dev zlib1g-dev libwmf-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fonts-dejavu-core fonts-liberation2 xdg-utils e2fsprogs
  locales-all
  xvfb openbox x11-utils
)
# --list: the packages, one a line (scripts/check-deps.sh reads them).
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
