#!/usr/bin/env bash
# The main window as a user works it, on a virtual screen, through ../shared/tools/window-tree
# (or WINDOW_TREE): a session with the keyboard only (typing, arrows, Backspace, mnemonics) and
# one with the mouse only (keypad buttons and menu items clicked) each add up a shopping list,
# correct or extend it, insert a group total and erase the tape, answering the question once
# with Cancel and once with OK; memory is cleared and the question cancelled; a menu left with
# Escape gives the next key to the tape; a window killed with SIGKILL after typing gives the
# work back at the next start (its question answered Yes; RECOVERY_SHOT names a screenshot of
# the question). Each session's
# tape, as a screen reader reads it, is compared with what it must show. Not part of
# `make test` (the virtual screen's start is not always in time: a session is tried three times).
#
# Needs: xvfb xauth openbox xdotool dbus-x11 at-spi2-core python3-pyatspi imagemagick.
#
# Usage: scripts/check-window-sessions.sh [BUILD_DIR]
set -uo pipefail

build_dir=$(realpath "${1:-build}")
app="$build_dir/src/app/tallyroll"
tree=${WINDOW_TREE:-$(dirname "$0")/../../shared/tools/window-tree}
failed=0

# xdotool key names for typed text.
keys() {
  python3 -c "
import sys
names = {'.': 'period', '+': 'plus', '-': 'minus', '\n': 'Return', '\b': 'BackSpace'}
print(' '.join(names.get(c, c) for c in sys.argv[1]))" "$1"
}

# The tape cells the window shows after a session, on one line.
cells() { "$tree" "$@" -d 30 "$app" 2>&1 | sed -n "s/^ *table cell: //p" | tr '\n' ' '; }

check() {
  local name=$1 expected=$2; shift 2
  local shown
  for _ in 1 2 3; do
    shown=$(cells "$@")
    [ "$shown" = "$expected" ] && { echo "ok: $name"; return; }
  done
  echo "FAILED: $name"; echo "  shown:    $shown"; echo "  expected: $expected"; failed=1
}

list=$'12.50+3.99+7.25\n\n'
correct="Up Up Up Up Up $(keys $'\b\b\b\b\b4.99\n')"
check "keyboard: list, correction, decimal places, group total" \
  "'+12.500' ' ' '+4.990' ' ' '+7.250' ' ' '==========' '=' '24.740' 'T' '0.000' 'Z' '+5.00' ' ' '+5.00' ' ' '==========' '=' '10.00' 'T' '0.00' 'Z' '[' '34.740' 'g' ']' ' ' " \
  -k "$(keys "$list") $correct alt+d 3 Return Down Down Down Down Down $(keys $'5+5\n\n') alt+e g i"
check "keyboard: a menu left with Escape gives the next key to the tape" \
  "'+7.00' ' ' '==========' '=' '7.00' 'T' ' ' " -k "alt+e Escape 7 Return"
check "keyboard: Erase Tape cancelled" "'+12.00' ' ' '+5.00' ' ' '==========' '=' '17.00' 'T' '0.00' 'Z' ' ' " \
  -k "$(keys $'12+5\n\n') alt+e e Escape"
check "keyboard: Erase Tape confirmed" "' ' " -k "$(keys $'12+5\n\n') alt+e e Return"
check "keyboard: Erase Tape confirmed, then undone with Ctrl+Alt+Z" \
  "'+12.00' ' ' '+5.00' ' ' '==========' '=' '17.00' 'T' '0.00' 'Z' ' ' " \
  -k "$(keys $'12+5\n\n') alt+e e Return ctrl+alt+z"
check "keyboard: Clear Mem cancelled" \
  "'+100.00' ' ' '+50.00' ' ' '==========' '=' '150.00' 'T' ' ' '+150.00' ' ' '==========' '=' '150.00' 'T' '0.00' 'Z' ' ' " \
  -k "$(keys $'100+50\n') alt+o m alt+m t ctrl+a alt+m c Escape"
# Typed into, 3 s quiet (a copy is written 2 s after the last key), then `kill -9`: the home
# folder (and the recovery folder in it) is the next session's.
typed_then_killed() {
  local home=$1 typed=$2
  HOME=$home XDG_CONFIG_HOME=$home/.config xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
    openbox >/dev/null 2>&1 & wm=\$!; sleep 1
    '$app' >/dev/null 2>&1 & pid=\$!
    for i in \$(seq 1 40); do xdotool search --pid \$pid >/dev/null 2>&1 && break; sleep 0.25; done; sleep 1
    for k in $typed; do xdotool key \"\$k\"; sleep 0.2; done
    sleep 3; kill -9 \$pid; kill \$wm" 2>/dev/null
}
recovery_home=$(mktemp -d)
typed_then_killed "$recovery_home" "$(keys $'12+5\n\n30+')"
if [ -n "${RECOVERY_SHOT:-}" ]; then
  WINDOW_TREE_HOME=$recovery_home "$tree" -s "$RECOVERY_SHOT" -d 0 "$app" >/dev/null
fi
WINDOW_TREE_HOME=$recovery_home check "keyboard: killed with kill -9, restored at the next start" \
  "'+12.00' ' ' '+5.00' ' ' '==========' '=' '17.00' 'T' '0.00' 'Z' '+30.00' ' ' '+' ' ' " -k "alt+y"
rm -rf "$recovery_home"
check "mouse: keypad list and Group Total > Insert" \
  "'+12.50' ' ' '+3.99' ' ' '+7.25' ' ' '==========' '=' '23.74' 'T' '0.00' 'Z' '+5.00' ' ' '+5.00' ' ' '==========' '=' '10.00' 'T' '0.00' 'Z' '[' '33.74' 'g' ']' ' ' " \
  -a "1|2|decimal separator|5|0|add|3|decimal separator|9|9|add|7|decimal separator|2|5|equals|equals|5|add|5|equals|equals|Insert"
check "mouse: Erase Tape cancelled" "'+12.00' ' ' '+5.00' ' ' '==========' '=' '17.00' 'T' '0.00' 'Z' ' ' " \
  -a "1|2|add|5|equals|equals|Erase Tape|Cancel"
check "mouse: Erase Tape confirmed" "' ' " -a "1|2|add|5|equals|equals|Erase Tape|OK"
exit $failed
