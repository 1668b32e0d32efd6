#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, ASan, UBSan) and runs each for a
# bounded time on its seed corpus and dictionary. Usage: scripts/fuzz.sh [SECONDS [JOBS]]
#   SECONDS  per target (default: $PIPS_FUZZ_SECONDS, else 60)
#   JOBS     targets run at once (default: $PIPS_FUZZ_JOBS, else one a processor)
# Prints the runs each target made; exits 1 when a target found a crash (its input is kept under
# build/fuzz/work/TARGET/ as crash-*, leak-*, timeout-* or oom-*: rerun it with
# build/fuzz/fuzz/TARGET FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${PIPS_FUZZ_SECONDS:-60}}"
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${2:-${PIPS_FUZZ_JOBS:-$cores}}"

bash scripts/setup.sh
bash scripts/build.sh fuzz

targets=(preferences save_files content script catalog)
# Inputs no longer than this (bytes): the content files are tens of kilobytes, the rest small.
declare -A max_len=([preferences]=4096 [save_files]=4096 [content]=65536 [script]=4096 [catalog]=8192)

work=build/fuzz/work
rm -rf "$work"
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus"
  cp fuzz/corpus/"$t"/* "$work/$t/corpus/"
done
# Seeds made from what the repository holds now, so they never go stale: each shipped content
# file behind the byte that picks its kind, and the test scripts.
kinds=(heroes cards enemies effects stories localization)
for k in "${!kinds[@]}"; do
  { printf "\\x$(printf '%02x' "$k")"; cat "content/${kinds[$k]}.json"; } > "$work/content/corpus/shipped_${kinds[$k]}"
done
m=0
for map in content/maps/*.json; do  # kind 6: a level map (the byte / 7 picks which)
  [ -f "$map" ] || continue
  { printf "\\x$(printf '%02x' $(( (6 + 7 * m) % 128 )))"; cat "$map"; } > "$work/content/corpus/shipped_map_$m"
  m=$((m + 1))
done
cp tests/scripts/*.pips "$work/script/corpus/"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run() {
  local t="$1"
  local log="$work/$t/log.txt"
  local status=0
  "build/fuzz/fuzz/${t}_fuzzer" "$work/$t/corpus" -dict="fuzz/dict/$t.dict" -max_len="${max_len[$t]}" \
    -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$t/" > "$log" 2>&1 || status=$?
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  local found
  found="$(find "$work/$t" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)"
  echo "$runs $found $status" > "$work/$t/result"
}

start=$SECONDS
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
for t in "${targets[@]}"; do
  read -r runs found status < "$work/$t/result"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    echo "fuzz: ${t}_fuzzer: FOUND A PROBLEM after $runs runs (exit $status); log: $work/$t/log.txt"
    grep -m 20 -E 'ERROR|runtime error|fuzz property failed|SUMMARY|Test unit written' "$work/$t/log.txt" | sed 's/^/fuzz:   /' || true
  else
    echo "fuzz: ${t}_fuzzer: $runs runs in ${seconds}s, no crash"
  fi
done
echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at once, $((SECONDS - start))s in all"
exit "$failed"
