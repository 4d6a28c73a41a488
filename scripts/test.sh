#!/usr/bin/env bash
# Set-up, build and every test, in three builds:
#   tsan    the parallel code (thread pools, the comparison of locations) and its tests compiled
#           with GCC under the thread sanitizer, at -O1, a warning failing the build
#           (KELVO_WARNINGS_AS_ERRORS). It compiles the core libraries, the command-line tools,
#           the macro interpreter and a few test programs (its build preset), not the windows;
#   release the optimised GCC build of the README's run command, in its folder build/release
#           (preset release-strict): the program, kelvo-rate, kelvo-macro and kelvo-view, every
#           warning an error, so that the build users make stays quiet; and the tests of the .xls
#           reader's child process, for the one among them that neither sanitizer allows: the
#           reader's memory limit (both sanitizers need an address space without limit). The
#           other test programs are compiled with GCC only where the tsan build compiles them:
#           the whole optimised build of them would cost CI more than twice this stage;
#   asan    everything (the program, the command-line tools, the benchmarks, every test and the
#           fuzz targets) compiled with clang under the address and undefined-behaviour sanitizers;
#           every test runs here, last. It compiles at -O0 but for the numerical core (the model,
#           the rating and the tests' reference steps), which gets -O1: the longest tests spend
#           their time there, and run six to nine times faster with every check kept.
#           Its tests run with intercept_tls_get_addr=0 (CMakePresets.json): clang 14's runtime
#           takes a thread-local block that happens to start 16 bytes into a page for the header
#           of a glibc older than 2.25, reads a false range from before it, and the leak check at
#           the end of a test that passed then dies in its tracer ("Tracer caught signal 11").
#           Since glibc 2.25 these blocks are malloc'd, so the leak check still follows them.
#           The Debian packages kelvo-tools and kelvo are made of this build (scripts/package.sh
#           --check build/asan: what its install rules install, without building again) and their
#           file lists, control fields and changelogs checked; lintian and the install into a fresh
#           Debian tree are scripts/check-package.sh, run by hand.
# Tests start longest first: ctest keeps their times in the build folder; a new build starts
# from the times kept in tests/ctest_costs.txt. The times of the stages are printed before the
# last tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KELVO_ROOT"

summary=()
# Runs a stage and notes its wall-clock and processor time (of the processes it started).
stage() {
  local name=$1
  shift
  local start=$SECONDS before after
  child_cpu
  before=$cpu_now
  "$@"
  child_cpu
  after=$cpu_now
  summary+=("$(printf '%-16s %6.1f min %7.1f processor min' "$name" \
    "$(bc_div $((SECONDS - start)) 60)" "$(bc_div $((after - before)) 6000)")")
}
# Sets cpu_now to the processor time of the finished child processes of this shell, in
# hundredths of a second ("times" must run in this shell, not in a subshell of its own).
cpu_file=$(mktemp)
trap 'rm -f "$cpu_file"' EXIT
child_cpu() {
  times > "$cpu_file"
  cpu_now=$(awk 'END { t = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
                       printf "%d\n", t * 100 }' "$cpu_file")
}
bc_div() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
# Gives a new build the test times kept in the repository, so the longest tests start first.
seed_test_costs() {
  local dir="build/$1/Testing/Temporary"
  if [ ! -f "$dir/CTestCostData.txt" ]; then
    mkdir -p "$dir"
    cp tests/ctest_costs.txt "$dir/CTestCostData.txt"
  fi
}

# One job more than processors: while a job waits (on the disk, the compiler cache, a link, the
# moc step, a test's child process or its timers) the others keep every processor busy.
jobs=$((KELVO_JOBS + 1))

stage "set-up" bash scripts/setup.sh

stage "tsan configure" cmake --preset tsan
stage "tsan build" cmake --build --preset tsan -j "$jobs"
seed_test_costs tsan
stage "tsan tests" ctest --preset tsan -j "$jobs"

stage "release configure" cmake --preset release-strict
stage "release build" cmake --build --preset release-strict -j "$jobs"
stage "release tests" ctest --preset release-strict -j "$jobs"

stage "asan configure" cmake --preset asan
stage "asan build" cmake --build --preset asan -j "$jobs"
stage "package" bash scripts/package.sh --check build/asan
seed_test_costs asan

echo
echo "Stages on $KELVO_JOBS processors, $jobs jobs (the tests of the asan build follow):"
printf '  %s\n' "${summary[@]}"
echo
# The last runner, so that the run ends on ctest's summary.
ctest --preset asan -j "$jobs"
