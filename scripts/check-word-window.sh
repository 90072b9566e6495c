#!/usr/bin/env bash
# The window's Word commands as a user works them, on a virtual screen: File > Print To Word
# Document File... writes a small tape; the same command on a long tape is cancelled half way
# (no file may be left); File > Print To Word Active Document opens the tape in the desktop's
# program for Word documents (LibreOffice Writer, when it is installed with xdg-utils). Keys
# go in with xdotool; screenshots of each step go to OUT_DIR. Not part of `make test`.
#
# Needs: xvfb xauth openbox xdotool imagemagick, and for the last step libreoffice-writer
# xdg-utils (apt-get).
#
# Usage: scripts/check-word-window.sh [BUILD_DIR] [OUT_DIR]
set -uo pipefail

build_dir=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$(mktemp -d)}")
mkdir -p "$out"
app="$build_dir/src/app/tallyroll"
cli="$build_dir/src/cli/tallyroll-cli"
for tool in xvfb-run openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "check-word-window: $tool is missing" >&2; exit 2; }
done

if [ -z "${CHECK_WORD_WINDOW_INSIDE:-}" ]; then
  # A small tape, and a long one (300,000 lines) that takes a few seconds to write.
  "$cli" tape --columns line,running-total,annotations \
    --keys $'1250.5+380.25+{Up}{Up}{Tab}Rent and power{Tab}{Down}{Down}\n\n12+7.5+\n\n' \
    --save "$out/small.tly" >/dev/null 2>&1
  python3 -c "import sys; sys.stdout.write('1+2+\n\n' * 60000)" |
    "$cli" tape --columns line,annotations --save "$out/long.tly" >/dev/null 2>&1
  CHECK_WORD_WINDOW_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build_dir" "$out"
fi

export XDG_CONFIG_HOME="$out/config"
rm -rf "$out/config" "$out/small.docx" "$out/long.docx"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
status=0
shot() { import -window root "$out/$1.png"; }
wait_window() {
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
# Starts the program on the file; its main window's id in $win, its process id in $pid.
start() {
  "$app" "$1" >/dev/null 2>&1 &
  pid=$!
  win=$(wait_window "Tallyroll - ") || { echo "FAIL: no main window for $1"; exit 1; }
  sleep 1
  xdotool windowactivate --sync "$win"
}
# File > Print To Word Document File..., the name typed into the save dialog.
print_to_word_file() {
  xdotool key alt+f; sleep 0.5; xdotool key w
  dialog=$(wait_window "Specify Word Document Filename") || { echo "FAIL: no save dialog"; shot no-dialog; return 1; }
  xdotool windowactivate --sync "$dialog"
  xdotool key ctrl+a; xdotool type --delay 20 "$1"; xdotool key Return
}

start "$out/small.tly"
print_to_word_file "$out/small.docx"
sleep 3
shot 1-small-written
if [ -s "$out/small.docx" ]; then echo "ok: the small tape was written"; else echo "FAIL: no small.docx"; status=1; fi
kill "$pid"; wait "$pid" 2>/dev/null

start "$out/long.tly"
print_to_word_file "$out/long.docx"
progress=$(wait_window "^Tallyroll$") || { echo "FAIL: no progress window"; status=1; }
sleep 1
shot 2-progress
# Alt+C: the Cancel button's mnemonic.
xdotool windowactivate --sync "$progress" 2>/dev/null; xdotool key alt+c
for _ in $(seq 1 50); do xdotool search --onlyvisible --name "^Tallyroll$" >/dev/null 2>&1 || break; sleep 0.2; done
sleep 1
shot 3-cancelled
if [ -e "$out/long.docx" ]; then echo "FAIL: the cancelled long.docx was written"; status=1; else echo "ok: cancelled, no file"; fi
if ls -a "$out" | grep -q tallyroll-save; then echo "FAIL: a temporary file was left"; status=1; fi
kill "$pid"; wait "$pid" 2>/dev/null

if command -v soffice >/dev/null && command -v xdg-open >/dev/null; then
  start "$out/small.tly"
  xdotool key alt+f; sleep 0.5; xdotool key d
  if writer=$(wait_window "Tallyroll Tape.docx"); then
    echo "ok: opened in \"$(xdotool getwindowname "$writer")\""
    sleep 6
    shot 4-active-document
    writer_pid=$(xdotool getwindowpid "$writer" 2>/dev/null)
    [ -n "$writer_pid" ] && kill "$writer_pid"
  else
    echo "FAIL: no word processor window"; shot 4-no-word-processor; status=1
  fi
  kill "$pid"; wait "$pid" 2>/dev/null
else
  echo "skipped: Print To Word Active Document (no soffice or xdg-open)"
fi
kill "$wm"
echo "$out"
exit $status
