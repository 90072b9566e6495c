#!/usr/bin/env bash
# Makes the sample documents with tallyroll-cli, typing them as a user would:
#   examples/make-examples.sh [path/to/tallyroll-cli]
# The documents are kept in the repository; run this after a change of the file format.
set -euo pipefail
cli=${1:-build/src/cli/tallyroll-cli}
here=$(cd "$(dirname "$0")" && pwd)

# n copies of a key: keys 3 '{Down}'
keys() { local out=""; for ((i = 0; i < $1; i++)); do out+=$2; done; printf '%s' "$out"; }

# A household budget: three series (housing, food, transport) with a note on every line, a
# group total for the month, each total feeding a column of the results table. January's totals
# are copied to the table, then February's prices typed over January's and copied too; the
# table totals the two months.
budget='[EnableAnnots][ShowTableCols][EnableTable]'
budget+='850+120.4+38.9{Enter}{Enter}312.85+64.2{Enter}{Enter}49+72.3{Enter}{Enter}{Enter}'
budget+='{PgUp}{PgUp}{Tab}{Tab}Rent{Tab}{Tab}{Tab}Energy{Tab}{Tab}{Tab}Insurance{Tab}{Down}{Tab}1{Tab}Housing{Tab}'
budget+='{Down}{Tab}{Tab}Groceries{Tab}{Tab}{Tab}Market{Tab}{Down}{Tab}2{Tab}Food{Tab}'
budget+='{Down}{Tab}{Tab}Bus pass{Tab}{Tab}{Tab}Fuel{Tab}{Down}{Tab}3{Tab}Transport{Tab}'
budget+='{Down}{Down}{Tab}4{Tab}Month{Tab}[Table:CopyToTable]'
budget+="{PgUp}{PgUp}{Down}{SelectAll}+98.1{Enter}"
budget+="{PgUp}{PgUp}$(keys 6 '{Down}'){SelectAll}+298.4{Enter}"
budget+="{PgUp}{PgUp}$(keys 12 '{Down}'){SelectAll}+65.8{Enter}[Table:CopyToTable]"
for column in 1 2 3 4; do budget+="[Table:Cell=$column,1][Table:ShowColTotal=on]"; done
budget+='[View=Tape]'
"$cli" tape --keys "$budget" --save "$here/household-budget.tly" >/dev/null

# A timesheet in hours:minutes: Monday to Thursday typed, Friday worked out on the side tape
# (morning and afternoon) and linked into the week, so a corrected time there corrects the week.
timesheet='[EnableAnnots][EnableSideTape][ShowLinks]'
timesheet+='8:15+7:45+8:00+6:30+[BeginSide]12:15-8:30+17:20-13:00{Enter}[EndSideLink]{Enter}{Enter}'
timesheet+='{PgUp}{PgUp}{Tab}Monday{Tab}{Tab}Tuesday{Tab}{Tab}Wednesday{Tab}{Tab}Thursday (half day off){Tab}'
timesheet+='{Tab}Friday, from the side tape{Tab}{Down}{Tab}Week 50{Tab}'
timesheet+='[View=Side Tape]{PgUp}{PgUp}{Tab}Friday: left for lunch{Tab}{Tab}came in{Tab}{Tab}went home{Tab}{Tab}back from lunch{Tab}'
timesheet+='[View=Tape]'
"$cli" tape --keys "$timesheet" --save "$here/timesheet.tly" >/dev/null

# An invoice: each item's quantity times its price on the auxiliary tape "Items", the invoice on
# the main tape with its lines linked to the items' totals, delivery and a discount.
invoice='[EnableAnnots][ShowLinks][NewAuxTape=Items]3x45{Enter}{Enter}10x12.5{Enter}{Enter}2x89.9{Enter}{Enter}'
invoice+='{PgUp}{PgUp}{Tab}Office chairs: 3 at 45.00{Tab}{Down}{Down}{Down}{Down}{Tab}Desk lamps: 10 at 12.50{Tab}'
invoice+='{Down}{Down}{Down}{Down}{Tab}Monitor arms: 2 at 89.90{Tab}'
invoice+='[View=Tape]la4+la9+la14+15-20{Enter}{Enter}'
invoice+='{PgUp}{PgUp}{Tab}Office chairs{Tab}{Tab}Desk lamps{Tab}{Tab}Monitor arms{Tab}{Tab}Delivery{Tab}{Tab}Discount{Tab}'
invoice+='{Down}{Tab}Invoice total{Tab}'
"$cli" tape --keys "$invoice" --save "$here/invoice.tly" >/dev/null
