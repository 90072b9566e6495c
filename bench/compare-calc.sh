#!/usr/bin/env bash
# Typing numbers through tallyroll-cli and printing them beside LibreOffice Calc, end to end
# (docs/performance.md, "Typing through tallyroll-cli beside LibreOffice Calc", and "Beside
# LibreOffice Calc" under "Printing a tape to PDF and paging its preview").
#
#   bench/compare-calc.sh [TALLYROLL_CLI] [COUNT] [RUNS] [PRINT_RUNS]
#
# Tallyroll: COUNT numbers ("1234.56" and the like, the same in both) typed as entries of one
# series ("1234.56+" each, then Enter for the total) into a new document, saved as a .tly file:
# `tallyroll-cli tape --save numbers.tly < keys.txt` (the printed tape goes to /dev/null). The
# same numbers each followed by Enter (a subtotal after every number) are timed too.
# LibreOffice Calc: the numbers in column A of a CSV file with =SUM below them, converted to an
# .ods file: `soffice --headless --convert-to ods numbers.csv`, with a user profile made
# beforehand so that its first start is not counted.
# The runs are interleaved (Calc, then Tallyroll, RUNS times); each line gives the wall clock,
# the CPU time (user + system) and the peak resident memory of the whole process tree, by
# /usr/bin/time. Then a script of 7,900,000 Escape keys shows that the keys are read in a
# fixed amount of memory. Last, printing to PDF, interleaved PRINT_RUNS times (default 1: Calc
# takes over a minute for 1,000,000 numbers): the numbers as a tape with its line numbers
# (Line, Entries and indicator columns), `tallyroll-cli tape --open lines.tly --pdf tape.pdf`,
# beside Calc printing the CSV file's sheet with its sum, `soffice --headless --convert-to pdf`.
set -euo pipefail

cli=${1:-build-bench/src/cli/tallyroll-cli}
count=${2:-1000000}
runs=${3:-3}
printRuns=${4:-1}
[ -x "$cli" ] || { echo "compare-calc.sh: no tallyroll-cli at '$cli' (make bench builds it)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "compare-calc.sh: /usr/bin/time is needed" >&2; exit 2; }

calcLabel="Calc: CSV with SUM to .ods"
tallyLabel="Tallyroll: entries, saved as .tly"
work=$(mktemp -d "${TMPDIR:-/tmp}/compare-calc.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The numbers, from a fixed seed: 0.00 to 9,999.99.
awk -v n="$count" 'BEGIN { srand(20261213); for (i = 0; i < n; i++) printf "%d.%02d\n", int(rand() * 10000), int(rand() * 100) }' \
    > "$work/numbers.txt"
awk '{ printf "%s+", $0 } END { printf "\n" }' "$work/numbers.txt" > "$work/entries.txt"
cp "$work/numbers.txt" "$work/enters.txt"
{ cat "$work/numbers.txt"; echo "=SUM(A1:A$count)"; } > "$work/numbers.csv"

# Prints "LABEL  wall s  cpu s  peak MB" for one run of the command.
measure() {
    local label=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "$@" > /dev/null 2> "$work/stderr.txt" ||
        { echo "compare-calc.sh: $label failed:" >&2; cat "$work/stderr.txt" >&2; exit 1; }
    read -r wall user system peak < "$work/time.txt"
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$system" -v p="$peak" \
        'BEGIN { printf "%-34s %7.2f s wall %7.2f s cpu %7.1f MB peak\n", l, w, u + s, p / 1024 }'
    printf '%s\t%s\t%s\n' "$label" "$wall" "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
        >> "$work/results.tsv"
}

# The median of column 2 (wall clock) or 3 (CPU) of the runs labelled so.
median() {
    awk -F '\t' -v l="$1" -v f="$2" '$1 == l { print $f }' "$work/results.tsv" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

calc=""
if command -v soffice > /dev/null && [ -e /usr/lib/libreoffice/program/libsclo.so ]; then
    calc=soffice
    profile="file://$work/profile"
    # The first start of a profile sets it up: not counted.
    printf '1\n2\n' > "$work/warm.csv"
    soffice -env:UserInstallation="$profile" --headless --convert-to ods --outdir "$work" "$work/warm.csv" > /dev/null 2>&1
else
    echo "LibreOffice Calc is not installed (package libreoffice-calc-nogui): Tallyroll alone."
fi

echo "$count numbers, $runs interleaved runs ($(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg))"
for run in $(seq "$runs"); do
    if [ -n "$calc" ]; then
        rm -f "$work/numbers.ods"
        measure "$calcLabel" soffice -env:UserInstallation="$profile" --headless --convert-to ods \
            --outdir "$work" "$work/numbers.csv"
        [ -s "$work/numbers.ods" ] || { echo "compare-calc.sh: Calc wrote no .ods" >&2; exit 1; }
    fi
    measure "$tallyLabel" sh -c "exec '$cli' tape --save '$work/entries.tly' < '$work/entries.txt'"
done
if [ -n "$calc" ]; then
    awk -v cw="$(median "$calcLabel" 2)" -v cc="$(median "$calcLabel" 3)" -v tw="$(median "$tallyLabel" 2)" \
        -v tc="$(median "$tallyLabel" 3)" \
        'BEGIN { printf "Medians: Calc %.2f s wall, %.2f s cpu; Tallyroll %.2f s wall, %.2f s cpu: %.2fx and %.2fx Calc\n",
                 cw, cc, tw, tc, tw / cw, tc / cc }'
fi
measure "Tallyroll: each number + Enter" sh -c "exec '$cli' tape --save '$work/enters.tly' < '$work/enters.txt'"
awk 'BEGIN { for (i = 0; i < 7900000; i++) printf "{Esc}" }' > "$work/escapes.txt"
measure "Tallyroll: 7,900,000 Escapes" sh -c "exec '$cli' tape < '$work/escapes.txt'"

"$cli" tape --columns line --save "$work/lines.tly" < "$work/entries.txt" > /dev/null
for run in $(seq "$printRuns"); do
    if [ -n "$calc" ]; then
        rm -f "$work/numbers.pdf"
        measure "Calc: CSV with SUM printed to PDF" soffice -env:UserInstallation="$profile" --headless \
            --convert-to pdf:calc_pdf_Export --outdir "$work" "$work/numbers.csv"
        [ -s "$work/numbers.pdf" ] || { echo "compare-calc.sh: Calc wrote no PDF" >&2; exit 1; }
    fi
    measure "Tallyroll: tape printed to PDF" sh -c "exec '$cli' tape --open '$work/lines.tly' --pdf '$work/tape.pdf' < /dev/null"
done
