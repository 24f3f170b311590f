#!/usr/bin/env bash
# The translation files in translations/. Without arguments: writes plovix_en.ts and
# plovix_ja.ts from the vocabulary after a change of its texts (they are never edited by hand;
# a test keeps them equal to the vocabulary), and brings every other language's file up to
# it: new texts come unfinished, texts whose English changed are marked unfinished.
# With "new CODE" (fr, pt-BR): starts translations/plovix_CODE.ts for a new language.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build/release --target plovix_translations
mkdir -p translations
if [ "${1:-}" = new ]; then
    [ -n "${2:-}" ] || { echo "usage: scripts/translations.sh [new CODE]" >&2; exit 2; }
    QT_QPA_PLATFORM=offscreen build/release/app/plovix_translations translations --new "$2"
    echo "translations/plovix_$2.ts started: translate it, then rebuild"
else
    QT_QPA_PLATFORM=offscreen build/release/app/plovix_translations translations
    echo "translations/*.ts written"
fi
