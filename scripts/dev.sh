#!/bin/sh
# Set up, build, and then test or run Kelvorn on a Debian machine.
#   scripts/dev.sh test            install what is missing, build, run every test
#   scripts/dev.sh run [ARGS...]   install what is missing, build, start kelvorn
#   scripts/dev.sh build           install what is missing, build
#   scripts/dev.sh demo            the main job on a fresh home folder: a sample
#                                  guild chosen, imported and exported unattended
#                                  against the bundled sample roster service, then
#                                  the main window (only with a display)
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
PACKAGES="$PACKAGES libpq-dev"  # the guild store on a PostgreSQL server (libpq)
PACKAGES="$PACKAGES postgresql"  # the tests start a private PostgreSQL 15 server
PACKAGES="$PACKAGES qt6-translations-l10n"  # Qt's own dialogs and buttons in German
PACKAGES="$PACKAGES qt6-l10n-tools qt6-tools-dev"  # lrelease and lupdate: the English translation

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

# The sample guild of the demo, as the roster service names it.
DEMO_SERVER="Aldmoor"
DEMO_REALM="Albion"
DEMO_GUILD="Der Schwarze Kessel"

has_display() {
    [ "${QT_QPA_PLATFORM:-}" != offscreen ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]
}

demo() {
    home=$(mktemp -d "${TMPDIR:-/tmp}/kelvorn-demo.XXXXXX")
    portfile="$home.herald"
    "$BUILD/src/roster/kelvorn-sample-herald" --port 0 \
        --data "$ROOT/samples/herald" >"$portfile" &
    herald=$!
    trap 'kill "$herald" 2>/dev/null; rm -f "$portfile"' EXIT INT TERM
    url=""
    for _ in $(seq 100); do
        url=$(sed -n 's/^URL //p' "$portfile")
        [ -n "$url" ] && break
        sleep 0.1
    done
    [ -n "$url" ] || { echo "Der Beispieldienst ist nicht gestartet." >&2; exit 1; }
    echo "Beispieldienst: $url"
    echo "Datenordner:    $home"
    # The last commands, as if the user had imported all and exported a full set.
    printf '[Settings]\r\nImport=IMPORT_ALL\r\nExport=CREATE_FULL_SET\r\n' >"$home/kelvorn.ini"
    # The unattended run needs no display; it prints its summary line.
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$KELVORN" --home "$home" \
        --herald "$url" --server "$DEMO_SERVER" --realm "$DEMO_REALM" --guild "$DEMO_GUILD" auto
    echo "Seiten:         $home/Gilden/$DEMO_GUILD/Export/"
    echo "Protokoll:      $home/Gilden/$DEMO_GUILD/auto.log"
    if has_display; then
        "$KELVORN" --home "$home" --herald "$url"
    fi
}

mode="${1:-test}"
[ $# -gt 0 ] && shift
KELVORN="$BUILD/src/app/kelvorn"
# CTest runs the demo after the build: KELVORN_DEMO_BUILT=1 skips set-up and build.
if [ "$mode" != demo ] || [ -z "${KELVORN_DEMO_BUILT:-}" ]; then
    install_missing
    if [ "$mode" = demo ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$BUILD" --target kelvorn kelvorn-sample-herald
    else
        build
    fi
fi
case "$mode" in
    build) ;;
    test) cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 ;;
    run) exec "$KELVORN" "$@" ;;
    demo) demo ;;
    *) echo "usage: $0 test|run|build|demo" >&2; exit 2 ;;
esac
