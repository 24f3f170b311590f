#!/usr/bin/env bash
# The real program's command-line forms, without a display: --help, --check, --convert,
# --run and --export on the fixtures, and the forms for many files, with their exit codes.
set -euo pipefail
program=$1
data=$(dirname "$0")/../data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export PLOVIX_NO_UPDATE_CHECK=1

failures=0
expect() {  # expect CODE COMMAND...
    local want=$1 got=0
    shift
    "$@" >"$work/out" 2>"$work/err" || got=$?
    if [ "$got" = "$want" ]; then echo "ok: exit $got from ${*:2}"; else
        echo "FAIL: exit $got, not $want, from ${*:2}"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}
expect 0 "$program" --help
expect 0 "$program" --check "$data/projects/every_kind.plvx"
expect 1 "$program" --check "$data/legacy/op_global.plvs"
expect 0 "$program" --convert "$data/legacy/layout5.p4.plvs" "$work/converted.plvx"
expect 0 "$program" --check "$work/converted.plvx"
expect 0 "$program" --run "$work/converted.plvx" "$work/ran.plvx"
expect 0 "$program" --export "$work/ran.plvx" "$work/drawing.svg"
expect 0 "$program" --export "$work/ran.plvx" "$work/drawing.png" --scale 2
expect 2 "$program" --run "$work/ran.plvx"
# The drawing and the program on paper: what --pages asks for, only for a PDF.
for pages in both drawing program; do
    expect 0 "$program" --export "$data/projects/every_kind.plvx" "$work/$pages.pdf" --pages "$pages" --frame stage
done
expect 0 "$program" --export "$data/projects/every_kind.plvx" "$work/default.pdf" --run
while read -r name count; do
    [ "$(pdfinfo "$work/$name.pdf" | awk '/^Pages:/ { print $2 }')" = "$count" ] ||
        { echo "FAIL: $name.pdf has not $count pages"; failures=$((failures + 1)); }
done <<<$'both 2\ndrawing 1\nprogram 1\ndefault 2'
pdftotext "$work/program.pdf" "$work/program.txt"
grep -q "repeat 4 times, loop variable D" "$work/program.txt" ||
    { echo "FAIL: the program is not text in the PDF"; failures=$((failures + 1)); }
expect 2 "$program" --export "$data/projects/every_kind.plvx" "$work/drawing.png" --pages drawing
expect 2 "$program" --export "$data/projects/every_kind.plvx" "$work/odd.pdf" --pages some
expect 1 "$program" --export "$data/legacy/op_global.plvs" "$work/refused.pdf"
expect 1 "$program" --export-dir "$work/pdfs" --format pdf --pages program "$data/projects/every_kind.plvx" \
    "$data/legacy/op_global.plvs"
[ "$(wc -l <"$work/out")" = 2 ] && [ -s "$work/pdfs/every_kind.pdf" ] && [ ! -e "$work/pdfs/op_global.pdf" ] ||
    { echo "FAIL: --export-dir --format pdf"; failures=$((failures + 1)); }
expect 2 "$program" --export-dir "$work/pngs" --pages program "$data/projects/every_kind.plvx"
# A class of 30 on A4 pages of fifteen cells, every name as text.
mkdir "$work/class"
for i in $(seq 30); do cp "$data/projects/every_kind.plvx" "$work/class/pupil$i.plvx"; done
expect 0 "$program" --sheet "$work/class.pdf" "$work/class"
[ "$(pdfinfo "$work/class.pdf" | awk '/^Pages:/ { print $2 }')" = 2 ] ||
    { echo "FAIL: the class sheet has not 2 pages"; failures=$((failures + 1)); }
pdftotext "$work/class.pdf" - | tr -d '\f' >"$work/class.txt"  # a page begins with a form feed
for i in $(seq 30); do
    grep -qx "pupil$i.plvx" "$work/class.txt" || { echo "FAIL: pupil$i not on the sheet"; failures=$((failures + 1)); }
done
[ ! -e "$work/refused.pdf" ] || { echo "FAIL: a refused file left a PDF"; failures=$((failures + 1)); }
# The run as an animation: its options, the limits that cut it (exit 3), a refused file.
for options in "" "--frame stage --scale 0.5" "--every 40" "--max-passes 100000"; do
    # shellcheck disable=SC2086  # the options are words
    expect 0 "$program" --gif "$data/projects/every_kind.plvx" "$work/run.gif" $options
    [ "$(head -c 6 "$work/run.gif")" = GIF89a ] || { echo "FAIL: no GIF from '$options'"; failures=$((failures + 1)); }
