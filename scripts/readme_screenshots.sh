#!/usr/bin/env bash
# Makes the pictures of the README (docs/location.png, docs/heatmap.png, docs/dailycycle.png)
# from the samples in examples/: builds the picture program of the tests when needed and runs it
# offscreen, in English. Usage: scripts/readme_screenshots.sh [BUILD_DIR] (default build/dev).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
build="${1:-$KELVO_ROOT/build/dev}"
if [ ! -f "$build/build.ninja" ]; then
  (cd "$KELVO_ROOT" && cmake --preset dev > /dev/null)
fi
cmake --build "$build" --target kelvo_readme_screenshots -j "$KELVO_JOBS"
mkdir -p "$KELVO_ROOT/docs"
(cd "$build" && QT_QPA_PLATFORM=offscreen KELVO_PICTURES="$KELVO_ROOT/docs" \
  tests/shell/kelvo_readme_screenshots --gtest_brief=1)
ls -l "$KELVO_ROOT"/docs/*.png
