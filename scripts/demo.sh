#!/usr/bin/env bash
# The main job: installs what is missing, builds, then for each plug-in under
# build/plugins/ prints what the command-line host reports of it, renders a
# short generated demo into build/demo/<plugin>-<name>.wav and saves pictures
# of its window (build/demo/<plugin>-window.png at the default program,
# <plugin>-help.png with the help page open) from a virtual X display that
# the script starts itself.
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

# Where each window's help tab is, and where the pointer then rests so that
# no hover frame shows: vsthost editor steps.
help_steps=(
  "veltrane|click 720 10|move 600 300"
  "torvinel|click 470 10|move 200 150"
)

# The window's pictures, on a display server of their own.
save_window_pictures() {
  local plugin=$1 name=$2
  local info
  info=$("$vsthost" info "$plugin")
  if ! grep -q '^editor: yes' <<<"$info"; then
    echo "$name has no editor window yet: no pictures of it"
    return 0
  fi
  if ! command -v xvfb-run >/dev/null; then
    echo "no xvfb-run to show $name's window on (package xvfb): no pictures of it"
    return 0
  fi
  local x=(xvfb-run -a -s "-screen 0 1280x1024x24")
  local window="$demo_dir/$name-window.png"
  "${x[@]}" "$vsthost" editor "$plugin" --idle 300 --png "$window" >/dev/null
  pictures+=("$window")
  local entry steps=()
  for entry in "${help_steps[@]}"; do
    IFS='|' read -r -a fields <<<"$entry"
    [ "${fields[0]}" = "$name" ] || continue
    for step in "${fields[@]:1}"; do steps+=(--step "$step"); done
  done
  if [ ${#steps[@]} -gt 0 ]; then
    local help="$demo_dir/$name-help.png"
    "${x[@]}" "$vsthost" editor "$plugin" --idle 300 "${steps[@]}" --png "$help" >/dev/null
    pictures+=("$help")
  fi
}
pictures=()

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
  save_window_pictures "$plugin" "$name"
done
if [ "$found" -eq 0 ]; then
  echo "no plug-in was built under $build_dir/plugins" >&2
  exit 1
fi
echo "demos written to $demo_dir"
for picture in "${pictures[@]}"; do
  echo "window picture: $picture"
done
