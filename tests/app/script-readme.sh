#!/bin/sh
# script-readme.sh GALLERY README SCRIPT
# The input-script README's example is SCRIPT, word for word, and it plays through.
set -u
gallery=$1
readme=$2
script=$3
example=$(awk '/^## An example/ { inside = 1; next } inside && /^```/ { if (open) exit; open = 1; next } open { print }' "$readme")
if [ "$example" != "$(cat "$script")" ]; then
    echo "FAIL: the example in $readme is not $script:"
    printf '%s\n' "$example" | diff - "$script"
    exit 1
fi
data=$(mktemp -d "${TMPDIR:-/tmp}/gallery-readme-XXXXXX") || exit 1
trap 'rm -rf "$data"' EXIT
(cd "$data" && "$gallery" --headless --script "$script" --data-dir "$data/run" --size 960x540)
