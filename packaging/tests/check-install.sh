#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks the installed program,
# the sample roster service with its installed documents, the desktop entry,
# the AppStream metainfo, the manual pages and the systemd user units.
#   check-install.sh BUILD_DIR APPSTREAM_ID BINDIR
# BINDIR: the configured prefix's bin folder, which the service names.
set -eu
build=$1
id=$2
bindir=$3
work=$(mktemp -d)
trap 'kill $herald 2>/dev/null || true; rm -rf "$work"' EXIT
herald=""
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/kelvorn bin/kelvorn-sample-herald libexec/kelvorn/kelvorn-window \
    share/kelvorn/herald/servers.xml \
    "share/applications/$id.desktop" \
    share/icons/hicolor/scalable/apps/kelvorn.svg \
    share/icons/hicolor/16x16/apps/kelvorn.png \
    share/icons/hicolor/256x256/apps/kelvorn.png \
    "share/metainfo/$id.metainfo.xml" \
    share/man/man1/kelvorn.1.gz share/man/man1/kelvorn-sample-herald.1.gz \
    share/man/de/man1/kelvorn.1.gz share/man/de/man1/kelvorn-sample-herald.1.gz \
    share/systemd/user/kelvorn-auto.service share/systemd/user/kelvorn-auto.timer \
    share/doc/kelvorn/copyright share/doc/kelvorn/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done

version=$("$prefix/bin/kelvorn" --version) || fail "kelvorn --version failed"
case $version in "kelvorn "[0-9]*) ;; *) fail "kelvorn --version said: $version" ;; esac
"$prefix/bin/kelvorn" --help | grep -q -- "--home" || fail "kelvorn --help lists no options"

# kelvorn loads no window library; it hands the window to the installed
# kelvorn-window, found from its own folder.
readelf -d "$prefix/bin/kelvorn" | grep -E 'NEEDED.*libQt6(Gui|Widgets)' && \
    fail "kelvorn links a window library"
QT_QPA_PLATFORM=offscreen "$prefix/bin/kelvorn" --home "$work/home" \
    --screenshot "$work/window.png" >/dev/null 2>&1 || fail "kelvorn --screenshot failed"
[ -s "$work/window.png" ] || fail "kelvorn --screenshot painted no window"

# Without --data the sample service serves the installed documents.
"$prefix/bin/kelvorn-sample-herald" --port 0 >"$work/herald.out" &
herald=$!
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^PORT //p' "$work/herald.out")
    [ -n "$port" ] && break
    kill -0 $herald 2>/dev/null || fail "kelvorn-sample-herald ended: $(cat "$work/herald.out")"
    sleep 0.1
done
[ -n "$port" ] || fail "kelvorn-sample-herald printed no port"
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /herald/servers.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n' >&3
answer=$(timeout 10 cat <&3)
exec 3<&-
case $answer in "HTTP/1.1 200"*Aldmoor*) ;; *) fail "servers.xml not served: $answer" ;; esac

desktop="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" | grep -v ': hint: ' && \
    fail "desktop-file-validate complained" || true
desktop-file-validate "$desktop" >/dev/null || fail "$id.desktop is not valid"
for key in Name Comment Keywords; do
    grep -q "^$key=" "$desktop" && grep -q "^$key\[de\]=" "$desktop" || \
        fail "$id.desktop lacks $key or $key[de]"
done
grep -q "^StartupWMClass=kelvorn\$" "$desktop" || fail "$id.desktop: no StartupWMClass=kelvorn"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.out" || \
    fail "metainfo not valid: $(cat "$work/as.out")"

grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo launches no $id.desktop"
grep -q "<project_license>GPL-3.0-or-later</project_license>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo names no project licence"

# The manual pages render without a single groff warning.
for page in man1/kelvorn man1/kelvorn-sample-herald de/man1/kelvorn \
    de/man1/kelvorn-sample-herald; do
    warnings=$(gzip -dc "$prefix/share/man/$page.1.gz" | groff -K utf8 -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
# The English page in man1, the German one in de/man1.
gzip -dc "$prefix/share/man/man1/kelvorn.1.gz" | grep -q '^\.SH OPTIONS' || \
    fail "man1/kelvorn.1 is not the English page"
gzip -dc "$prefix/share/man/de/man1/kelvorn.1.gz" | grep -q '^\.SH OPTIONEN' || \
    fail "de/man1/kelvorn.1 is not the German page"

# The user units as systemd reads them, offline: the service's program is the
# installed one (its configured path points below the configured prefix), the
# timer's calendar and the manual page named in Documentation= resolve.
units=$work/units
mkdir -p "$units" "$work/runtime"
chmod 700 "$work/runtime"
sed "s|^ExecStart=$bindir/kelvorn |ExecStart=$prefix/bin/kelvorn |" \
    "$prefix/share/systemd/user/kelvorn-auto.service" >"$units/kelvorn-auto.service"
grep -q "^ExecStart=$prefix/bin/kelvorn auto\$" "$units/kelvorn-auto.service" || \
    fail "kelvorn-auto.service does not run $bindir/kelvorn auto"
cp "$prefix/share/systemd/user/kelvorn-auto.timer" "$units/"
XDG_RUNTIME_DIR=$work/runtime MANPATH=$prefix/share/man \
    systemd-analyze --user verify "$units/kelvorn-auto.service" "$units/kelvorn-auto.timer" \
    >"$work/verify.out" 2>&1 || fail "systemd-analyze verify: $(cat "$work/verify.out")"
[ -s "$work/verify.out" ] && fail "systemd-analyze verify: $(cat "$work/verify.out")"
echo "installed and checked in $prefix"
