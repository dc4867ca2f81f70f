#!/usr/bin/env bash
# The long soak: the validator at its highest strictness on both plug-ins,
# side by side. A benchmark-style job; CI does not run it.
# Usage: scripts/validate-strict.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-${BUILD_DIR:-build}}")
plugins=()
for bundle in veltrane torvinel; do
  so="$build/plugins/$bundle/$bundle.so"
  if [ -f "$so" ]; then plugins+=("$so"); else echo "validate-strict: $so is missing; build first" >&2; exit 1; fi
done
time bash scripts/on-display.sh "$build/tools/validate/validate" --strictness 3 "${plugins[@]}"
