#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Set up, build, and then test or run Kelvorn on a Debian machine.
#   scripts/dev.sh test            install everything missing, build everything,
#                                  run every test
#   scripts/dev.sh run [ARGS...]   install what the program needs, build only
#                                  kelvorn, start it
#   scripts/dev.sh build           install everything missing, build everything
#   scripts/dev.sh demo            the main job on a fresh home folder: a sample
#                                  guild chosen, imported and exported unattended
#                                  against the bundled sample roster service, then
#                                  the main window (only with a display)
#   scripts/dev.sh asan            the deeper check: every test again, built with
#                                  AddressSanitizer and UndefinedBehaviorSanitizer
#                                  in build-asan/ (KELVORN_ASAN_BUILD_DIR)
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${KELVORN_BUILD_DIR:-$ROOT/build}"
# What building and running the program needs (run, demo): one line each.
PROGRAM_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libsqlite3-dev \
fonts-liberation2"
PROGRAM_PACKAGES="$PROGRAM_PACKAGES librsvg2-bin"  # renders the program icon's PNG sizes from its SVG
PROGRAM_PACKAGES="$PROGRAM_PACKAGES qt6-translations-l10n"  # Qt's own dialogs and buttons in German
PROGRAM_PACKAGES="$PROGRAM_PACKAGES qt6-l10n-tools qt6-tools-dev"  # lrelease: the built-in translation
PROGRAM_PACKAGES="$PROGRAM_PACKAGES libpq-dev"  # the guild store on a PostgreSQL server (libpq)
# Everything (test, build): the program's packages and what the tests and
# benchmarks add, one line each.
PACKAGES="$PROGRAM_PACKAGES libgtest-dev libbenchmark-dev xauth"
PACKAGES="$PACKAGES liblitehtml-dev"  # second peer of the label benchmark
PACKAGES="$PACKAGES chromium"  # the browser test of the exported pages
PACKAGES="$PACKAGES poppler-utils"  # pdftotext: the print tests read the printed PDF
PACKAGES="$PACKAGES desktop-file-utils appstream dpkg-dev file groff-base"  # install and package checks
PACKAGES="$PACKAGES lintian"  # the Debian package is checked with lintian
PACKAGES="$PACKAGES systemd"  # systemd-analyze verify: the user service and timer
PACKAGES="$PACKAGES sqlite3"  # the standard sqlite3 tool: tests read our databases with it
PACKAGES="$PACKAGES postgresql"  # the tests start a private PostgreSQL 15 server

install_missing() {
    missing=""
    for p in $1; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
            || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
}

# Configures the build folder with tests and benchmarks (ON) or without (OFF).
# Without them a folder configured before keeps its options, so a developer's
# test build stays one; only the targets asked for are built then.
configure() {
    if [ "$1" = OFF ] && [ -f "$BUILD/CMakeCache.txt" ]; then
        cmake "$BUILD" >/dev/null
    else
        cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DKELVORN_BUILD_TESTS="$1" -DKELVORN_BUILD_BENCHMARKS="$1" >/dev/null
    fi
}

# Every test in a build with the address and undefined-behaviour sanitizers,
# in a build folder of its own. Any finding ends the test that made it.
# Leaks are not looked for: Qt and fontconfig keep caches until exit, which
# LeakSanitizer would report in every test program.
asan() {
    dir="${KELVORN_ASAN_BUILD_DIR:-$ROOT/build-asan}"
    sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
    launcher=""
    if command -v ccache >/dev/null 2>&1; then
        launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    fi
    # shellcheck disable=SC2086  # $launcher is two options or none
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="-O1 -fno-omit-frame-pointer $sanitize" \
        -DCMAKE_C_FLAGS="-O1 -fno-omit-frame-pointer $sanitize" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
        -DKELVORN_BUILD_BENCHMARKS=OFF $launcher >/dev/null
    cmake --build "$dir"
    cd "$dir" && QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        ctest --output-on-failure -j2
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
case "$mode" in
    run)
        install_missing "$PROGRAM_PACKAGES"
        configure OFF
        cmake --build "$BUILD" --target kelvorn ;;
    demo)
        if [ -z "${KELVORN_DEMO_BUILT:-}" ]; then
            install_missing "$PROGRAM_PACKAGES"
            configure OFF
            cmake --build "$BUILD" --target kelvorn kelvorn-sample-herald
        fi ;;
    asan)
        install_missing "$PACKAGES" ;;
    test|build)
        install_missing "$PACKAGES"
        configure ON
        cmake --build "$BUILD" ;;
esac
case "$mode" in
    build) ;;
    test) cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 ;;
    run) exec "$KELVORN" "$@" ;;
    demo) demo ;;
    asan) asan ;;
    *) echo "usage: $0 test|run|build|demo|asan" >&2; exit 2 ;;
esac
