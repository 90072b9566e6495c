#!/usr/bin/env bash
# The installed program as a desktop user meets it, on a virtual screen: installed into a
# temporary DESTDIR, started from its .desktop entry with a sample document (gio launch, as a
# file manager does), F1 on the tape opens the tape's help topic, Help > Help Tutorial opens the
# tutorial. Prints "ok: ..." per step and ends non-zero at the first failure; exit status 77 when
# a tool is missing. With SHOTS_DIR, the window and the help window are saved there as
# tape.png and help-window.png (the manual's pictures are made so).
#
# Needs: xvfb xauth openbox xdotool imagemagick libglib2.0-bin (apt-get).
#
# Usage: scripts/check-desktop.sh [BUILD_DIR] [SHOTS_DIR]
set -uo pipefail

build_dir=$(realpath "${1:-build}")
shots=${2:+$(realpath -m "$2")}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
for tool in xvfb-run openbox xdotool import gio; do
  command -v "$tool" >/dev/null || { echo "check-desktop: $tool is missing" >&2; exit 77; }
done

if [ -z "${CHECK_DESKTOP_INSIDE:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr >/dev/null || { echo "FAIL: install"; exit 1; }
  CHECK_DESKTOP_INSIDE="$work" xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build_dir" "$shots"
  exit $?
fi

work=$CHECK_DESKTOP_INSIDE
root="$work/root"
# The desktop finds the installed program, its entry and its data as it would under /usr.
export PATH="$root/usr/bin:$PATH"
export XDG_DATA_DIRS="$root/usr/share:/usr/share"
export XDG_CONFIG_HOME="$work/config"
cp "$source_dir/examples/household-budget.tly" "$work/"

openbox >/dev/null 2>&1 &
sleep 1
fail() { echo "FAIL: $1"; [ -n "$shots" ] && import -window root "$shots/failure.png" 2>/dev/null; exit 1; }
wait_window() {
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

gio launch "$root/usr/share/applications/org.tallyroll.Tallyroll.desktop" "$work/household-budget.tly" \
  >/dev/null 2>&1 &
main=$(wait_window "^Tallyroll - household-budget.tly$") || fail "the .desktop entry did not open the document"
pid=$(xdotool getwindowpid "$main")
[ "$(readlink "/proc/$pid/exe")" = "$root/usr/bin/tallyroll" ] || fail "the window is not the installed program's"
echo "ok: the installed program started from its .desktop entry with household-budget.tly"
sleep 1
xdotool windowactivate --sync "$main"
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  xdotool windowsize --sync "$main" 520 640; sleep 0.5
  import -window "$main" "$shots/tape.png"
fi

# The focus is on the tape: F1 opens the tape's topic.
xdotool key F1
help=$(wait_window "^Tallyroll Help - The tape and its series$") || fail "F1 on the tape opened no help on the tape"
echo "ok: F1 on the tape opened its topic"
# Its Close button (Alt+L) closes it.
xdotool windowactivate --sync "$help"; xdotool key alt+l
sleep 0.5
xdotool search --onlyvisible --name "^Tallyroll Help" >/dev/null 2>&1 && fail "the help window's Close left it open"

xdotool windowactivate --sync "$main"
xdotool key alt+h; sleep 0.5; xdotool key t
help=$(wait_window "^Tallyroll Help - Tutorial: the first shopping list$") || fail "Help > Help Tutorial opened no tutorial"
echo "ok: Help > Help Tutorial opened the tutorial"
if [ -n "$shots" ]; then
  xdotool windowsize --sync "$help" 760 560; sleep 0.5
  import -window "$help" "$shots/help-window.png"
fi
kill "$pid"
exit 0
