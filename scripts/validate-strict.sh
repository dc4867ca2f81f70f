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
run_x=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run_x=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
time "${run_x[@]}" "$build/tools/validate/validate" --strictness 3 "${plugins[@]}"
