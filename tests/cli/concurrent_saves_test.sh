#!/usr/bin/env bash
# Two roofcalc-cli --save into one project at the same moment, as two scripts (or a script and
# a user) do: each reads the project, adds its calculation and writes it whole, so without
# taking turns the later write drops the earlier one's calculation. ROUNDS rounds (100 by
# default), each into a project of its own; every project must end with both calculations, and
# nothing may be left beside them.
#   concurrent_saves_test.sh ROOFCALC-CLI SHARE
set -u
cli=$1
share=$2
rounds=${ROUNDS:-100}
# In memory where there is a tmpfs: the saves' flushes to the disk cost nothing there, and the
# rounds take seconds instead of tens.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then dir=$(mktemp -d -p /dev/shm); else dir=$(mktemp -d); fi
trap 'rm -rf "$dir"' EXIT
cp "$share/wind.txt" "$share/klimat.txt" "$share/materials.txt" "$dir/"
cd "$dir"
mkdir saves
export LC_ALL=ru_RU.UTF-8

failed_runs=0
"$cli" fastener Edit6=20 --save base.roof >/dev/null || { echo "FAIL: no first project"; exit 1; }
for ((i = 1; i <= rounds; i++)); do
  # Half the rounds add to an existing project, half make it: both paths race alike.
  if ((i % 2)); then cp base.roof "saves/$i.roof"; fi
  "$cli" vapour Edit2=$((10 + i % 7)) --save "saves/$i.roof" >/dev/null 2>>errors &
  first=$!
  "$cli" insulation Edit3=$((1 + i % 5)) --save "saves/$i.roof" >/dev/null 2>>errors &
  second=$!
  wait "$first" || failed_runs=$((failed_runs + 1))
  wait "$second" || failed_runs=$((failed_runs + 1))
done
[ "$failed_runs" -eq 0 ] || { echo "FAIL: $failed_runs saves failed: $(head -3 errors)"; exit 1; }

# Each project parsed as JSON: which calculations it holds.
python3 - "$rounds" <<'PY' || exit 1
import json, sys
rounds = int(sys.argv[1])
lost = []
for i in range(1, rounds + 1):
    with open(f"saves/{i}.roof", encoding="utf-8") as f:
        calcs = set(json.load(f)["calculations"])
    want = {"vapour", "insulation"} | ({"fastener"} if i % 2 else set())
    if calcs != want:
        lost.append(f"{i}: {sorted(calcs)}")
if lost:
    print(f"FAIL: {len(lost)} of {rounds} rounds lost a calculation, e.g. " + "; ".join(lost[:3]))
    sys.exit(1)
PY
left=$(cd saves && ls -A | grep -v '\.roof$' | head -3)
[ -z "$left" ] || { echo "FAIL: left beside the projects: $left"; exit 1; }
echo "$rounds passed, 0 failed"
