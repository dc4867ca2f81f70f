#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages.
set -euo pipefail
packages=(
  build-essential cmake pkg-config binutils
  libfftw3-dev libcairo2-dev libx11-dev libxtst-dev libsndfile1-dev
  libsleef-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig xvfb xauth librsvg2-bin
  clang-format clang-tidy
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
