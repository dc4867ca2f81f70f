#!/usr/bin/env bash
# Installs what is missing, builds the plug-ins and shows what the host tool
# reports of each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
for plugin in "$build_dir"/plugins/*/*.so; do
  case "$plugin" in *vsttesteffect*) continue ;; esac
  if [ -x "$build_dir/tools/vsthost" ]; then
    "$build_dir/tools/vsthost" info "$plugin"
  else
    echo "built: $plugin"
  fi
done
