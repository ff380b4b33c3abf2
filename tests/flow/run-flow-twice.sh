#!/bin/sh
# run-flow-twice.sh GALLERY FIRST SECOND [-- ARG...]
# Plays FIRST headless from a fresh data folder, then launches the game again on that same
# folder and plays SECOND, as a player who comes back; the folder is removed afterwards.
# ARGs go to both runs. Screenshots land in $FLOW_SHOTS when it is set, else in the folder.
set -u
gallery=$1
first=$2
second=$3
shift 3
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
data=$(mktemp -d "${TMPDIR:-/tmp}/gallery-flow-XXXXXX") || exit 1
shots=${FLOW_SHOTS:-$data}
mkdir -p "$shots" || exit 1
(cd "$shots" && "$gallery" --headless --data-dir "$data" --script "$first" "$@" &&
                "$gallery" --headless --data-dir "$data" --script "$second" "$@")
status=$?
rm -rf "$data"
exit $status
