#!/usr/bin/env bash
# Writes a tape as a Word document with tallyroll-cli, converts it to PDF with LibreOffice
# headless and checks the PDF's text with pdftotext: the page heading and page number, the
# notes, the title, the headings, the lines and the footer. The first page is also rendered as
# a PNG image to look at. Not part of `make test`: it needs LibreOffice Writer
# (apt-get install libreoffice-writer-nogui) and poppler-utils.
#
# Usage: scripts/check-word-document.sh [BUILD_DIR] [OUT_DIR]
#   BUILD_DIR  the build folder with src/cli/tallyroll-cli (default: build)
#   OUT_DIR    where tape.tly, tape.docx, tape.pdf and tape-page-1.png go (default: a new
#              temporary folder, named at the end)
set -euo pipefail

build_dir=${1:-build}
out_dir=${2:-$(mktemp -d)}
cli="$build_dir/src/cli/tallyroll-cli"
mkdir -p "$out_dir"

for tool in soffice pdftotext pdftoppm; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-word-document: $tool is missing (packages libreoffice-writer-nogui, poppler-utils)" >&2
    exit 2
  fi
done
[ -x "$cli" ] || { echo "check-word-document: no $cli; build first" >&2; exit 2; }

# A tape of two series with a zero total, then its title, page heading and notes put into the
# saved document (the tool has no keys for them).
"$cli" tape --columns line,running-total,annotations \
  --keys $'1250.5+380.25+{Up}{Up}{Tab}Rent and power{Tab}{Down}{Down}\n\n12+7.5-\n\n' \
  --save "$out_dir/tape.tly" >/dev/null 2>&1 || true
[ -s "$out_dir/tape.tly" ] || { echo "check-word-document: the tape was not saved" >&2; exit 1; }
sed -i -e '0,/^Title=/s//Title=Household budget;December/' \
       -e '0,/^PageHeading=/s//PageHeading=Acme Ltd;Accounts/' \
       -e 's/^\[NoteText\]/[NoteText]\nNoteLine=Figures from the bank statement, \nNoteLine=checked twice./' \
       "$out_dir/tape.tly"

"$cli" tape --open "$out_dir/tape.tly" --docx "$out_dir/tape.docx" >/dev/null
# LibreOffice keeps its profile in HOME; a throw-away one keeps the user's untouched.
HOME="$out_dir/lo-home" soffice --headless --convert-to pdf --outdir "$out_dir" "$out_dir/tape.docx" >/dev/null
pdftotext -layout "$out_dir/tape.pdf" "$out_dir/tape.txt"

status=0
for text in "Acme Ltd" "Accounts" "Page 1" "Figures from the bank statement, checked twice." \
            "Household budget" "December" "Line" "Entries" "Running Total" "Annotations" \
            "+1,250.50" "+380.25" "1,630.75" "0.00" "Tape in $(realpath "$out_dir/tape.tly")"; do
  if ! grep -qF -- "$text" "$out_dir/tape.txt"; then
    echo "check-word-document: the PDF lacks \"$text\"" >&2
    status=1
  fi
done
pdftoppm -png -r 80 -f 1 -l 1 "$out_dir/tape.pdf" "$out_dir/tape-page"
echo "$out_dir"
exit $status
