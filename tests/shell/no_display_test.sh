#!/usr/bin/env bash
# roofcalc started where there is no display: one Russian line that says what to do, status 1,
# and no window system touched (Qt would abort on its own with a platform-plugin error).
set -u
program=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
status=$?
expected='roofcalc: не найден дисплей (переменная DISPLAY не задана). Запустите программу на рабочем столе или через xvfb-run; расчеты без окна выполняет roofcalc-cli.'
fail=0
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; fail=1; }
[ "$err" = "$expected" ] || { echo "stderr: $err"; fail=1; }
exit "$fail"
