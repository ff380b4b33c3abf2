#!/bin/sh
# command-line.sh GALLERY BUILD_LIST
# The developer flags that read the game without playing it: --check leaves the player's own
# data folder as it was, and --list-scenes prints the build list, the names --scene takes.
set -u
gallery=$1
build_list=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/gallery-cmdline-XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
fail=0
player() { env -u GALLERY_DATA_DIR HOME="$root/home" XDG_DATA_HOME="$root/home/data" "$gallery" "$@"; }

mkdir -p "$root/home"
out=$(player --check 2>&1)
status=$?
if [ $status -ne 0 ]; then echo "FAIL: --check found problems (status $status):"; echo "$out"; fail=1; fi
left=$(find "$root/home" -type f)
if [ -n "$left" ]; then echo "FAIL: --check wrote into the player's data folder:"; echo "$left"; fail=1; fi

listed=$(player --list-scenes)
status=$?
# The build list's names, as its one "scenes" line holds them.
expected=$(grep '"scenes"' "$build_list" | grep -o '"[^"]*"' | sed 1d | tr -d '"')
if [ $status -ne 0 ] || [ "$listed" != "$expected" ]; then
    echo "FAIL: --list-scenes (status $status) printed:"; echo "$listed"; echo "expected:"; echo "$expected"; fail=1
fi
last=$(printf '%s\n' "$listed" | tail -n 1)
if ! player --headless --data-dir "$root/scene" --scene "$last" --frames 2 >"$root/scene.log" 2>&1; then
    echo "FAIL: --scene does not take the listed name \"$last\":"; cat "$root/scene.log"; fail=1
fi
if ! player --help | grep -q -- "--list-scenes"; then echo "FAIL: --help does not name --list-scenes"; fail=1; fi
[ $fail -eq 0 ] && echo "passed"
exit $fail
