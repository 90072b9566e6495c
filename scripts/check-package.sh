#!/usr/bin/env bash
# Checks the Debian package `make package` built: its declared dependencies and the files
# `dpkg-deb -c` lists. Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
build_dir=$1
deb=$(ls -t "$build_dir"/tallyroll_*.deb | head -1)
echo "$deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
status=0
for file in ./usr/bin/tallyroll ./usr/bin/tallyroll-cli ./usr/share/applications/org.tallyroll.Tallyroll.desktop \
            ./usr/share/metainfo/org.tallyroll.Tallyroll.metainfo.xml ./usr/share/mime/packages/tallyroll.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.tallyroll.Tallyroll.svg \
            ./usr/share/icons/hicolor/48x48/apps/org.tallyroll.Tallyroll.png \
            ./usr/share/icons/hicolor/48x48/mimetypes/application-x-tallyroll.png \
            ./usr/share/man/man1/tallyroll.1 ./usr/share/man/man1/tallyroll-cli.1 \
            ./usr/share/tallyroll/manual/index.html ./usr/share/tallyroll/manual/commands/ZeroTotal.html \
            ./usr/share/tallyroll/examples/invoice.tly ./usr/share/doc/tallyroll/copyright; do
  grep -qxF "$file" <<<"$listing" || { echo "FAIL: the package lacks $file"; status=1; }
done
outside=$(grep -v '^\./usr/\|^\./$\|^\./usr$' <<<"$listing" || true)
[ -z "$outside" ] || { echo "FAIL: files outside /usr: $outside"; status=1; }
for dependency in libqt6widgets6 libzip4 qt6-qpa-plugins shared-mime-info; do
  dpkg-deb -f "$deb" Depends | grep -q "$dependency" || { echo "FAIL: no dependency on $dependency"; status=1; }
done
[ $status -eq 0 ] && echo "ok: $(wc -l <<<"$listing") entries, dependencies declared"
exit $status
