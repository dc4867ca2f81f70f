#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (which
# must leave nothing in TMPDIR: see run-tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
bash scripts/run-tests.sh "${BUILD_DIR:-build}" -j"$(nproc)"
