#!/usr/bin/env bash
# roofcalc --export-pdf as a script calls it, with no display at all: the example project gives
# a PDF and status 0; a damaged project or a folder that cannot be written gives a message,
# status 1 and no file.
set -uo pipefail
roofcalc=$1
example=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_NUMERIC=ru_RU.UTF-8 timeout 60 "$roofcalc" "$@"; }

run --export-pdf "$example" "$dir/out.pdf" 2>"$dir/err" || fail "status $? ($(cat "$dir/err"))"
[ "$(head -c 5 "$dir/out.pdf")" = "%PDF-" ] || fail "no PDF written"

echo '{"format": "roofcalc-project", "version": 1, "object": ' >"$dir/broken.roof"
status=0
run --export-pdf "$dir/broken.roof" "$dir/broken.pdf" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "a damaged project gave status $status"
grep -q "broken.roof" "$dir/err" || fail "the message does not name the project: $(cat "$dir/err")"
[ ! -e "$dir/broken.pdf" ] || fail "a PDF was written for a damaged project"

status=0
run --export-pdf "$example" "$dir/missing/out.pdf" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "an unwritable file gave status $status"
grep -q "missing/out.pdf" "$dir/err" || fail "the message does not name the file: $(cat "$dir/err")"
[ "$(find "$dir" -name '*.tmp' | wc -l)" = 0 ] || fail "a temporary file was left"
echo "3 passed, 0 failed"
