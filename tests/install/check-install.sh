#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the installed tree: the two programs,
# the desktop entry, the document type (its magic found by the desktop's type database), the
# icons in every size, the AppStream metainfo, the manual pages, the manual with a page for
# every command, the sample documents. desktop-file-validate and appstreamcli check their files;
# the test is skipped (77) only when those tools are missing.
#
# Usage: tests/install/check-install.sh BUILD_DIR
set -uo pipefail
build_dir=$(realpath "$1")
for tool in desktop-file-validate appstreamcli update-mime-database gio groff; do
  command -v "$tool" >/dev/null || { echo "check-install: $tool is missing (scripts/install-deps.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
status=0
fail() { echo "FAIL: $*"; status=1; }

DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
share="$root/usr/share"
id=org.tallyroll.Tallyroll

for program in tallyroll tallyroll-cli; do
  [ -x "$root/usr/bin/$program" ] || fail "no program bin/$program"
done
# Nothing is installed outside the prefix.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "installed outside /usr: $outside"

for file in "applications/$id.desktop" "metainfo/$id.metainfo.xml" mime/packages/tallyroll.xml \
            "icons/hicolor/scalable/apps/$id.svg" icons/hicolor/scalable/mimetypes/application-x-tallyroll.svg \
            man/man1/tallyroll.1 man/man1/tallyroll-cli.1 tallyroll/manual/index.html tallyroll/manual/terms.html \
            tallyroll/manual/tutorial.html tallyroll/manual/manual.css tallyroll/manual/images/tape.png \
            tallyroll/examples/household-budget.tly tallyroll/examples/timesheet.tly tallyroll/examples/invoice.tly \
            doc/tallyroll/copyright; do
  [ -s "$share/$file" ] || fail "no $file"
done

# Every icon size, each PNG as large as its folder says.
for size in 16 24 32 48 64 128 256; do
  for icon in "apps/$id" mimetypes/application-x-tallyroll; do
    png="$share/icons/hicolor/${size}x${size}/$icon.png"
    [ -s "$png" ] || { fail "no ${size}x${size}/$icon.png"; continue; }
    read -r width height < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$png")
    [ "$width x $height" = "$size x $size" ] || fail "${size}x${size}/$icon.png is $width x $height"
  done
done

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=tallyroll %f' "$share/applications/$id.desktop" || fail "the desktop entry does not pass the file"
grep -qx 'Categories=Office;Calculator;' "$share/applications/$id.desktop" || fail "the desktop entry's categories"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q '<screenshot type="default">' "$share/metainfo/$id.metainfo.xml" || fail "the metainfo has no screenshot"

# The document type: a file that only begins like a Tallyroll document is one, by its magic.
cp -r "$share/mime" "$work/mime"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database"
printf '[Tallyroll File Version 3]\r\n[GlobalParameters]\r\n' >"$work/no-extension"
cp "$share/tallyroll/examples/invoice.tly" "$work/invoice.tly"
for file in no-extension invoice.tly; do
  type=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work:/usr/share" gio info -a standard::content-type "$work/$file" |
         sed -n 's/^ *standard::content-type: //p')
  [ "$type" = application/x-tallyroll ] || fail "$file is seen as '$type'"
done

# The manual pages render without warnings; the tool's lists every command of its --help.
for page in tallyroll tallyroll-cli; do
  warnings=$(groff -man -Tutf8 -ww -z "$share/man/man1/$page.1" 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
commands=$("$root/usr/bin/tallyroll-cli" tape --help | grep -o '^    \[[A-Za-z:]*' | sed 's/^ *\[//')
[ -n "$commands" ] || fail "tallyroll-cli tape --help lists no commands"
for command in $commands; do
  grep -q "^ *\[$command" "$share/man/man1/tallyroll-cli.1" || fail "tallyroll-cli.1 lacks $command"
  page="$share/tallyroll/manual/commands/${command/:/-}.html"
  [ -s "$page" ] || fail "the manual has no page for $command"
done

# The installed tool reads the installed sample documents.
invoice=$("$root/usr/bin/tallyroll-cli" tape --open "$share/tallyroll/examples/invoice.tly" --keys '')
grep -qP '\t434\.80\tT\t' <<<"$invoice" || fail "the installed tallyroll-cli does not read the installed invoice"

[ $status -eq 0 ] && echo "ok: the installed tree is complete"
exit $status
