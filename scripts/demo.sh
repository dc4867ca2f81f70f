#!/usr/bin/env bash
# The main job: installs what is missing, builds, then for each plug-in under
# build/plugins/ prints what the command-line host reports of it and renders
# a short generated demo into build/demo/<plugin>-<name>.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
vsthost="$build_dir/tools/vsthost"
demo_dir="$build_dir/demo"

# One demo per line: plug-in, a name for the file, then vsthost render's
# options (program, --set INDEX=VALUE, the generated input...). A plug-in
# without a line here gets one default demo: a sine sweep at its defaults.
demos=(
  "veltrane converger --program 1 --generate sweep --seconds 4"
  "veltrane crazy     --program 5 --generate noise --seconds 4"
  "torvinel rising    --generate sine --seconds 6 --set 3=0.8 --set 8=0.6"
  "torvinel falling   --generate sweep --seconds 6 --set 0=0.85 --set 1=0.5 --set 3=0.2 --set 7=0.3 --set 8=0.45"
)
default_demo="default --generate sweep --seconds 4"

mkdir -p "$demo_dir"
found=0
for plugin in "$build_dir"/plugins/*/*.so; do
  [ -e "$plugin" ] || continue
  name=$(basename "$plugin" .so)
  found=$((found + 1))
  echo "=== $name"
  "$vsthost" info "$plugin"

  lines=()
  for demo in "${demos[@]}"; do
    read -r demo_plugin rest <<<"$demo"
    [ "$demo_plugin" = "$name" ] && lines+=("$rest")
  done
  [ ${#lines[@]} -gt 0 ] || lines=("$default_demo")
  for line in "${lines[@]}"; do
    read -r -a words <<<"$line"
    out="$demo_dir/$name-${words[0]}.wav"
    "$vsthost" render "$plugin" "$out" "${words[@]:1}"
  done
done
if [ "$found" -eq 0 ]; then
  echo "no plug-in was built under $build_dir/plugins" >&2
  exit 1
fi
echo "demos written to $demo_dir"