done
expect 3 "$program" --gif "$data/projects/every_kind.plvx" "$work/cut.gif" --max-passes 1
expect 3 "$program" --gif "$data/projects/every_kind.plvx" "$work/cut.gif" --max-frames 2
for bad in "--scale 2" "--every 0" "--max-frames 1" "--run" "--pages drawing"; do
    # shellcheck disable=SC2086
    expect 2 "$program" --gif "$data/projects/every_kind.plvx" "$work/bad.gif" $bad
done
expect 2 "$program" --gif "$data/projects/every_kind.plvx" "$work/not_a.png"
expect 1 "$program" --gif "$data/legacy/op_global.plvs" "$work/refused.gif"
[ ! -e "$work/refused.gif" ] && [ ! -e "$work/bad.gif" ] ||
    { echo "FAIL: a refused --gif left a file"; failures=$((failures + 1)); }
expect 1 "$program" --export-dir "$work/gifs" --format gif --scale 0.5 --every 2 "$data/projects/every_kind.plvx" \
    "$data/legacy/op_global.plvs"
[ "$(wc -l <"$work/out")" = 2 ] && [ -s "$work/gifs/every_kind.gif" ] && [ ! -e "$work/gifs/op_global.gif" ] ||
    { echo "FAIL: --export-dir --format gif"; failures=$((failures + 1)); }
expect 2 "$program" --export-dir "$work/gifs" --format png --every 2 "$data/projects/every_kind.plvx"
expect 2 "$program" --export-dir "$work/gifs" --format gif --run "$data/projects/every_kind.plvx"
# A module that calls itself before its end stops at the deepest call, with one line.
expect 0 "$program" --run "$data/projects/recursion.plvx" "$work/recursion.plvx"
[ "$(grep -c "^turtle 1: Too many modules" "$work/err")" = 1 ] ||
    { echo "FAIL: no one-line run error"; cat "$work/err"; failures=$((failures + 1)); }
# A class's files in one command each, on every processor, without a display.
expect 1 "$program" --check "$data/projects/every_kind.plvx" "$data/legacy/op_global.plvs"
[ "$(wc -l <"$work/out")" = 2 ] || { echo "FAIL: not one line per file"; failures=$((failures + 1)); }
expect 0 "$program" --summary "$work/class.csv" --run "$data/projects/every_kind.plvx" "$work/converted.plvx"
[ "$(wc -l <"$work/class.csv")" = 3 ] || { echo "FAIL: not a row per file"; failures=$((failures + 1)); }
expect 0 "$program" --export-dir "$work/pictures" "$data/projects/every_kind.plvx" "$work/ran.plvx"
expect 0 "$program" --sheet "$work/sheet.png" --run "$data/projects/every_kind.plvx" "$work/ran.plvx"
[ -s "$work/sheet.png" ] || { echo "FAIL: no sheet"; failures=$((failures + 1)); }
expect 2 "$program" --summary "$work/class.csv"
grep -q "<line" "$work/drawing.svg" || { echo "FAIL: no line in the SVG"; failures=$((failures + 1)); }
# A full disk or a quota, as a file-size limit without its signal: refused with the reason,
# the old file whole.
printf 'old' >"$work/full.plvx"
expect 1 bash -c 'trap "" XFSZ; ulimit -f 1; exec "$0" --export "$1" "$2" --scale 1' "$program" \
    "$data/projects/every_kind.plvx" "$work/full.svg"
expect 1 bash -c 'trap "" XFSZ; ulimit -f 1; exec "$0" --run "$1" "$2"' "$program" "$work/ran.plvx" "$work/full.plvx"
[ "$(cat "$work/full.plvx")" = old ] || { echo "FAIL: the old file changed"; failures=$((failures + 1)); }
grep -q "File too large" "$work/err" || { echo "FAIL: no reason"; cat "$work/err"; failures=$((failures + 1)); }
# A teacher who forgets OUT: the first pupil's project is never taken for it.
cp "$data/projects/every_kind.plvx" "$work/ann.plvx"
expect 2 "$program" --summary "$work/ann.plvx" "$work/ran.plvx"
cmp -s "$work/ann.plvx" "$data/projects/every_kind.plvx" || { echo "FAIL: ann.plvx overwritten"; failures=$((failures + 1)); }
# Names as the system gives them: not UTF-8 ("café" in Latin-1), or with a line break.
cp "$data/projects/every_kind.plvx" "$work/caf"$'\xe9'".plvx"
cp "$data/projects/every_kind.plvx" "$work/two"$'\n'"lines.plvx"
expect 0 "$program" --check "$work/caf"$'\xe9'".plvx" "$work/two"$'\n'"lines.plvx"
[ "$(wc -l <"$work/out")" = 2 ] && grep -q 'caf\\xE9.plvx: ok' "$work/out" && grep -q 'two\\nlines.plvx: ok' "$work/out" ||
    { echo "FAIL: names not one line each"; cat "$work/out"; failures=$((failures + 1)); }
if [ $failures -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
