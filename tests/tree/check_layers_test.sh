#!/usr/bin/env bash
# scripts/check-layers on a small tree of its own: an include from a folder above is named with
# its file and line, also where the upper folder lies inside the lower one (frame/qt in frame),
# and includes from the own folder or below pass. Then the real src/ must pass.
set -euo pipefail
check=$1
src=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/frame/qt" "$tree/src/windows" "$tree/src/calc"
printf '#include "frame/numbers.h"\n#include "frame/qt/ui_services.h"\n' >"$tree/src/frame/numbers.h"
printf '#include "frame/numbers.h"\n#include "calc/calculations.h"\n#include <QDialog>\n' \
  >"$tree/src/frame/qt/reference_dialog.h"
printf '#include "frame/qt/reference_dialog.h"\n\n#include "shell/Mainunit.h"\n' \
  >"$tree/src/windows/Unit1.cpp"
printf '#include "calc/calculations.h"\n#include "data/wind_table.h"\n' >"$tree/src/calc/calculations.h"

status=0
out=$("$check" "$tree/src" 2>&1) || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, not 1: $out"; exit 1; }
grep -q 'src/frame/numbers.h:2: #include "frame/qt/ui_services.h": frame includes from frame/qt' <<<"$out" ||
  { echo "frame -> frame/qt not named: $out"; exit 1; }
grep -q 'src/windows/Unit1.cpp:3: #include "shell/Mainunit.h": windows includes from shell' <<<"$out" ||
  { echo "windows -> shell not named: $out"; exit 1; }
[ "$(grep -c 'lies above it' <<<"$out")" -eq 2 ] || { echo "more than the two named: $out"; exit 1; }

rm "$tree/src/windows/Unit1.cpp"
printf '#include "frame/numbers.h"\n' >"$tree/src/frame/numbers.h"
"$check" "$tree/src" >/dev/null || { echo "a clean tree refused"; exit 1; }

"$check" "$src"
