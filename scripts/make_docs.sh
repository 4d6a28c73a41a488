#!/usr/bin/env bash
# Writes every generated part of the documentation again from the programs as they are now:
#   - the command transcripts of README.md and the pages of docs/ (the blocks under a line
#     <!-- transcript -->; scripts/doc_transcripts.py runs their commands);
#   - docs/validation.md (kelvo-validation);
#   - the pictures docs/location.png, docs/heatmap.png and docs/dailycycle.png
#     (scripts/readme_screenshots.sh).
# Run it after a change that moves a number the pages show; the test DocTranscripts.* and
# Tb880.ThePageIsWhatTheComputationWritesNow fail until it has run. It builds what it needs in
# BUILD_DIR first.
#
# Usage: scripts/make_docs.sh [BUILD_DIR]   (default build/release, configured when missing)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KELVO_ROOT"
build="${1:-build/release}"
if [ ! -f "$build/build.ninja" ]; then
  [ "$build" = build/release ] || { echo "$build is no configured build folder" >&2; exit 2; }
  cmake --preset release > /dev/null
fi
cmake --build "$build" -j "$KELVO_JOBS" --target kelvo-rate kelvo-macro kelvo-validation \
  kelvo_readme_screenshots

python3 scripts/doc_transcripts.py --build "$build"

page=$(mktemp)
trap 'rm -f "$page"' EXIT
"$build/tools/kelvo-validation" > "$page"
cp "$page" docs/validation.md
echo "written: docs/validation.md"

bash scripts/readme_screenshots.sh "$build"
git status --short README.md docs/
