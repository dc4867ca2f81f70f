#!/usr/bin/env bash
# Checks the house style of our own sources (platform, COMMONCODE, veltrane,
# torvinel, tools, tests, benchmarks) with Debian's clang tools:
#   format      fails on any file clang-format (.clang-format) would change;
#   tidy        runs clang-tidy (.clang-tidy: every finding is an error) over
#               each source of BUILD_DIR's compile database (default: build;
#               every configured build writes one), or over the FILEs given;
#   (nothing)   both, tidy on build.
# Usage: scripts/check-style.sh [format | tidy [BUILD_DIR [FILE...]]]
# BUILD_DIR and FILEs are paths from the repository's top folder.
# For example, after `bash scripts/build.sh`:
#   scripts/check-style.sh                                  # all of it
#   scripts/check-style.sh tidy build veltrane/Editor.cpp   # one file
#   clang-format -i FILE                                    # mend a format finding
# TIDY_JOBS sets how many clang-tidy processes run at once (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
dirs=(platform COMMONCODE veltrane torvinel tools tests benchmarks)

check_format() {
  local files
  # Tracked files; every file under the folders when this is no git checkout.
  mapfile -t files < <({ git ls-files -- "${dirs[@]}" 2>/dev/null || find "${dirs[@]}" -type f; } |
    grep -E '\.(cpp|h|inc)$')
  [ ${#files[@]} -gt 0 ] || { echo "style: no sources found"; return 1; }
  echo "style: clang-format on ${#files[@]} files"
  if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "style: FAIL: the files above differ from .clang-format; clang-format -i them"
    return 1
  fi
}

check_tidy() {
  local build=${1:-build}
  shift || true
  local database="$build/compile_commands.json"
  [ -f "$database" ] || { echo "style: no $database; configure or build first"; return 1; }
  # One entry per source of ours and set of definitions: a source built
  # into several targets alike is checked once, one built with different
  # definitions once each; generated sources are not ours.
  # (not local: the exit trap removes it)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  python3 - "$root" "$database" "$work" "${dirs[@]}" <<'EOF' >"$work/files"
import json, os, shlex, sys
root, database, out, dirs = sys.argv[1], sys.argv[2], sys.argv[3], set(sys.argv[4:])
seen, kept = set(), []
for entry in json.load(open(database)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if os.path.relpath(path, root).split(os.sep)[0] not in dirs:
        continue
    words = entry.get("arguments") or shlex.split(entry["command"])
    key = (path, tuple(sorted(w for w in words if w.startswith("-D") and not w.endswith("_EXPORTS"))))
    if key not in seen:
        seen.add(key)
        kept.append(entry)
json.dump(kept, open(os.path.join(out, "compile_commands.json"), "w"))
print("\n".join(sorted({path for path, _ in seen})))
EOF
  if [ $# -gt 0 ]; then
    local wanted
    wanted=$(for f in "$@"; do realpath "$f"; done)
    grep -Fxf <(echo "$wanted") "$work/files" >"$work/chosen" || true
    mv "$work/chosen" "$work/files"
  fi
  local count
  count=$(wc -l <"$work/files")
  [ "$count" -gt 0 ] || { echo "style: no source of ours to check in $database"; return 1; }
  local jobs=${TIDY_JOBS:-$(nproc)}
  echo "style: clang-tidy on $count files, $jobs at a time"
  # Each file's findings are printed together, only when it has any.
  if ! xargs -a "$work/files" -P "$jobs" -I{} sh -c '
      out=$(clang-tidy -p "$1" --quiet "$2" 2>&1) && exit 0
      printf "%s\n" "$out" | grep -v "^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$"
      exit 1' tidy "$work" {}; then
    echo "style: FAIL: clang-tidy findings above"
    return 1
  fi
}

case "${1:-}" in
  format) check_format ;;
  tidy)
    shift
    check_tidy "$@"
    ;;
  "")
    check_format
    check_tidy build
    ;;
  *)
    echo "usage: scripts/check-style.sh [format | tidy [BUILD_DIR [FILE...]]]"
    exit 2
    ;;
esac
echo "style: clean"
