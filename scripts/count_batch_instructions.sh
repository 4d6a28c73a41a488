#!/usr/bin/env bash
# Instructions per location of kelvo-rate's batch, counted by callgrind (no hardware counters
# needed): the five samples of examples/ named SMALL and LARGE times over (one worker,
# --format json unless FORMAT is given, LANG=C.UTF-8), the results written into a file by a
# redirection ("> FILE") and by -o FILE, each also with --no-calc. The count of the small batch is
# taken from the large one's, so that the program's start cancels, and the difference divided by
# the locations between them:
#   scripts/count_batch_instructions.sh [KELVO_RATE] [SMALL] [LARGE] [FORMAT]
# defaults build/release/tools/kelvo-rate, 20 and 220 (100 and 1,100 locations), json.
# The output file is there from an earlier run before each counted one, as a script finds it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rate=${1:-$root/build/release/tools/kelvo-rate}
small=${2:-20}
large=${3:-220}
format=${4:-json}
samples=(enkel_circuit_in_grond.kln drie_circuits_onderlinge_opwarming.kln
  drie_circuits_gewijzigd.kln buizenblok_warmtebron_meetpunt.kln circuit_in_lucht.kln)
if [[ ! -x $rate ]] || ((large <= small)); then
  echo "usage: $0 [KELVO_RATE] [SMALL] [LARGE] [FORMAT] (LARGE > SMALL)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8

names() { # the samples named $1 times over
  local r s
  for ((r = 0; r < $1; ++r)); do
    for s in "${samples[@]}"; do printf '%s\n' "$root/examples/$s"; done
  done
}

# count REPEATS HOW [OPTIONS...]: the instructions of one run of the whole program, all threads.
count() {
  local repeats=$1 how=$2
  shift 2
  local out="$work/result.$format" cg="$work/callgrind.out"
  local -a args
  mapfile -t args < <(names "$repeats")
  echo 'an earlier result' >"$out"
  if [[ $how == redirect ]]; then
    valgrind --tool=callgrind --callgrind-out-file="$cg" \
      "$rate" -q -j 1 --format "$format" "$@" "${args[@]}" >"$out" 2>"$work/err" </dev/null
  else
    valgrind --tool=callgrind --callgrind-out-file="$cg" \
      "$rate" -q -j 1 --format "$format" -o "$out" "$@" "${args[@]}" 2>"$work/err" </dev/null
  fi
  awk '/^(summary|totals):/ { print $2; exit }' "$cg"
}

locations=$(((large - small) * ${#samples[@]}))
printf '%-22s %16s %16s %14s\n' run "$((small * ${#samples[@]})) locations" \
  "$((large * ${#samples[@]})) locations" "per location"
for calc in "" --no-calc; do
  for how in redirect output; do
    a=$(count "$small" "$how" $calc)
    b=$(count "$large" "$how" $calc)
    label="$how${calc:+ $calc}"
    printf '%-22s %16d %16d %14d\n' "$label" "$a" "$b" $(((b - a) / locations))
  done
done
