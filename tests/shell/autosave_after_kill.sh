#!/usr/bin/env bash
# The autosave after an unclean end, as a user meets it (run inside an X server):
#   autosave_after_kill.sh ROOFCALC PROJECT.roof WORKDIR
# roofcalc opens the project; "Новый" and a name typed into "Данные объекта" make unsaved work,
# which the autosave writes within a second; the program is killed with SIGKILL; the next start
# offers the work back, and "Да" shows it again as the unsaved project it was.
set -uo pipefail
prog=$1 example=$2 work=$3
mkdir -p "$work"
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config ROOFCALC_AUTOSAVE_SECONDS=1
autosave=$work/state/roofcalc/autosave.roof
openbox >/dev/null 2>&1 &
sleep 1

fail() {
  echo "autosave after kill: $*" >&2
  for w in $(xdotool search --class roofcalc 2>/dev/null); do
    echo "  window: $(xdotool getwindowname "$w" 2>/dev/null)" >&2
  done
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}
# The visible window of the program whose title holds TEXT. Titles are read from _NET_WM_NAME,
# which is UTF-8 whatever the program's locale; xdotool's own --name matching is not.
wait_window() {  # TEXT SECONDS
  local i w
  for ((i = 0; i < $2 * 10; i++)); do
    for w in $(xdotool search --onlyvisible --class roofcalc 2>/dev/null); do
      [[ $(xdotool getwindowname "$w" 2>/dev/null) == *"$1"* ]] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# The locale goes to the program alone: xdotool under a locale that is not installed here would
# lose the Cyrillic of the titles.
env LC_NUMERIC=ru_RU.UTF-8 "$prog" "$example" >"$work/first.log" 2>&1 &
pid=$!
main=$(wait_window 'Склад в Казани' 30) || fail "the project did not open"
xdotool windowfocus --sync "$main" key ctrl+n
dialog=$(wait_window 'Данные объекта' 10) || fail "\"Новый\" showed no object data"
xdotool windowfocus --sync "$dialog" type --delay 30 'Sklad-2'
xdotool key Return
for ((i = 0; i < 100; i++)); do
  grep -qs '"name": "Sklad-2"' "$autosave" && break
  sleep 0.1
done
grep -qs '"name": "Sklad-2"' "$autosave" || fail "no autosave of the unsaved work"
kill -9 "$pid"
wait "$pid" 2>/dev/null

env LC_NUMERIC=ru_RU.UTF-8 "$prog" >"$work/second.log" 2>&1 &
pid=$!
box=$(wait_window 'Расчет ТАЛВИРОН' 30) || fail "the next start did not offer the autosave"
xdotool windowfocus --sync "$box" key Return  # "Да"
wait_window 'Sklad-2* — Программа' 10 >/dev/null || fail "the work did not come back as unsaved"
kill -9 "$pid"
wait "$pid" 2>/dev/null
echo "autosave after kill: offered and taken back"
