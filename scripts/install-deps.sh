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
bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
