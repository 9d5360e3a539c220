#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build folder, lists it, checks its
# dependencies, checks it with lintian (no error, no warning), unpacks it and
# starts the unpacked program.
#   check-deb.sh BUILD_DIR APPSTREAM_ID
set -eu
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.out" 2>&1) || fail "cpack: $(cat "$work/cpack.out")"
deb=$(ls "$work"/kelvorn_*.deb)

dpkg-deb -c "$deb" >"$work/contents"
for file in ./usr/bin/kelvorn ./usr/bin/kelvorn-sample-herald ./usr/libexec/kelvorn/kelvorn-window \
    ./usr/share/kelvorn/herald/servers.xml "./usr/share/applications/$id.desktop" \
    ./usr/share/icons/hicolor/48x48/apps/kelvorn.png ./usr/share/man/man1/kelvorn.1.gz \
    ./usr/share/man/man1/kelvorn-sample-herald.1.gz ./usr/share/man/de/man1/kelvorn.1.gz \
    ./usr/share/man/de/man1/kelvorn-sample-herald.1.gz ./usr/share/doc/kelvorn/copyright \
    ./usr/share/doc/kelvorn/changelog.gz; do
    grep -q " $file\$" "$work/contents" || fail "$file is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6network6 libsqlite3-0 fonts-liberation2; do
    case ", $depends," in *", $package "*|*", $package,"*) ;; *) fail "Depends lacks $package: $depends" ;; esac
done

[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "Section is $(dpkg-deb -f "$deb" Section)"

# lintian: every error and warning fails the test (informational tags do not).
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian.out" 2>&1 || \
    fail "lintian: $(cat "$work/lintian.out")"
grep -E '^[EW]: ' "$work/lintian.out" && fail "lintian: $(cat "$work/lintian.out")"

dpkg-deb -x "$deb" "$work/root"
version=$("$work/root/usr/bin/kelvorn" --version) || fail "unpacked kelvorn --version failed"
case $version in "kelvorn "[0-9]*) ;; *) fail "unpacked kelvorn --version said: $version" ;; esac
echo "$(basename "$deb"): $depends"
