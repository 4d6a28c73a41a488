#!/usr/bin/env bash
# Set-up, build and start Kelvo on a sample location (its results in the terminal without a
# display). It builds only what the window needs: the program, kelvo-rate, the type library and
# the samples, not the tests and benchmarks (scripts/test.sh builds those).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KELVO_ROOT"
bash scripts/setup.sh

cmake --preset release
start=$SECONDS
cmake --build --preset release -j "$KELVO_JOBS" --target kelvo kelvo-rate
echo "Built in $((SECONDS - start)) s."

# The sample of three buried circuits that heat each other, set as equally loaded, without drying
# of the soil: the heat map and the analyses (daily cycle, step load, emergency current) work
# there. Without it the first sample location there is.
sample="examples/drie_circuits_onderlinge_opwarming.kln"
if [ ! -f "$sample" ]; then
  sample=""
  for candidate in examples/*.kln; do
    if [ -f "$candidate" ]; then
      sample="$candidate"
      break
    fi
  done
fi

echo
echo "Kelvo is built in build/release."
if [ -z "$sample" ]; then
  echo "No sample location in examples/ to calculate."
  exit 1
fi

# With a display the program opens the sample; without one it cannot show a window, and the
# sample's results come from the command-line tool kelvo-rate instead.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting: build/release/kelvo $sample"
  exec build/release/kelvo "$sample"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set), so Kelvo's window cannot open."
echo "With a display, start it with: build/release/kelvo $sample"
echo
# Temperatures of every circuit of the sample at its current: one row per circuit. The type
# library is the Kabels.xlsx built beside the program.
echo "Temperatures of the circuits of $sample:"
echo
build/release/tools/kelvo-rate "$sample"
