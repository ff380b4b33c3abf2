#!/usr/bin/env bash
# Runs the fuzz targets of the `fuzz` preset over their seed corpora.
#   tools/fuzz.sh [SECONDS] [TARGET...]      (default: 60 s each, every target)
# Working corpora and any crash land under build/fuzz/ (never in the tree). A crash fails
# the run and is named on the last lines; turn it into a case in the ordinary tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_scene fuzz_stored_values fuzz_csv fuzz_script fuzz_sound_bank)

seeds() {
  case "$1" in
    fuzz_scene) ls assets/scenes/*.json assets/prefabs/*.json tests/engine/*/fixtures/scenes/*.json ;;
    fuzz_stored_values) ls tests/fuzz/seeds/stored_values/* ;;
    fuzz_csv) find assets tests -name '*.csv' ;;
    fuzz_script) find tests tools -name '*.script' ;;
    fuzz_sound_bank) find assets tests -name bank.json ;;
    *) echo "tools/fuzz.sh: no such target: $1" >&2; exit 2 ;;
  esac
}

cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy GALLERY_ASSETS="$PWD/assets"
failed=()
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  crashes=build/fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  seeds "$t" | while read -r f; do cp -n "$f" "$corpus/$(echo "$f" | tr / _)"; done
  dict=(); case "$t" in fuzz_csv|fuzz_script) ;; *) dict=(-dict=tests/fuzz/json.dict) ;; esac
  log=build/fuzz/$t.log
  echo "== $t: ${seconds} s from $(ls "$corpus" | wc -l) inputs"
  if build/fuzz/tests/fuzz/$t -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -max_len=65536 "${dict[@]}" -artifact_prefix="$crashes/" -print_final_stats=1 \
       "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "   clean: $runs runs, corpus $(ls "$corpus" | wc -l) inputs ($(du -sk "$corpus" | cut -f1) KB)"
  else
    echo "   FAILED (see $log):"; grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/   /'
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found a fault in: ${failed[*]}"; exit 1
fi
