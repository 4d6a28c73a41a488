#!/usr/bin/env bash
# Builds the Debian package kelvo_<version>_amd64.deb with CPack: the programs (kelvo,
# kelvo-rate, kelvo-macro, kelvo-view), the .xls helper, the type library, the help, the
# samples, the desktop entry, the file types of .kln and .kmc with the icon and the bash
# completion, its dependencies computed from the programs by dpkg-shlibdeps (and libcurl, which
# the programs load when they first transfer a file).
#
# Usage: package.sh [--check] [BUILD_DIR]
#   Without BUILD_DIR it configures and builds the preset `package` (optimised, without tests
#   and benchmarks) and writes build/package/kelvo_<version>_amd64.deb (xz-compressed).
#   With BUILD_DIR it packages what that build installs, gzip-compressed for speed, into
#   BUILD_DIR (CI packages its asan build this way instead of building again).
#   --check then checks the package: its control fields, and its file list against the install
#   rules (every file named below, and the help, icons and samples of the source tree, nothing
#   else).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KELVO_ROOT"

check=0
build=
for arg in "$@"; do
  case $arg in
    --check) check=1 ;;
    -h | --help) sed -n '2,15p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "Unknown option: $arg" >&2; exit 2 ;;
    *) build=$arg ;;
  esac
done

if [ -z "$build" ]; then
  cmake --preset package > /dev/null
  cmake --build --preset package -j "$KELVO_JOBS"
  build=build/package
  compression=xz
else
  compression=gzip
fi
[ -f "$build/CPackConfig.cmake" ] || { echo "$build is no configured build folder" >&2; exit 2; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" \
     -D CPACK_DEBIAN_COMPRESSION_TYPE="$compression" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
deb="$build/kelvo_${version}_amd64.deb"
mv "$work/kelvo_${version}_amd64.deb" "$deb"
echo "$deb: $(stat -c %s "$deb") bytes"

((check)) || exit 0

failed=0
fail() { echo "package check: $*" >&2; failed=1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
# Dependencies as dpkg-shlibdeps found them in the programs, and libcurl, which the programs load
# when they first transfer a file.
for dependency in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libfreexl1 libpugixml1v5 libcurl4; do
  field Depends | grep -q "\b$dependency\b" || fail "Depends lacks $dependency: $(field Depends)"
done
field Recommends | grep -q xdg-utils || fail "Recommends lacks xdg-utils"

# The files: those named here, and the help, icons and samples as the source tree holds them.
expected=$(mktemp -p "$work")
{
  printf 'usr/bin/%s\n' kelvo kelvo-rate kelvo-macro kelvo-view Kabels.xlsx
  echo usr/libexec/kelvo/kelvo-xlsread
  echo usr/share/applications/kelvo.desktop
  echo usr/share/mime/packages/kelvo.xml
  echo usr/share/mime/packages/kelvo-macro.xml
  echo usr/share/icons/hicolor/scalable/apps/kelvo.svg
  printf 'usr/share/bash-completion/completions/%s\n' kelvo kelvo-rate kelvo-macro kelvo-view
  (cd share/kelvo && find help icons -type f) | sed 's|^|usr/share/kelvo/|'
  (cd examples && find . -type f) | sed 's|^\./|usr/share/kelvo/examples/|'
} | sort > "$expected"
listing=$(mktemp -p "$work")
dpkg-deb -c "$deb" > "$listing"
actual=$(mktemp -p "$work")
awk '$1 !~ /^d/ { print $6 }' "$listing" | sed 's|^\./||' | sort > "$actual"
if ! diff -u "$expected" "$actual" > "$work/files.diff"; then
  fail "the file list differs from the install rules (- expected, + in the package):"
  grep '^[-+][^-+]' "$work/files.diff" >&2
fi
for program in usr/bin/kelvo usr/bin/kelvo-rate usr/bin/kelvo-macro usr/bin/kelvo-view \
               usr/libexec/kelvo/kelvo-xlsread; do
  grep -q "^-rwxr-xr-x .* \./$program\$" "$listing" || fail "$program is not executable"
done
((failed)) && exit 1
echo "package checked: $(wc -l < "$actual") files"
