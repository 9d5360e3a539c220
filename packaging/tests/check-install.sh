#!/bin/bash
# Installs the build into a temporary prefix and checks the installed program,
# the sample roster service with its installed documents, the desktop entry,
# the AppStream metainfo and the manual page.
#   check-install.sh BUILD_DIR APPSTREAM_ID
set -eu
build=$1
id=$2
work=$(mktemp -d)
trap 'kill $herald 2>/dev/null || true; rm -rf "$work"' EXIT
herald=""
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/kelvorn bin/kelvorn-sample-herald \
    share/kelvorn/herald/servers.xml \
    share/applications/kelvorn.desktop \
    share/icons/hicolor/scalable/apps/kelvorn.svg \
    share/icons/hicolor/16x16/apps/kelvorn.png \
    share/icons/hicolor/256x256/apps/kelvorn.png \
    "share/metainfo/$id.metainfo.xml" \
    share/man/man1/kelvorn.1.gz; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done

version=$("$prefix/bin/kelvorn" --version) || fail "kelvorn --version failed"
case $version in "kelvorn "[0-9]*) ;; *) fail "kelvorn --version said: $version" ;; esac
"$prefix/bin/kelvorn" --help | grep -q -- "--home" || fail "kelvorn --help lists no options"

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

desktop-file-validate "$prefix/share/applications/kelvorn.desktop" | grep -v ': hint: ' && \
    fail "desktop-file-validate complained" || true
desktop-file-validate "$prefix/share/applications/kelvorn.desktop" >/dev/null || \
    fail "kelvorn.desktop is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.out" || \
    fail "metainfo not valid: $(cat "$work/as.out")"

# The manual page renders without a single groff warning.
warnings=$(gzip -dc "$prefix/share/man/man1/kelvorn.1.gz" | groff -K utf8 -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"
echo "installed and checked in $prefix"
