#!/bin/sh
# window.sh GALLERY PICTURE_TOOL
# The real program in a real X window on a virtual display, played with real X input. The
# window's own pixels, read back from the X server, must show what the game draws without a
# window: the start screen, then the settings panel after a pointer click on its button, then
# the same laid out anew after a resize, fullscreen (F11) and back; and, once closed, the
# game's own last frame. Exits 77 (skipped) when the display or the X tools are missing.
set -u
gallery=$1
picture=$2
for tool in Xvfb openbox xdotool xwd xprop python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (tools/install-deps.sh installs it); the real window is not tested"
        exit 77
    fi
done
root=$(mktemp -d "${TMPDIR:-/tmp}/gallery-window-XXXXXX") || exit 1
game=""
wm=""
xvfb=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait
    [ -n "${GALLERY_KEEP_WINDOW_TEST:-}" ] || rm -rf "$root"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    if [ -f "$root/game.log" ]; then echo "--- the game's output:"; tail -n 30 "$root/game.log"; fi
    exit 1
}
stats() { python3 "$picture" stats "$@"; }
differs() { python3 "$picture" diff "$@"; }
# "yes" when the share (0..1) is below the limit
below() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b) ? "yes" : "no" }'; }

# The start screen and the open settings panel as the game draws them without a window, at
# each size the window takes; the first run also leaves a returning player's preferences for
# the window.
width=960 height=540
reference() {
    size=$1
    cat > "$root/reference-$size.script" <<END
pref gallery.language en
pref isFirstStartGame 0
pref isPrologueStarted 1
pref IsUnlockChapter 0
pref Chapter 1
until scene Menu within 15
wait 4
screenshot $root/menu-$size.png
tap SettingButton
wait 1
expect field SettingUI CanvasGroup alpha 1
screenshot $root/settings-$size.png
END
    "$gallery" --headless --data-dir "$root/data-$size" --size "$size" --script "$root/reference-$size.script" \
        >"$root/reference-$size.log" 2>&1 || { cat "$root/reference-$size.log"; echo "FAIL: the reference run at $size failed"; }
}
reference ${width}x$height >"$root/reference-1.out" &
reference 800x600 >"$root/reference-2.out" &
reference 1600x900 >"$root/reference-3.out" &
wait
cat "$root"/reference-*.out
grep -q FAIL "$root"/reference-*.out && exit 1

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$root/display" 2>"$root/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$root/display" ] && break; sleep 0.1; done
[ -s "$root/display" ] || { cat "$root/xvfb.log"; fail "Xvfb did not start"; }
DISPLAY=:$(cat "$root/display")
export DISPLAY
# A window manager, as on a desktop: it is what makes a window fullscreen.
openbox --sm-disable >"$root/wm.log" 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { cat "$root/wm.log"; fail "openbox did not start"; }

# SDL loads the X libraries at run time and unloads them on the way out; what they leave then
# has no module to be told apart by, so the leak check is off for the windowed run only (the
# reference runs above and every other test keep it; memory errors still stop this one).
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=x11 "$gallery" --data-dir "$root/data-${width}x$height" --size ${width}x$height --seconds 300 \
    --screenshot "$root/last.png" >"$root/game.log" 2>&1 &
game=$!
# The window's log line comes once its renderer is made (which may make the window anew).
for _ in $(seq 600); do grep -q "\[Window\] Video driver" "$root/game.log" && break; sleep 0.1; done
grep -q "\[Window\] Video driver x11" "$root/game.log" || fail "the game opened no window with the x11 video driver"
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "the game's window is not on the display"
capture() { xwd -silent -id "$window" >"$root/$1.xwd" || fail "xwd could not capture the window"; }

# The capture is the game's own picture when few pixels differ clearly (a candle flickers).
looks_like() {
    share=$(differs "$root/$1.xwd" "$root/$2.png")
    [ "$(below "$share" $alike)" = yes ] || fail "the window ($1) is not the game's $2 picture: $share of it differs"
}
# A window that went through other sizes may draw thin outlines a pixel apart from a fresh
# run at its size (up to about 4 % of the blocks); a different screen differs in most of them.
alike=0.06
# Until the window shows that picture, for at most a minute (the start screen loads and
# fades in first; a new size redraws every sprite).
until_like() {
    until=$(($(date +%s) + 60))
    while [ "$(date +%s)" -lt $until ]; do
        capture "$1"
        [ "$(below "$(differs "$root/$1.xwd" "$root/$2.png")" $alike)" = yes ] && return
        sleep 0.5
    done
    share=$(differs "$root/$1.xwd" "$root/$2.png")
    set -- "$1" "$2" $(stats "$root/$1.xwd")
    fail "the window ($1, $3x$4) never showed the game's $2 picture: $share of it differs"
}

until_like menu menu-${width}x$height
set -- $(stats "$root/menu.xwd")
[ "$1x$2" = "${width}x$height" ] || fail "the window is $1x$2, asked for ${width}x$height"

# A real pointer click at the settings button's place: the top right corner, 96 of 1920 by
# 1080 reference pixels in from either edge.
xdotool mousemove --window "$window" $((width - 96 * width / 1920)) $((96 * height / 1080)) click 1
until_like settings settings-${width}x$height
[ "$(below "$(differs "$root/settings.xwd" "$root/menu-${width}x$height.png")" 0.1)" = no ] ||
    fail "the click opened no panel"

# Another shape: the game lays itself out for the new window.
xdotool windowsize --sync "$window" 800 600
until_like resized settings-800x600

# Fullscreen by the key a player uses, then back to the window.
xdotool windowfocus --sync "$window" key F11
until_like fullscreen settings-1600x900
xdotool key F11
until_like back settings-800x600

# Closed as a player closes it: the game's last frame, written as it exits, is the window.
kill -TERM "$game"
wait "$game"
status=$?
game=""
[ $status -eq 0 ] || fail "the game ended with status $status when closed"
[ -s "$root/last.png" ] || fail "the game wrote no last frame"
looks_like back last
echo "passed"
