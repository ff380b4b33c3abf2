#!/bin/sh
# no-display.sh GALLERY
# Without a display the game says so in one line and exits non-zero, instead of running in a
# window nobody sees; a driver the player names is used as asked, and the log names it.
set -u
gallery=$1
data=$(mktemp -d "${TMPDIR:-/tmp}/gallery-nodisplay-XXXXXX") || exit 1
trap 'rm -rf "$data"' EXIT
fail=0

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
      timeout 60 "$gallery" --data-dir "$data/a" --seconds 1 2>&1)
status=$?
if [ $status -eq 0 ] || [ $status -eq 124 ]; then
    echo "FAIL: with no display the game ran (status $status):"; echo "$out"; fail=1
fi
if ! echo "$out" | grep -q "^gallery: no display found (SDL chose the \"[a-z]*\" video driver); --headless runs without one$"; then
    echo "FAIL: no clear line about the missing display:"; echo "$out"; fail=1
fi

out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy \
      timeout 60 "$gallery" --data-dir "$data/b" --seconds 1 2>&1)
status=$?
if [ $status -ne 0 ]; then
    echo "FAIL: the dummy driver, asked for, did not run (status $status):"; echo "$out"; fail=1
fi
if ! echo "$out" | grep -q "\[Window\] Video driver dummy, renderer "; then
    echo "FAIL: the window's log line does not name the video driver:"; echo "$out"; fail=1
fi
[ $fail -eq 0 ] && echo "passed"
exit $fail
