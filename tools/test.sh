#!/usr/bin/env bash
# Sets up the machine if needed, builds Tolvan for both Windows targets (64-bit with its
# tests, 32-bit without: it cannot run here) and runs every test: the Windows test programs
# under Wine, the simulator's own tests on the host.
#   TOLVAN_BUILD  build root (default <checkout>/build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TOLVAN_BUILD:-$ROOT/build}
JOBS=$(nproc)
say() { printf '[test] %s\n' "$*"; }

# The 64-bit libraries first: the build and the tests wait for them. The 32-bit ones are built
# with the 32-bit program, alongside the tests (below).
TOLVAN_TARGETS=x86_64-w64-mingw32 bash "$ROOT/tools/setup.sh"

configure_and_build() {  # NAME TOOLCHAIN TESTS [command prefix, e.g. nice]
    local dir="$BUILD/$1"
    say "configuring $1"
    cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/$2" \
        -DTOLVAN_BUILD_TESTS="$3" -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log"; exit 1; }
    say "building $1"
    ${4:-} cmake --build "$dir" -j "$JOBS"
}
mkdir -p "$BUILD"
configure_and_build x86_64 mingw-x86_64.cmake ON

# The 32-bit build cannot run here, so it does not wait for the tests nor they for it: its
# libraries and then the program build at the lowest priority on what the tests leave of the
# cores (they mostly wait on the simulator and the display), and the run fails if it fails.
BUILD_32_PID=
( TOLVAN_TARGETS=i686-w64-mingw32 nice -n 19 bash "$ROOT/tools/setup.sh" &&
  configure_and_build i686 mingw-i686.cmake OFF "nice -n 19" ) > "$BUILD/i686.build.log" 2>&1 &
BUILD_32_PID=$!
say "building i686 alongside the tests (log: $BUILD/i686.build.log)"

# One private X display for the programs that show no window; those that do run on desktops of
# their own (tools/wine-desktop.sh).
XVFB_PID=
SHARED_PREFIX=${TOLVAN_WINEPREFIX:-${TOLVAN_CACHE:-/var/cache/tolvan}/wineprefix}
cleanup() {
    WINEPREFIX="$SHARED_PREFIX" wineserver -k 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$BUILD_32_PID" ] && kill "$BUILD_32_PID" 2>/dev/null
    true
}
trap cleanup EXIT
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
XVFB_PID=$!
read -r -t 30 number < "$fifo"; rm -f "$fifo"
export DISPLAY=:$number
say "testing on display $DISPLAY"
# Prepare the Wine prefix, and the one the desktops copy, once before tests start in parallel.
"$ROOT/tools/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1 || true
bash "$ROOT/tools/wine-desktop.sh" --prepare
# The programs that show no window share that prefix. A Wine server ends a few seconds after its
# last program: a program that started just then was cut off ("wine client error: recvmsg").
# The server is kept for the whole run.
WINEPREFIX="$SHARED_PREFIX" wineserver -p
cd "$BUILD/x86_64"
status=0
# A window test program counts as two processors (cmake/TolvanTesting.cmake). They mostly wait
# on the simulator and the display, so even on two cores two of them run side by side.
CTEST_SLOTS=$((JOBS < 4 ? 4 : JOBS))
ctest -j "$CTEST_SLOTS" --output-on-failure --timeout 900 || status=$?
say "waiting for the i686 build"
if wait "$BUILD_32_PID"; then
    say "i686 built"
else
    tail -n 40 "$BUILD/i686.build.log"
    say "the i686 build failed (log: $BUILD/i686.build.log)"
    status=1
fi
BUILD_32_PID=
exit "$status"
