#!/usr/bin/env bash
# Installs the Debian packages that Plovix needs and that are missing. Nothing is
# downloaded when everything is there already.
#   scripts/deps.sh build   what building and running need
#   scripts/deps.sh test    that, plus what the tests need (Xvfb and the X tools)
#   scripts/deps.sh bench   that, plus what the benchmarks need (Python for the references and
#                           Google Benchmark's comparison tool)
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
          libgl-dev nlohmann-json3-dev libsimdjson-dev libgif-dev libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-ipafont-gothic
          qt6-translations-l10n qt6-l10n-tools)
if [ "${1:-build}" = test ] || [ "${1:-build}" = bench ]; then
    packages+=(xvfb xdotool x11-utils imagemagick desktop-file-utils appstream shared-mime-info dpkg-dev lintian
               at-spi2-core python3-pyatspi dbus poppler-utils)
fi
if [ "${1:-build}" = bench ]; then
    packages+=(python3 python3-scipy libbenchmark-tools)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
