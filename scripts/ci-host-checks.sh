#!/usr/bin/env bash
# Host checks that CI runs after the test suite, on a Release build:
#  1. our validator, at CI strictness, on every plug-in of ours under
#     BUILD/plugins/ (the editors too, on a virtual X display when there is
#     one to start), then its editor check alone at the highest strictness,
#     which must run and pass on each;
#  2. Debian's Ardour 7 LinuxVST scanner, a host nobody here wrote, on both
#     plug-ins: names, unique IDs, inputs, outputs and editor flag;
#  3. the validator on a third-party plug-in from Debian, to show that what
#     it demands of ours a sound plug-in of others gives (the huge-input
#     check excepted: its result there is shown, not judged).
# Fails (non-zero) on any mismatch, and when either plug-in is missing.
# Usage: scripts/ci-host-checks.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:?usage: scripts/ci-host-checks.sh BUILD_DIR}")
validate="$build/tools/validate/validate"
vsthost="$build/tools/vsthost"
strictness=${VALIDATE_STRICTNESS:-1}
third_party=/usr/lib/vst/lsp-plugins/compressor-stereo.so
scanner=/usr/lib/ardour7/ardour-vst-scanner

failures=0
fail() {
  echo "host-checks: FAIL: $*"
  failures=$((failures + 1))
}
say() { echo "host-checks: $*"; }

# The installer's own report would drown ours.
install_packages() { bash scripts/install-packages.sh "$@" >/dev/null; }

[ -x "$validate" ] || { echo "host-checks: no validator at $validate; build first"; exit 1; }

# Editors need an X display; a virtual one is started when none is there.
run_x=(bash scripts/on-display.sh)

# Our plug-ins with what a host must read of them:
#   bundle | effect name | unique ID | inputs | outputs
expected=(
  "veltrane|Veltrane v1.5|757935508|2|2"
  "torvinel|Torvinel v1.5|757935608|2|2"
)

ours=()
for entry in "${expected[@]}"; do
  IFS='|' read -r bundle _ <<<"$entry"
  so="$build/plugins/$bundle/$bundle.so"
  if [ -f "$so" ]; then
    ours+=("$so")
  else
    fail "$bundle is not built ($so missing)"
  fi
done
# Any other plug-in of ours gets validated too (test plug-ins excepted).
for so in "$build"/plugins/*/*.so; do
  [ -f "$so" ] || continue
  case "$(basename "$so")" in
    *test*.so | validate_*.so) continue ;;
  esac
  case " ${ours[*]:-} " in *" $so "*) continue ;; esac
  ours+=("$so")
done

# 1. The validator on our plug-ins, side by side.
if [ ${#ours[@]} -gt 0 ]; then
  say "validator, strictness $strictness, on: ${ours[*]}"
  if ! "${run_x[@]}" "$validate" --strictness "$strictness" "${ours[@]}"; then
    fail "the validator found faults in our plug-ins (lines marked FAIL above)"
  fi
fi

# 1b. The editors at the highest strictness: opened and closed again and
# again while audio runs and parameters change from another thread. A skip
# (no display, no editor) counts as a failure here.
if [ ${#ours[@]} -gt 0 ]; then
  say "validator's editor check, strictness 3, on: ${ours[*]}"
  editor_output=$("${run_x[@]}" "$validate" --strictness 3 --only editor "${ours[@]}") || true
  echo "$editor_output"
  for so in "${ours[@]}"; do
    name=$(basename "$so")
    grep -q "^pass $name: editor" <<<"$editor_output" ||
      fail "the editor check did not run and pass on $name"
  done
fi

# 2. Ardour's scanner.
install_packages ardour
if [ ! -x "$scanner" ]; then
  fail "Ardour's scanner is not at $scanner"
else
  cache_home=$(mktemp -d)
  trap 'rm -rf "$cache_home"' EXIT
  for entry in "${expected[@]}"; do
    IFS='|' read -r bundle name id inputs outputs <<<"$entry"
    so="$build/plugins/$bundle/$bundle.so"
    [ -f "$so" ] || continue
    # The plug-in's own editor flag, read through our host.
    if [ -x "$vsthost" ]; then
      editor=$("$vsthost" info "$so" | sed -n 's/^editor: //p')
      [ "$editor" = yes ] && editor=1 || editor=0
    else
      fail "no vsthost at $vsthost to read $bundle's editor flag"
      continue
    fi
    # The scanner exits 0 even when a plug-in fails: its words count.
    output=$(HOME="$cache_home" XDG_CACHE_HOME="$cache_home/cache" LD_LIBRARY_PATH=/usr/lib/ardour7 \
      "$scanner" -v -f "$so" 2>&1 || true)
    info=$(grep -o '<VST2Info [^>]*>' <<<"$output" | head -n 1 || true)
    attribute() { sed -n "s/.* $1=\"\([^\"]*\)\".*/\1/p" <<<"$info"; }
    say "Ardour scanned $bundle: ${info:-nothing}"
    if ! grep -q "Found Plugin" <<<"$output" || [ -z "$info" ]; then
      fail "Ardour's scanner did not accept $bundle:"
      echo "$output" | sed 's/^/    /'
      continue
    fi
    for check in "name|$name" "id|$id" "n_inputs|$inputs" "n_outputs|$outputs" "has_editor|$editor" \
                 "can_process_replace|1" "is_instrument|0"; do
      IFS='|' read -r key want <<<"$check"
      got=$(attribute "$key")
      if [ "$got" = "$want" ]; then
        say "  $bundle $key = $got"
      else
        fail "Ardour reads $bundle's $key as '$got', expected '$want'"
      fi
    done
  done
fi

# 3. The validator on a third-party plug-in: a sound one must pass it.
install_packages lsp-plugins-vst
if [ -f "$third_party" ]; then
  say "validator, strictness $strictness, on the third-party $third_party"
  # Its own warnings about the oversize blocks we send go to stderr. Huge
  # finite input is a demand we make of our own plug-ins; what the
  # third-party one does with it is reported, not held against it.
  if ! "${run_x[@]}" "$validate" --strictness "$strictness" --advisory huge-input \
    "$third_party" 2>/dev/null; then
    fail "the validator fails the third-party $third_party: suspect the validator"
  fi
else
  fail "no third-party plug-in at $third_party"
fi

if [ "$failures" -gt 0 ]; then
  say "$failures check(s) failed"
  exit 1
fi
say "all host checks passed"
