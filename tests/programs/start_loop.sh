#!/usr/bin/env bash
# Starts the program on a fresh demo installation again and again under a
# virtual X server, as a user starts it, and leaves each start's login window
# by Esc. Every start must end by itself with status 0; the standard error of
# a start that does not is shown.
# Arguments: program, data dictionary, templates folder, number of starts.
set -uo pipefail
# The program's real window system, whatever the other tests run on.
export QT_QPA_PLATFORM=xcb
if [ -z "${UGYV_START_LOOP_DISPLAY:-}" ]; then
  export UGYV_START_LOOP_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
program=$1 dictionary=$2 templates=$3 starts=${4:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
UGYVITEL_DEMO_PASSWORD=x "$program" --make-demo "$work/demo/" "$dictionary" "$templates" >/dev/null || exit 1
year=$(date +%y)

running() { kill -0 "$1" 2>/dev/null; }

failed=0
for ((i = 1; i <= starts; i++)); do
  "$program" "/P:$work/demo/Program/" "/D:$work/demo/DEMO/" "/S:$year" 2>"$work/stderr" &
  pid=$!
  window=
  for ((tick = 0; tick < 200; tick++)); do
    running "$pid" || break
    window=$(xdotool search --onlyvisible --name "Bejelentkezés" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  if [ -n "$window" ]; then
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --window "$window" Escape
  fi
  for ((tick = 0; tick < 200; tick++)); do
    running "$pid" || break
    sleep 0.05
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ] || [ -z "$window" ]; then
    failed=$((failed + 1))
    echo "start $i: status $status$([ -n "$window" ] || echo ', no login window')"
    cat "$work/stderr"
  fi
done
echo "$((starts - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
