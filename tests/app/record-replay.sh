#!/bin/sh
# record-replay.sh GALLERY SESSION
# Records a scripted session with --record, then replays the recording with --script on a
# fresh data folder: the replay must reach the same stored progress and the same last frame,
# pixel for pixel.
set -u
gallery=$1
session=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/gallery-record-XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
size=960x540
fail=0

"$gallery" --headless --script "$session" --record "$root/recording.script" --data-dir "$root/recorded" \
    --size $size --screenshot "$root/recorded.png" > "$root/recorded.log" 2>&1
status=$?
if [ $status -ne 0 ]; then echo "FAIL: the recorded run ended with status $status:"; tail -n 20 "$root/recorded.log"; exit 1; fi

# Taps on named objects by their names, the drags frame by frame at screen points.
for line in '^pref gallery.language "en"$' '^seed [0-9]*$' '^tap ChapterPainting$' '^tap StartButton$' \
            '^tap Tadpole$' '^tap ContinueButton$' '^key escape$' '^frame [0-9]*$' '^press screen ' '^move screen '; do
    if ! grep -q "$line" "$root/recording.script"; then echo "FAIL: no line matching $line in the recording"; fail=1; fi
done

# The replay, with the progress checked at its end (checks take no frames).
{ cat "$root/recording.script"; printf 'expect scene ChooseLevel\nexpect pref PassState1 0\nexpect pref PassState2 0\n'; } \
    > "$root/replay.script"
"$gallery" --headless --script "$root/replay.script" --data-dir "$root/replayed" --size $size \
    --screenshot "$root/replayed.png" > "$root/replayed.log" 2>&1
status=$?
if [ $status -ne 0 ]; then echo "FAIL: the replay ended with status $status:"; grep "script:" "$root/replayed.log"; fail=1; fi
for file in prefs.json SaveFile.json; do
    if [ -e "$root/recorded/$file" ] || [ -e "$root/replayed/$file" ]; then
        cmp -s "$root/recorded/$file" "$root/replayed/$file" || { echo "FAIL: $file differs after the replay"; fail=1; }
    fi
done
# The same encoder writes both pictures, so equal pixels give equal files.
cmp -s "$root/recorded.png" "$root/replayed.png" || { echo "FAIL: the replay's last frame differs"; fail=1; }
if [ $fail -ne 0 ]; then echo "--- the recording:"; cat "$root/recording.script"; fi
[ $fail -eq 0 ] && echo "passed"
exit $fail
