#!/bin/sh
# readme-commands.sh TOOL README
# The tool CI uses to run a README's commands: what it takes from a small sample, how it
# refuses, and that the real README's first block still holds the two setup commands.
set -u
tool=$1 readme=$2 fail=0
dir=$(mktemp -d "${TMPDIR:-/tmp}/gallery-readmecmd-XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT

cat > "$dir/sample.md" <<'END'
# sample

```sh
first && second
# only a comment

third --flag \
  value
```

```
not a command
```

```bash
   # indented comment
echo "in # quotes"   # trailing comment stays
```
END
printf '```sh\nopen\n' > "$dir/open.md"
printf 'no blocks\n' > "$dir/none.md"

# args | expected status | expected output (\n between lines)
check() {
    out=$("$tool" "$@" 2>"$dir/err")
    status=$?
    if [ "$status" -ne "$want_status" ] || [ "$out" != "$(printf "$want_out")" ]; then
        echo "FAIL: readme-commands $*: status $status (wanted $want_status), output:"
        echo "$out"; cat "$dir/err"; fail=1
    fi
}
want_status=0 want_out='first && second\nthird --flag   value\necho "in # quotes"   # trailing comment stays'
check "$dir/sample.md"
want_status=0 want_out='first && second\nthird --flag   value'
check "$dir/sample.md" 1
want_status=0 want_out='echo "in # quotes"   # trailing comment stays'
check "$dir/sample.md" 2
check "$dir/sample.md" 2-
want_status=1 want_out=''
check "$dir/sample.md" 3
check "$dir/none.md"
want_status=2
check "$dir/open.md"
check "$dir/sample.md" 0
check "$dir/sample.md" two
check "$dir/sample.md" -2
check "$dir/missing.md"
check

# The README's setup block: the game's build and start, then the full test run.
setup=$("$tool" "$readme" 1)
if [ "$(printf '%s\n' "$setup" | wc -l)" -ne 2 ]; then
    echo "FAIL: $readme's first block should hold two commands, holds:"; echo "$setup"; fail=1
fi
first=$(printf '%s\n' "$setup" | sed -n 1p)
second=$(printf '%s\n' "$setup" | sed -n 2p)
case "$first" in *"--preset release"*build/release/game/gallery) ;; *)
    echo "FAIL: the first command should build the release preset and start the game: $first"; fail=1 ;;
esac
case "$second" in *"--preset asan"*"ctest --preset asan"*) ;; *)
    echo "FAIL: the second command should build the asan preset and run its tests: $second"; fail=1 ;;
esac
[ $fail -eq 0 ] && echo "passed"
exit $fail
