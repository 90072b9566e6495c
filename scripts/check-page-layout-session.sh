#!/usr/bin/env bash
# File > Page Layout worked with the keyboard on a virtual screen, as a user works it: a tape of
# 60 entries, then in the dialog a title, landscape and 2 column groups set manually, Apply;
# Print Preview, Print To PDF File. The PDF must be landscape, carry the title and print the
# columns twice across the page. The dialog's page layout tab is kept as a screenshot.
#
#   scripts/check-page-layout-session.sh [BUILD_DIR] [SCREENSHOT.png]
#
# Needs: xvfb xauth openbox xdotool imagemagick poppler-utils.
set -uo pipefail

build_dir=$(realpath "${1:-build}")
shot=${2:-}
app="$build_dir/src/app/tallyroll"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
pdf="$work/layout.pdf"

cat >"$work/session.sh" <<SESSION
set -u
openbox >/dev/null 2>&1 &
sleep 1
"$app" >/dev/null 2>&1 &
sleep 3
k() { xdotool key --delay 60 "\$@"; sleep 0.4; }
for _ in \$(seq 60); do xdotool key --delay 20 1 plus; done
k Return Return
k alt+f l
sleep 1
xdotool type --delay 40 "Quarterly Costs"
k alt+2 alt+l alt+s ctrl+a 2
[ -n "$shot" ] && import -window "\$(xdotool getactivewindow)" "$shot"
k Return
k alt+f v
sleep 2
k alt+f
sleep 1.5
xdotool type --delay 30 "$pdf"
k Return
sleep 3
SESSION

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/session.sh"
failed=0
expect() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi; }
expect "the PDF was written" '[ -s "$pdf" ]'
size=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\).*/\1 \2/p')
expect "its pages are landscape" '[ -n "$size" ] && awk "BEGIN{exit !(${size% *} > ${size#* })}"'
text=$(pdftotext -layout -f 1 -l 1 "$pdf" - 2>/dev/null)
expect "page 1 carries the title" 'grep -q "Quarterly Costs" <<<"$text"'
expect "page 1 prints 2 column groups" 'grep -Eq "Entries.*Entries" <<<"$text"'
exit $failed
