#!/usr/bin/env bash
# roofcalc --export-pdf as a script calls it, with no display at all: the example project gives
# a PDF and status 0; a damaged project or a folder that cannot be written gives a message,
# status 1 and no file; what stands at the name and is no PDF is left as it was.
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

# What is already there: a PDF (an earlier report) is replaced, and so is an empty file (what
# mktemp gives a script); a file that is not a PDF (a project typed by mistake) and anything that
# is not a plain file are refused, named, and left as they were.
printf '%%PDF-1.4\n%%%%EOF\n' >"$dir/old.pdf"
run --export-pdf "$example" "$dir/old.pdf" 2>"$dir/err" || fail "an earlier PDF was not replaced: $(cat "$dir/err")"
[ "$(stat -c %s "$dir/old.pdf")" -gt 1000 ] || fail "the earlier PDF is unchanged"
: >"$dir/empty.pdf"
run --export-pdf "$example" "$dir/empty.pdf" 2>"$dir/err" || fail "an empty file was not written: $(cat "$dir/err")"
[ "$(head -c 5 "$dir/empty.pdf")" = "%PDF-" ] || fail "no PDF written into the empty file"
cp "$example" "$dir/project.roof"
mkfifo "$dir/pipe.pdf"
for target in "$dir/project.roof" "$dir/pipe.pdf"; do
  status=0
  run --export-pdf "$example" "$target" 2>"$dir/err" || status=$?
  [ "$status" = 1 ] || fail "$target: status $status"
  grep -q "Не удалось сохранить отчет «$target»" "$dir/err" || fail "$target: the message: $(cat "$dir/err")"
done
cmp -s "$dir/project.roof" "$example" || fail "a project was replaced by the report"
[ -p "$dir/pipe.pdf" ] || fail "the named pipe was replaced"
grep -q "это канал, а не обычный файл" "$dir/err" || fail "the pipe is not named as one: $(cat "$dir/err")"
# /dev/stdout into a pipe: refused in words, not a failure of the system's.
run --export-pdf "$example" /dev/stdout 2>"$dir/err" | cat >"$dir/piped"
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "/dev/stdout into a pipe: status $status"
grep -q "Не удалось сохранить отчет «/dev/stdout»: это канал, а не обычный файл" "$dir/err" ||
  fail "/dev/stdout into a pipe: $(cat "$dir/err")"
[ "$(find "$dir" -name '.*.tmp' | wc -l)" = 0 ] || fail "a temporary file was left"
echo "6 passed, 0 failed"
