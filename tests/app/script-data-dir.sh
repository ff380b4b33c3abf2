#!/bin/sh
# script-data-dir.sh GALLERY
# A scripted run without --data-dir plays in a fresh folder of its own, says so first, and
# removes it afterwards: the player's own data folder is never touched.
set -u
gallery=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/gallery-scriptdir-XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/tmp"
cat > "$root/run.script" <<'END'
until scene Menu within 15
expect log Scripted run in a fresh data folder
END
out=$(cd "$root" && env -u GALLERY_DATA_DIR HOME="$root/home" XDG_DATA_HOME="$root/home/data" TMPDIR="$root/tmp" \
      "$gallery" --headless --script "$root/run.script" --size 480x270 2>&1)
status=$?
fail=0
if [ $status -ne 0 ]; then echo "FAIL: the run ended with status $status:"; echo "$out"; fail=1; fi
first=$(echo "$out" | head -n 1)
if ! echo "$first" | grep -q "\[App\] Scripted run in a fresh data folder, removed afterwards: $root/tmp/gallery-script-"; then
    echo "FAIL: the first log line does not name the fresh folder: $first"; fail=1
fi
left=$(find "$root/home" "$root/tmp" -mindepth 1 -not -type d)
if [ -n "$left" ]; then echo "FAIL: the run left files behind:"; echo "$left"; fail=1; fi
if [ -n "$(ls -A "$root/tmp")" ]; then echo "FAIL: the fresh folder was not removed:"; ls -A "$root/tmp"; fail=1; fi
[ $fail -eq 0 ] && echo "passed"
exit $fail
