#!/usr/bin/env bash
# Instructions of one call of a benchmark program's countable work, counted by callgrind:
#   scripts/count_instructions.sh build/release/bench/kelvo_bench_solver MaxCurrents/1_circuit [CALLS]
# The program runs the work once, then CALLS times (100 unless given) inside
# kelvo::bench::CountedCalls; only those calls are collected. "--count=list" names the work.
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 PROGRAM NAME [CALLS]" >&2
  exit 2
fi
program=$1
name=$2
calls=${3:-100}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" \
  --toggle-collect='kelvo::bench::CountedCalls*' \
  "$program" --count="$name" --calls="$calls" >/dev/null 2>&1
total=$(awk '/^summary:/ { print $2 }' "$out")
echo "$name: $((total / calls)) instructions per call ($total in $calls calls)"
