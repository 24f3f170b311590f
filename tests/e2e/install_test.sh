#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and validates what the
# desktop gets: the .desktop entry, the two file types, the icons and the AppStream file.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
check() { if "$@"; then echo "ok: $*"; else echo "FAIL: $*"; failures=$((failures + 1)); fi; }
share="$prefix/share"
check test -x "$prefix/bin/plovix"
check test -f "$share/plovix/plvs.ico"
check desktop-file-validate "$share/applications/org.plovix.plovix.desktop"
# A Japanese desktop names and describes it in Japanese.
for key in 'Name\[ja\]' 'GenericName\[ja\]' 'Comment\[ja\]'; do
    check grep -q "^$key=" "$share/applications/org.plovix.plovix.desktop"
done
check appstreamcli validate --no-net --pedantic "$share/metainfo/org.plovix.plovix.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    check test -s "$share/icons/hicolor/${size}x$size/apps/plovix.png"
    check test -s "$share/icons/hicolor/${size}x$size/mimetypes/application-x-plovix-project.png"
done
# The file types: the database builds from the package, and each glob names its type.
check update-mime-database "$share/mime"
check grep -q "application/x-plovix-project:\*.plvx" "$share/mime/globs"
check grep -q "application/x-plovix-legacy-project:\*.plvs" "$share/mime/globs"
if [ $failures -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
