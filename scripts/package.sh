#!/usr/bin/env bash
# Builds the release build and writes, into build/package/:
#   plovix_<version>_<arch>.deb                 the Debian package (Depends from the libraries)
#   plovix-<version>-linux-<arch>.tar.gz        an archive that runs from any folder
# A build folder other than build/release may be given, for the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${PLOVIX_PACKAGE_DIR:-build/package}

scripts/deps.sh build
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVIX_TESTS=OFF
fi
cmake --build "$build" --target plovix plovix_icons plovix_changelog
mkdir -p "$out"
out=$(cd "$out" && pwd)
(cd "$build" && cpack -B "$out" -G "DEB;TGZ" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb "$out"/*.tar.gz
