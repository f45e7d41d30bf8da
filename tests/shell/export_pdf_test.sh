#!/usr/bin/env bash
# roofcalc --export-pdf as a script calls it: the example project gives a PDF and status 0
# with no display at all, with a display that cannot be used, and under a locale whose numbers
# take the point; a damaged project, a city gone from the data or a folder that cannot be
# written gives a message, status 1 and no file; what stands at the name and is no PDF is left
# as it was.
set -uo pipefail
roofcalc=$1
example=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
passed=0
# The environment's settings (words NAME=VALUE), then the export's two files.
export_pdf() {
  local settings=$1
  shift
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LANG -u LC_NUMERIC $settings \
    timeout 60 "$roofcalc" --export-pdf "$@"
}

# No display; a dead X display; an X platform named without any: the document all the same.
# Under the Russian settings, C and English ones alike, and with no calculation failing.
for setting in "LC_NUMERIC=ru_RU.UTF-8" "DISPLAY=:97 LC_ALL=C" \
               "QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8"; do
  rm -f "$dir/out.pdf"
  export_pdf "$setting" "$example" "$dir/out.pdf" 2>"$dir/err" ||
    fail "$setting: status $? ($(cat "$dir/err"))"
  [ "$(head -c 5 "$dir/out.pdf")" = "%PDF-" ] || fail "$setting: no PDF written"
  # Nothing of the program's own to say (Qt may still note its runtime folder).
  ! grep -q '^roofcalc' "$dir/err" || fail "$setting: $(cat "$dir/err")"
  passed=$((passed + 1))
done

echo '{"format": "roofcalc-project", "version": 1, "object": ' >"$dir/broken.roof"
status=0
export_pdf "" "$dir/broken.roof" "$dir/broken.pdf" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "a damaged project gave status $status"
grep -q "broken.roof" "$dir/err" || fail "the message does not name the project: $(cat "$dir/err")"
[ ! -e "$dir/broken.pdf" ] || fail "a PDF was written for a damaged project"
passed=$((passed + 1))

# A city that klimat.txt does not list is named, with the file, and not computed for another.
sed 's/"item": "Казань"/"item": "Атлантида"/' "$example" >"$dir/lost.roof"
grep -q Атлантида "$dir/lost.roof" || fail "the example has no city pick to change"
status=0
export_pdf "LC_NUMERIC=ru_RU.UTF-8" "$dir/lost.roof" "$dir/lost.pdf" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "a lost city gave status $status"
grep -q "«Атлантида» (его нет в файле klimat.txt)" "$dir/err" || fail "city not named: $(cat "$dir/err")"
grep -q "Выберите местонахождение." "$dir/err" || fail "computed anyway: $(cat "$dir/err")"
passed=$((passed + 1))

status=0
export_pdf "" "$example" "$dir/missing/out.pdf" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "an unwritable file gave status $status"
grep -q "missing/out.pdf" "$dir/err" || fail "the message does not name the file: $(cat "$dir/err")"
[ "$(find "$dir" -name '*.tmp' | wc -l)" = 0 ] || fail "a temporary file was left"
passed=$((passed + 1))

# What is already there: a PDF (an earlier report) is replaced, and so is an empty file (what
# mktemp gives a script); a file that is not a PDF (a project typed by mistake) and anything that
# is not a plain file are refused, named, and left as they were.
printf '%%PDF-1.4\n%%%%EOF\n' >"$dir/old.pdf"
export_pdf "" "$example" "$dir/old.pdf" 2>"$dir/err" || fail "an earlier PDF was not replaced: $(cat "$dir/err")"
[ "$(stat -c %s "$dir/old.pdf")" -gt 1000 ] || fail "the earlier PDF is unchanged"
: >"$dir/empty.pdf"
export_pdf "" "$example" "$dir/empty.pdf" 2>"$dir/err" || fail "an empty file was not written: $(cat "$dir/err")"
[ "$(head -c 5 "$dir/empty.pdf")" = "%PDF-" ] || fail "no PDF written into the empty file"
cp "$example" "$dir/project.roof"
mkfifo "$dir/pipe.pdf"
for target in "$dir/project.roof" "$dir/pipe.pdf"; do
  status=0
  export_pdf "" "$example" "$target" 2>"$dir/err" || status=$?
  [ "$status" = 1 ] || fail "$target: status $status"
  grep -q "Не удалось сохранить отчет «$target»" "$dir/err" || fail "$target: the message: $(cat "$dir/err")"
done
cmp -s "$dir/project.roof" "$example" || fail "a project was replaced by the report"
[ -p "$dir/pipe.pdf" ] || fail "the named pipe was replaced"
grep -q "это канал, а не обычный файл" "$dir/err" || fail "the pipe is not named as one: $(cat "$dir/err")"
# /dev/stdout into a pipe: refused in words, not a failure of the system's.
export_pdf "" "$example" /dev/stdout 2>"$dir/err" | cat >"$dir/piped"
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "/dev/stdout into a pipe: status $status"
grep -q "Не удалось сохранить отчет «/dev/stdout»: это канал, а не обычный файл" "$dir/err" ||
  fail "/dev/stdout into a pipe: $(cat "$dir/err")"
[ "$(find "$dir" -name '.*.tmp' | wc -l)" = 0 ] || fail "a temporary file was left"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
