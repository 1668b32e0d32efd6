#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Does nothing when every package is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libstb-dev libpng-dev libfribidi-dev fonts-dejavu-core fonts-noto-color-emoji
  # The scripts of the thirteen languages: Devanagari and Arabic (5 MB), Chinese, Japanese and
  # Korean (91 MB; the text renderer opens these only when such text is drawn).
  fonts-noto-ui-core fonts-noto-cjk
  clang-16 libclang-rt-16-dev  # the fuzz preset: clang with libFuzzer and the sanitizers
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
