#!/usr/bin/env bash
# Runs a Windows program that shows windows on a desktop of its own, so that such programs can
# run side by side: a private Xvfb display, a private copy of a prepared Wine prefix (its own
# Wine server, so its own pointer, focus, foreground window, registry and user folders) and a
# private copy of the build's installation folders (bin, test, update: the files a test writes
# beside the programs it starts). What the program leaves for people to look at comes back:
# pictures it saved in bin and everything in test-artifacts.
# Usage: wine-desktop.sh PROGRAM.exe [ARGS...]   (exit code = the program's)
#        wine-desktop.sh --prepare               (only prepares the prefix that is copied)
set -uo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
CACHE=${TOLVAN_CACHE:-/var/cache/tolvan}

# The prefix every desktop copies: prepared once (tools/wine-run.sh --prepare, under its lock)
# and never run in, so that nothing writes into it while it is copied. A change of the
# prefix's settings makes a new one.
settings=$(python3 "$HERE/wine-registry.py" | md5sum | cut -c1-12)
template=$CACHE/wineprefix-template-$settings
TOLVAN_WINEPREFIX=$template "$HERE/wine-run.sh" --prepare || { echo "[wine-desktop] no prepared prefix" >&2; exit 125; }
[ "${1:-}" = "--prepare" ] && exit 0

program=$(readlink -f "$1")
shift
bin=$(dirname "$program")
root=$(dirname "$bin")
name=$(basename "$program" .exe)

own=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-$name.XXXXXX")
XVFB_PID=
finish() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$own"
}
trap finish EXIT

# Wine's own libraries and fonts (most of the prefix) are linked: nothing writes them. Every
# other file (registry, ini files, the user's folders) is a copy of its own.
link_big_copy_rest() {  # FROM TO
    cp -al "$1" "$2" || return 1
    # Desktops made at the same time replace their links to the same files: their link counts
    # change while they are read, which tar reports (status 1) although the contents stand.
    (cd "$1" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' -o -iname '*.drv' \
        -o -iname '*.nls' -o -iname '*.ttf' -o -iname '*.ocx' -o -iname '*.tlb' -o -iname '*.acm' \
        -o -iname '*.cpl' -o -iname '*.ax' -o -iname '*.pdb' \) -print0 |
        tar --null --warning=no-file-changed -T - -cf "$2.small.tar"; [ $? -le 1 ]) &&
        tar -xf "$2.small.tar" -C "$2" --unlink-first && rm -f "$2.small.tar"
}
export -f link_big_copy_rest
flock -s "$template.lock" bash -c 'link_big_copy_rest "$0" "$1"' "$template" "$own/prefix" ||
    { echo "[wine-desktop] cannot copy $template" >&2; exit 125; }
# The installation: the build's programs and the folders beside bin that tests use.
mkdir -p "$own/root"
for folder in bin test update; do
    [ ! -d "$root/$folder" ] || link_big_copy_rest "$root/$folder" "$own/root/$folder" ||
        { echo "[wine-desktop] cannot copy $root/$folder" >&2; exit 125; }
done
started=$own/started
touch "$started"

fifo=$own/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
XVFB_PID=$!
read -r -t 30 number < "$fifo" || { echo "[wine-desktop] Xvfb did not start" >&2; exit 125; }

cd "$own/root/bin"
DISPLAY=:$number TOLVAN_WINEPREFIX=$own/prefix "$HERE/wine-run.sh" "$own/root/bin/$(basename "$program")" "$@"
status=$?
# Every program of the prefix ends with its Wine server, before its files are read and removed.
WINEPREFIX=$own/prefix wineserver -k 2>/dev/null
WINEPREFIX=$own/prefix wineserver -w 2>/dev/null

find "$own/root/bin" -maxdepth 1 -name '*.png' -newer "$started" -exec cp -p {} "$bin/" \;
if [ -d "$own/root/test-artifacts" ]; then
    mkdir -p "$root/test-artifacts"
    find "$own/root/test-artifacts" -type f -newer "$started" -exec cp -p {} "$root/test-artifacts/" \;
fi
exit $status
