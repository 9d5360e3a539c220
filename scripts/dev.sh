#!/bin/sh
# Set up, build, and then test or run Kelvorn on a Debian machine.
#   scripts/dev.sh test            install what is missing, build, run every test
#   scripts/dev.sh run [ARGS...]   install what is missing, build, start kelvorn
#   scripts/dev.sh build           install what is missing, build
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${KELVORN_BUILD_DIR:-$ROOT/build}"
PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libsqlite3-dev \
libgtest-dev libbenchmark-dev fonts-liberation2 xauth"
PACKAGES="$PACKAGES liblitehtml-dev"  # second peer of the label benchmark
PACKAGES="$PACKAGES chromium"  # the browser test of the exported pages
PACKAGES="$PACKAGES poppler-utils"  # pdftotext: the print tests read the printed PDF
PACKAGES="$PACKAGES librsvg2-bin"  # renders the program icon's PNG sizes from its SVG
PACKAGES="$PACKAGES desktop-file-utils appstream dpkg-dev file groff-base"  # install and package checks

install_missing() {
    missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
            || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
}

build() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD"
}

mode="${1:-test}"
[ $# -gt 0 ] && shift
install_missing
build
case "$mode" in
    build) ;;
    test) cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 ;;
    run) exec "$BUILD/src/app/kelvorn" "$@" ;;
    *) echo "usage: $0 test|run|build" >&2; exit 2 ;;
esac
