#!/bin/bash
# Builds the Debian package from the build folder, lists it, checks its
# dependencies, unpacks it and starts the unpacked program.
#   check-deb.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.out" 2>&1) || fail "cpack: $(cat "$work/cpack.out")"
deb=$(ls "$work"/kelvorn_*.deb)

dpkg-deb -c "$deb" >"$work/contents"
for file in ./usr/bin/kelvorn ./usr/bin/kelvorn-sample-herald \
    ./usr/share/kelvorn/herald/servers.xml ./usr/share/applications/kelvorn.desktop \
    ./usr/share/icons/hicolor/48x48/apps/kelvorn.png ./usr/share/man/man1/kelvorn.1.gz; do
    grep -q " $file\$" "$work/contents" || fail "$file is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6network6 libsqlite3-0 fonts-liberation2; do
    case ", $depends," in *", $package "*|*", $package,"*) ;; *) fail "Depends lacks $package: $depends" ;; esac
done

dpkg-deb -x "$deb" "$work/root"
version=$("$work/root/usr/bin/kelvorn" --version) || fail "unpacked kelvorn --version failed"
case $version in "kelvorn "[0-9]*) ;; *) fail "unpacked kelvorn --version said: $version" ;; esac
echo "$(basename "$deb"): $depends"
