#!/usr/bin/env bash
# Set-up, build and start Kelvo's main job on a sample location.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KELVO_ROOT"
bash scripts/setup.sh

cmake --preset release
cmake --build --preset release -j "$KELVO_JOBS"

echo
echo "Kelvo is built in build/release."
echo "So far the location model and its helpers exist as a library with tests;"
echo "there is no program to start yet. Run the tests with: bash scripts/test.sh"
