#!/usr/bin/env bash
# The packages for schools, made from a build folder: the Debian package holds what a desktop
# needs, depends on the libraries the program links, passes lintian without an error, and its
# unpacked program answers --help and --check; the archive runs from any folder.
set -euo pipefail
build=$1
data=$(cd "$(dirname "$0")/../data" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export PLOVIX_NO_UPDATE_CHECK=1

failures=0
check() {  # check WHAT COMMAND...
    local what=$1
    shift
    if "$@" >"$work/out" 2>&1; then echo "ok: $what"; else
        echo "FAIL: $what"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

(cd "$build" && cpack -B "$work/package" -G "DEB;TGZ" >/dev/null)
deb=$(ls "$work"/package/plovix_*_*.deb)
archive=$(ls "$work"/package/plovix-*-linux-*.tar.gz)

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/plovix ./usr/share/applications/org.plovix.plovix.desktop \
    ./usr/share/mime/packages/plovix.xml ./usr/share/metainfo/org.plovix.plovix.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/plovix.png ./usr/share/doc/plovix/copyright \
    ./usr/share/doc/plovix/changelog.gz ./usr/share/plovix/examples/square.plvx \
    ./usr/share/doc/plovix/examples/Plovix.conf; do
    check "the package holds $path" grep -qx "$path" "$work/contents"
done
check "it depends on the Qt libraries it links" sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
# Installed without recommends, as schools do, it still starts and shows kana.
check "it depends on Qt's platform plugins" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'qt6-qpa-plugins'"
check "and on a Japanese font" sh -c "dpkg-deb -f '$deb' Depends | grep -Eq 'fonts-(ipafont|noto-cjk)'"
if command -v lintian >/dev/null; then
    lintian "$deb" >"$work/lintian" 2>&1 || true
    check "lintian reports no error" sh -c "! grep -q '^E:' '$work/lintian'"
    cat "$work/lintian"
else
    echo "skipped: lintian is not installed, so the package was not checked by it"
fi

dpkg-deb -x "$deb" "$work/root"
check "the unpacked program answers --help" "$work/root/usr/bin/plovix" --help
check "and checks a project" "$work/root/usr/bin/plovix" --check "$data/projects/every_kind.plvx"

# The archive, from a folder of its own, started from elsewhere.
mkdir -p "$work/stick"
tar -xzf "$archive" -C "$work/stick"
program=$(ls "$work"/stick/plovix-*/bin/plovix)
check "the archive's program runs from any folder" sh -c "cd / && '$program' --check '$data/projects/every_kind.plvx'"
check "and finds its examples beside itself" test -f "$(dirname "$program")/../share/plovix/examples/tree.plvx"

if [ $failures -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
