#!/bin/sh
# run-flow.sh GALLERY SCRIPT [ASSET...] [-- ARG...]
# Plays SCRIPT headless from a fresh data folder that is removed afterwards; ARGs go to the
# game. Each ASSET (a path under $GALLERY_ASSETS) must exist: while one is missing the flow
# can't be played yet, and the run is skipped (status 77). Screenshots land in $FLOW_SHOTS
# when it is set, else in the data folder.
set -u
gallery=$1
script=$2
shift 2
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    if [ ! -e "${GALLERY_ASSETS:-}/$1" ]; then
        echo "skipped: ${GALLERY_ASSETS:-}/$1 is not there yet"
        exit 77
    fi
    shift
done
[ $# -gt 0 ] && shift
data=$(mktemp -d "${TMPDIR:-/tmp}/gallery-flow-XXXXXX") || exit 1
shots=${FLOW_SHOTS:-$data}
mkdir -p "$shots" || exit 1
(cd "$shots" && "$gallery" --headless --data-dir "$data" --script "$script" "$@")
status=$?
rm -rf "$data"
exit $status
