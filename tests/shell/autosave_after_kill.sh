#!/usr/bin/env bash
# The autosave after an unclean end, as a user meets it (run inside an X server):
#   autosave_after_kill.sh ROOFCALC PROJECT.roof WORKDIR
# Two copies of roofcalc run at once, as a file manager starts them: the first opens the project,
# and in each "Новый" and a name typed into "Данные объекта" make unsaved work, which each copy's
# autosave writes within a second. Both are killed with SIGKILL. The next start offers the newest
# work ("Да" shows it again as the unsaved project it was) and says that the other waits; that
# copy is killed too. The start after offers both again: Escape keeps the first for later, and
# "Да" at the second brings back the first copy's work.
set -uo pipefail
prog=$1 example=$2 work=$3
mkdir -p "$work"
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config ROOFCALC_AUTOSAVE_SECONDS=1
state=$work/state/roofcalc
openbox >/dev/null 2>&1 &
sleep 1

pids=()
fail() {
  echo "autosave after kill: $*" >&2
  for w in $(xdotool search --class roofcalc 2>/dev/null); do
    echo "  window: $(xdotool getwindowname "$w" 2>/dev/null)" >&2
  done
  ls -la "$state" >&2
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  exit 1
}
# The visible window of the program PID whose title holds TEXT. Titles are read from
# _NET_WM_NAME, which is UTF-8 whatever the program's locale; xdotool's own --name matching is
# not.
wait_window() {  # PID TEXT SECONDS
  local i w
  for ((i = 0; i < $3 * 10; i++)); do
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
      [[ $(xdotool getwindowname "$w" 2>/dev/null) == *"$2"* ]] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# Starts roofcalc with the arguments; its process id in $pid. The locale goes to the program
# alone: xdotool under a locale that is not installed here would lose the Cyrillic of the titles.
start() {
  env LC_NUMERIC=ru_RU.UTF-8 "$prog" "$@" >>"$work/roofcalc.log" 2>&1 &
  pid=$!
  pids+=("$pid")
}
# In the copy PID: "Новый", NAME typed into "Данные объекта", and the autosave that holds it.
new_project() {  # PID MAIN-WINDOW NAME
  xdotool windowfocus --sync "$2" key ctrl+n
  dialog=$(wait_window "$1" 'Данные объекта' 10) || fail "\"Новый\" showed no object data"
  xdotool windowfocus --sync "$dialog" type --delay 30 "$3"
  xdotool key Return
  for ((i = 0; i < 100; i++)); do
    grep -qs "\"name\": \"$3\"" "$state"/autosave-*.roof && return 0
    sleep 0.1
  done
  fail "no autosave of the unsaved work $3"
}
# Presses KEY in the next message box of the copy PID.
answer() {  # PID KEY
  local box
  box=$(wait_window "$1" 'Расчет ТАЛВИРОН' 30) || fail "no message box where one was due"
  xdotool windowfocus --sync "$box" key "$2"
  for ((i = 0; i < 50; i++)); do
    xdotool getwindowname "$box" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
}
stop() {  # PID
  kill -9 "$1"
  wait "$1" 2>/dev/null
}

start "$example"
first=$pid
main=$(wait_window "$first" 'Склад в Казани' 30) || fail "the project did not open"
new_project "$first" "$main" 'Sklad-2'
start
second=$pid
main=$(wait_window "$second" 'Программа по расчету' 30) || fail "the second copy did not start"
new_project "$second" "$main" 'Sklad-3'
[ "$(ls "$state"/autosave-*.roof | wc -l)" = 2 ] || fail "not one autosave for each copy"
stop "$first"
stop "$second"

start
answer "$pid" Return  # "Да" to the newest, the second copy's work
answer "$pid" Return  # the other one waits for the next start
wait_window "$pid" 'Sklad-3* — Программа' 10 >/dev/null || fail "the newest work did not come back as unsaved"
stop "$pid"

start
answer "$pid" Escape  # the newest again: kept for later
answer "$pid" Return  # "Да" to the first copy's work
wait_window "$pid" 'Sklad-2* — Программа' 10 >/dev/null || fail "the first copy's work did not come back"
stop "$pid"
grep -qs '"name": "Sklad-3"' "$state"/autosave-*.roof || fail "the work kept for later is gone"
echo "autosave after kill: each copy's work offered and taken back"
