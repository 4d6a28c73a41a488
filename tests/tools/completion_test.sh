#!/usr/bin/env bash
# The bash completion of the program and its tools: options, the values of options with a
# fixed list, and the files each option and argument takes (extensions in either case).
# Usage: completion_test.sh COMPLETION_FILE
set -euo pipefail
source "$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
touch a.kln B.KLN m.kmc types.xlsx old.xls notes.txt map.tsv
mkdir folder
failed=0
# expect FUNCTION WORD... -- EXPECTED: the completions of the last word, sorted, joined by |.
expect() {
  local function=$1 words=() expected
  shift
  while [[ $1 != -- ]]; do words+=("$1"); shift; done
  expected=$2
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  "$function"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
  if [[ $got != "$expected" ]]; then
    echo "FAILED: ${words[*]}: got '$got', expected '$expected'"
    failed=1
  fi
}
expect _kelvo_rate kelvo-rate --fo -- --format
expect _kelvo_rate kelvo-rate --format "" -- "csv|json|tsv"
expect _kelvo_rate kelvo-rate --report d -- docx
expect _kelvo_rate kelvo-rate "" -- "B.KLN|a.kln|folder"
expect _kelvo_rate kelvo-rate --types "" -- "folder|old.xls|types.xlsx"
expect _kelvo_rate kelvo-rate --heatmap "" -- "folder|map.tsv"
expect _kelvo_rate kelvo-rate --circuit "" -- ""
expect _kelvo_rate kelvo-rate --qu -- --quiet
expect _kelvo_rate kelvo-rate -o "" -- "B.KLN|a.kln|folder|m.kmc|map.tsv|notes.txt|old.xls|types.xlsx"
expect _kelvo_rate kelvo-rate --daily-cycle "" -- "B.KLN|a.kln|folder|notes.txt"
expect _kelvo_macro kelvo-macro "" -- "folder|m.kmc"
expect _kelvo_macro kelvo-macro --location "" -- "B.KLN|a.kln|folder"
expect _kelvo_macro kelvo-macro --ver -- --version
expect _kelvo_view kelvo-view --s -- --size
expect _kelvo kelvo "" -- "B.KLN|a.kln|folder"
expect _kelvo kelvo --h -- --help
for command in kelvo kelvo-rate kelvo-macro kelvo-view; do
  complete -p "$command" > /dev/null || { echo "FAILED: no completion of $command"; failed=1; }
done
exit $failed
