#!/usr/bin/env bash
# Sets everything up, builds every target and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
preset="${PIPS_TEST_PRESET:-release}"
bash scripts/build.sh "$preset"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j "$(nproc 2>/dev/null || echo 2)"
