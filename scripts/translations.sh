#!/usr/bin/env bash
# Writes translations/plovix_en.ts and translations/plovix_ja.ts from the vocabulary, after a
# change of its texts: the English and Japanese files are never edited by hand (a test keeps
# them equal to the vocabulary). A translator's language is a file of its own beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build/release --target plovix_translations
mkdir -p translations
QT_QPA_PLATFORM=offscreen build/release/app/plovix_translations translations
echo "translations/plovix_en.ts and translations/plovix_ja.ts written"
