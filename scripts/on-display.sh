#!/usr/bin/env bash
# Runs the command on the X display there is, or, when there is none, on a
# virtual one of its own if xvfb-run is installed (else without a display).
# Usage: scripts/on-display.sh COMMAND [ARGUMENT...]
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  # -noreset: the server would otherwise reset as each program leaves and
  # refuse the next one's connection meanwhile.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
fi
exec "$@"
