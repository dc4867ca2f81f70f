#!/usr/bin/env bash
# Runs a build's test suite with TMPDIR pointing at a fresh, empty folder,
# and fails when the tests leave anything in it: every test removes what it
# writes, also when it fails, or a developer's TMPDIR fills up run by run.
# The folder is removed afterwards either way.
# Usage: scripts/run-tests.sh BUILD_DIR [CTEST_OPTION]...
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/run-tests.sh BUILD_DIR [CTEST_OPTION]...}
shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/brx-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
TMPDIR="$scratch" ctest --test-dir "$build" --output-on-failure "$@" || status=$?

left=$(find "$scratch" -mindepth 1 | sed "s|^$scratch/||")
if [ -n "$left" ]; then
  echo "run-tests: the tests left $(wc -l <<<"$left") file(s) in TMPDIR:"
  sed 's/^/    /' <<<"$left"
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
