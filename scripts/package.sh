#!/usr/bin/env bash
# Builds the Debian packages with CPack (cmake/Packaging.cmake):
#   kelvo-tools_<version>_amd64.deb  kelvo-rate and kelvo-macro, which need no display, the .xls
#                                    helper, the type library and the samples in
#                                    /usr/share/kelvo, the documentation in
#                                    /usr/share/doc/kelvo-tools;
#   kelvo_<version>_amd64.deb        the program and kelvo-view, the help and the icons, the
#                                    desktop entry and the file types of .kln and .kmc; it
#                                    depends on kelvo-tools of the same version.
# Each holds its copyright file, changelog, man pages and bash completion; its dependencies are
# computed from its programs by dpkg-shlibdeps, with libcurl beside them, which the programs load
# when they first transfer a file.
#
# Usage: package.sh [--check] [BUILD_DIR]
#   Without BUILD_DIR it configures and builds the preset `package` (optimised, without tests
#   and benchmarks) and writes the packages into build/package (xz-compressed).
#   With BUILD_DIR it packages what that build installs, gzip-compressed for speed, into
#   BUILD_DIR (CI packages its asan build this way instead of building again).
#   --check then checks the packages: their control fields, their changelogs' version, and their
#   file lists against the install rules (every file named below, and the help, icons, samples
#   and documentation of the source tree, nothing else). scripts/check-package.sh runs lintian
#   on them and installs them into a fresh Debian 12 tree.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KELVO_ROOT"

check=0
build=
for arg in "$@"; do
  case $arg in
    --check) check=1 ;;
    -h | --help) sed -n '2,22p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
for package in kelvo-tools kelvo; do
  deb="$build/${package}_${version}_amd64.deb"
  [ -f "$work/${package}_${version}_amd64.deb" ] || { cat "$work/cpack.log" >&2; echo "cpack made no $package" >&2; exit 1; }
  mv "$work/${package}_${version}_amd64.deb" "$deb"
  echo "$deb: $(stat -c %s "$deb") bytes"
done

((check)) || exit 0

failed=0
fail() { echo "package check: $*" >&2; failed=1; }

# The files of a package as the install rules put them: those named here, and the trees of the
# source folder named.
expected_files() {
  case $1 in
    kelvo-tools)
      printf 'usr/bin/%s\n' kelvo-rate kelvo-macro
      echo usr/libexec/kelvo/kelvo-xlsread
      echo usr/share/kelvo/Kabels.xlsx
      printf 'usr/share/man/man1/%s.1.gz\n' kelvo-rate kelvo-macro
      printf 'usr/share/bash-completion/completions/%s\n' kelvo-rate kelvo-macro
      (cd examples && find . -type f) | sed 's|^\./|usr/share/kelvo/examples/|'
      (cd docs && find . -type f) | sed 's|^\./|usr/share/doc/kelvo-tools/|'
      printf 'usr/share/doc/kelvo-tools/%s\n' README.md typelib.md
      ;;
    kelvo)
      printf 'usr/bin/%s\n' kelvo kelvo-view
      echo usr/share/applications/kelvo.desktop
      echo usr/share/mime/packages/kelvo.xml
      echo usr/share/mime/packages/kelvo-macro.xml
      echo usr/share/icons/hicolor/scalable/apps/kelvo.svg
      printf 'usr/share/man/man1/%s.1.gz\n' kelvo kelvo-view
      printf 'usr/share/bash-completion/completions/%s\n' kelvo kelvo-view
      (cd share/kelvo && find help icons -type f ! -name 'LICENSE.*' ! -name COPYRIGHT) |
        sed 's|^|usr/share/kelvo/|'
      ;;
  esac
  printf "usr/share/doc/$1/%s\n" copyright changelog.gz
}

for package in kelvo-tools kelvo; do
  deb="$build/${package}_${version}_amd64.deb"
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = "$package" ] || fail "$package: Package is '$(field Package)'"
  [ "$(field Version)" = "$version" ] || fail "$package: Version is '$(field Version)', not $version"
  [ "$(field Architecture)" = amd64 ] || fail "$package: Architecture is '$(field Architecture)'"
  # Policy 3.4.1: a summary and description lines of at most 80 characters.
  long=$(field Description | awk 'length > 80')
  [ -z "$long" ] || fail "$package: description lines longer than 80 characters: $long"
  depends=$(field Depends)
  case $package in
    kelvo-tools)
      wanted="libc6 libstdc++6 libfreexl1 libpugixml1v5 libzip4"
      # No library of the windows: the tools install without them.
      if grep -Eq 'libqt|libx11|libgl|libxcb' <<< "$depends"; then
        fail "kelvo-tools depends on a library of the windows: $depends"
      fi
      field Recommends | grep -Eq '^libcurl[-a-z0-9]* \(>= 7\.85' ||
        fail "kelvo-tools does not recommend libcurl 7.85: $(field Recommends)"
      ;;
    kelvo)
      wanted="libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6"
      grep -q "kelvo-tools (= $version)" <<< "$depends" ||
        fail "kelvo does not depend on kelvo-tools (= $version): $depends"
      grep -Eq '(^|, )libcurl[-a-z0-9]* \(>= 7\.85' <<< "$depends" ||
        fail "kelvo does not depend on libcurl 7.85: $depends"
      field Recommends | grep -q xdg-utils || fail "kelvo does not recommend xdg-utils"
      ;;
  esac
  for dependency in $wanted; do
    grep -q "\b$dependency\b" <<< "$depends" || fail "$package: Depends lacks $dependency: $depends"
  done

  listing="$work/$package.list"
  dpkg-deb -c "$deb" > "$listing"
  expected_files "$package" | sort > "$work/$package.expected"
  awk '$1 !~ /^d/ { print $6 }' "$listing" | sed 's|^\./||' | sort > "$work/$package.actual"
  if ! diff -u "$work/$package.expected" "$work/$package.actual" > "$work/$package.diff"; then
    fail "$package: the file list differs from the install rules (- expected, + in the package):"
    grep '^[-+][^-+]' "$work/$package.diff" >&2
  fi
  for program in $(grep -E '^usr/(bin|libexec)/' "$work/$package.expected"); do
    grep -q "^-rwxr-xr-x .* \./$program\$" "$listing" || fail "$package: $program is not executable"
  done
  # The changelog's latest entry is of this version.
  latest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/doc/$package/changelog.gz" |
           gunzip | head -1)
  [[ "$latest" == "kelvo ($version) "* ]] ||
    fail "$package: the changelog's latest entry is '$latest', not of $version (share/doc/changelog)"
  echo "$package checked: $(wc -l < "$work/$package.actual") files"
done
((failed)) && exit 1
exit 0
