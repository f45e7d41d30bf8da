#!/usr/bin/env bash
# roofcalc-cli as a user runs it: in a folder with the shipped data files, under the Russian
# numeric locale and under point locales.
set -u
cli=$1
share=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$share/wind.txt" "$share/klimat.txt" "$share/materials.txt" "$dir/"
cd "$dir"
export LC_ALL=ru_RU.UTF-8
fail=0

out=$("$cli" fastener) || { echo "fastener failed: $?"; fail=1; }
lines=$(printf '%s\n' "$out" | wc -l)
# The second shipped region, I: both zones limited, 37 lines.
[ "$lines" -eq 37 ] || { echo "expected a report of 37 lines, got $lines"; fail=1; }
printf '%s\n' "$out" | grep -qx 'Регион:  I' || { echo "the second region is not selected"; fail=1; }

err=$("$cli" fastener Edit3= 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || { echo "Edit3= exited $status, expected 1"; fail=1; }
[ "$err" = "'' is not a valid floating point value." ] || { echo "Edit3= said: $err"; fail=1; }

"$cli" fastener Bogus=1 >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || { echo "unknown control exited $status, expected 2"; fail=1; }

# Under a point locale (the default of containers, common among engineers) the comma-written
# data still reads: the same reports, with the locale's point in the numbers the program writes.
points() { sed 's/\([0-9]\),\([0-9]\)/\1.\2/g'; }
ru_fastener=$("$cli" fastener | points)
ru_thermal=$("$cli" thermal MatCombo1=2 dEdit1=200 | grep -E '^(ГСОП|Требуется)')
for loc in C en_US.UTF-8; do
  out=$(LC_ALL=$loc "$cli" fastener 2>"$dir/err")
  status=$?
  [ "$status" -eq 0 ] || { echo "$loc: fastener exit $status"; fail=1; }
  [ -s "$dir/err" ] && { echo "$loc: fastener said: $(cat "$dir/err")"; fail=1; }
  printf '%s\n' "$out" | grep -qx 'Регион:  I' || { echo "$loc: the second region is not selected"; fail=1; }
  # The one fixed text with a decimal comma: "ширина 1,5 метра" of the edge zone.
  printf '%s\n' "$out" | grep -v 'ширина 1,5 метра' | grep '[0-9],[0-9]' &&
    { echo "$loc: a number written with a comma"; fail=1; }
  [ "$(printf '%s\n' "$out" | points)" = "$ru_fastener" ] ||
    { echo "$loc: the fastener report is not the Russian one with points:"
      diff <(printf '%s\n' "$ru_fastener") <(printf '%s\n' "$out" | points); fail=1; }

  out=$(LC_ALL=$loc "$cli" thermal MatCombo1=2 dEdit1=200 2>"$dir/err")
  status=$?
  [ "$status" -eq 0 ] || { echo "$loc: thermal exit $status"; fail=1; }
  [ -s "$dir/err" ] && { echo "$loc: thermal said: $(cat "$dir/err")"; fail=1; }
  [ "$(printf '%s\n' "$out" | grep -E '^(ГСОП|Требуется)')" = "$ru_thermal" ] ||
    { echo "$loc: thermal differs: $(printf '%s\n' "$out" | grep -E '^(ГСОП|Требуется)')"; fail=1; }

  # A typed number follows the locale: the point is taken, the comma refused.
  LC_ALL=$loc "$cli" fastener Edit6=20.5 >/dev/null 2>&1 || { echo "$loc: 20.5 refused"; fail=1; }
  err=$(LC_ALL=$loc "$cli" fastener Edit6=20,5 2>&1 >/dev/null)
  [ "$err" = "'20,5' is not a valid floating point value." ] || { echo "$loc: 20,5 said: $err"; fail=1; }
done

# The shipped climate and materials load without a message, and a catalogue row computes.
out=$("$cli" thermal MatCombo1=2 dEdit1=200 2>"$dir/err") || { echo "thermal failed: $?"; fail=1; }
[ -s "$dir/err" ] && { echo "thermal said: $(cat "$dir/err")"; fail=1; }
printf '%s\n' "$out" | grep -qx 'Район строительства:  г.Москва' || { echo "the first city is not selected"; fail=1; }
printf '%s\n' "$out" | grep -q '^Требуется: [1-9][0-9]* мм$' || { echo "thermal gave no thickness"; fail=1; }

# The shipped climate is the 2012 edition of the climate code: Москва -25 / 205 / -2,2, and
# Ульяновск (the 59th city) -31 / 212 / -5,4, at 20 °C inside.
out=$("$cli" thermal)
printf '%s\n' "$out" | grep -qx 'ГСОП = 4552' || { echo "Москва: $(printf '%s\n' "$out" | grep ГСОП)"; fail=1; }
printf '%s\n' "$out" | grep -qx 'Температура воздуха наиболее холодной пятидневки = -25 °С' ||
  { echo "Москва: wrong five-day temperature"; fail=1; }
out=$("$cli" thermal RegionCombo=58)
printf '%s\n' "$out" | grep -qx 'Район строительства:  г.Ульяновск' || { echo "city 58 is not Ульяновск"; fail=1; }
printf '%s\n' "$out" | grep -qx 'ГСОП = 5385' || { echo "Ульяновск: $(printf '%s\n' "$out" | grep ГСОП)"; fail=1; }

# batch: the real process reads JSON Lines on stdin and answers each line in order, with the
# report of the single run; a bad line is answered and the rest still run (exit status 1).
python3 - "$cli" <<'PY' || fail=1
import json, subprocess, sys
cli = sys.argv[1]
cases = [["fastener", "Edit2=36", "RegionComboBox=3"], ["thermal", "MatCombo1=2", "dEdit1=200"],
         ["vapour", "Edit2=x"]]
lines = [json.dumps({"calc": c[0], "actions": c[1:]}, ensure_ascii=False) for c in cases]
lines.insert(1, "not json")
run = subprocess.run([cli, "batch"], input="\n".join(lines) + "\n", capture_output=True, text=True)
answers = [json.loads(a) for a in run.stdout.splitlines()]
ok = run.returncode == 1 and len(answers) == 4 and answers[1]["exit"] == 2
for case, answer in zip(cases, answers[:1] + answers[2:]):
    single = subprocess.run([cli] + case, capture_output=True, text=True)
    if single.returncode == 0:
        ok = ok and "\n".join(answer["report"]) + "\n" == single.stdout
    else:
        ok = ok and answer == {"error": single.stderr.rstrip("\n"), "exit": single.returncode}
if not ok:
    print("batch answers differ from the single runs:", run.returncode, run.stdout[:400])
sys.exit(0 if ok else 1)
PY

# The shipped example project, written with decimal commas, means the same numbers under every
# locale: its report, and a calculation from it in a batch.
example=$share/examples/warehouse-kazan.roof
aside() { tr '.' ','; }
ru_report=$("$cli" report "$example" 2>"$dir/err") || { echo "report of the example: $?"; fail=1; }
[ -s "$dir/err" ] && { echo "report of the example said: $(cat "$dir/err")"; fail=1; }
request='{"calc": "membrane", "project": "'$example'"}'
ru_batch=$(printf '%s\n' "$request" | "$cli" batch) || { echo "batch of the example: $?"; fail=1; }
for loc in C en_US.UTF-8; do
  out=$(LC_ALL=$loc "$cli" report "$example" 2>"$dir/err")
  status=$?
  [ "$status" -eq 0 ] || { echo "$loc: report of the example exit $status: $(cat "$dir/err")"; fail=1; }
  [ -s "$dir/err" ] && { echo "$loc: report of the example said: $(cat "$dir/err")"; fail=1; }
  [ "$(printf '%s\n' "$out" | aside)" = "$(printf '%s\n' "$ru_report" | aside)" ] ||
    { echo "$loc: the example's report differs:"
      diff <(printf '%s\n' "$ru_report" | aside) <(printf '%s\n' "$out" | aside); fail=1; }
  out=$(printf '%s\n' "$request" | LC_ALL=$loc "$cli" batch) ||
    { echo "$loc: batch of the example: $? $out"; fail=1; }
  [ "$(printf '%s\n' "$out" | aside)" = "$(printf '%s\n' "$ru_batch" | aside)" ] ||
    { echo "$loc: the example's batch answer differs: $out"; fail=1; }
done

[ "$fail" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$fail"
