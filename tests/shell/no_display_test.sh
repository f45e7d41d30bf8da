#!/usr/bin/env bash
# roofcalc started where there is no usable display: one Russian line that says what to do and
# status 1, never Qt's abort with its English text. No display named at all; a named X display
# with no server behind it; the X platform asked for without a display.
set -u
program=$1
advice='Запустите программу на рабочем столе или через xvfb-run; расчеты без окна выполняет roofcalc-cli.'
# A display number that no X server here answers to.
dead=:97
while [ -e "/tmp/.X11-unix/X${dead#:}" ]; do dead=":$((${dead#:} + 1))"; done
fail=0
passed=0
check() {
  local expected=$1
  shift
  local err status
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 60 "$program" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "$*: exit status $status, expected 1"
    fail=1
  elif [ "$err" != "$expected" ]; then
    echo "$*: stderr: $err"
    fail=1
  else
    passed=$((passed + 1))
  fi
}
check "roofcalc: не найден дисплей (переменная DISPLAY не задана). $advice"
check "roofcalc: не найден дисплей (не удалось подключиться к дисплею «$dead»). $advice" DISPLAY=$dead
check "roofcalc: не найден дисплей (переменная DISPLAY не задана). $advice" QT_QPA_PLATFORM=xcb
echo "$passed passed, $((3 - passed)) failed"
exit "$fail"
