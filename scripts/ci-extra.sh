#!/usr/bin/env bash
# CI beyond the README's test command (which .ci/run calls first): a seeded soak of bot battles of
# every hero against every enemy and of bot runs of the episodes with maps, 100 kills of bot runs
# of the Knight and the Sharper with the run save checked after each (tools/crash_test.py), each fuzz target for
# a bounded time, and the whole test suite under the asan preset. Sized for a 2-core machine well
# inside CI's 90 minutes. Knobs: PIPS_SOAK_BATTLES (10000), PIPS_SOAK_RUNS (300), PIPS_SOAK_SEED
# (1), PIPS_SOAK_STRICT_RUNS (1: a stuck run fails CI; 0 reports stuck runs without failing),
# PIPS_FUZZ_SECONDS (120 a target), PIPS_FUZZ_JOBS (targets at once; one a processor).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
cores="$(nproc 2>/dev/null || echo 2)"
timings=()
timed() {
  local name="$1"
  shift
  local began=$SECONDS
  echo "ci: == $name"
  "$@"
  timings+=("$name: $((SECONDS - began))s")
}

soak() {
  bash scripts/build.sh release  # built by the test command already: only checks
  local advisory=(--runs-advisory)
  [ "${PIPS_SOAK_STRICT_RUNS:-1}" = 1 ] && advisory=()
  ./build/release/pips_soak --battles "${PIPS_SOAK_BATTLES:-10000}" --runs "${PIPS_SOAK_RUNS:-300}" \
    --seed "${PIPS_SOAK_SEED:-1}" --jobs "$cores" "${advisory[@]}"
}

timed "soak: ${PIPS_SOAK_BATTLES:-10000} seeded bot battles, ${PIPS_SOAK_RUNS:-300} bot runs" soak
timed "run save: 100 kills of bot runs (Knight, Sharper)" bash -c '
  for hero in Knight Sharper; do
    python3 tools/crash_test.py --pips build/release/pips --kills 100 --pause-ms 8 --hero "$hero" || exit 1
  done'
timed "fuzz: every target for ${PIPS_FUZZ_SECONDS:-120}s" \
  bash scripts/fuzz.sh "${PIPS_FUZZ_SECONDS:-120}" "${PIPS_FUZZ_JOBS:-$cores}"
timed "the whole suite under the asan preset" env PIPS_TEST_PRESET=asan bash scripts/test.sh

for t in "${timings[@]}"; do echo "ci: $t"; done
echo "ci: extra checks took $((SECONDS - start))s on $cores processors"
