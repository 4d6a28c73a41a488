#!/usr/bin/env bash
# Checks the Debian packages as Debian does and as an engineer installs them:
# 1. lintian on both packages: any error fails the check (warnings and notes are shown);
# 2. in a fresh Debian 12 tree made by debootstrap, `apt install --no-install-recommends
#    ./kelvo-tools_<version>_amd64.deb` alone (its dependencies come from the mirror): no library
#    of the windows (Qt, X, OpenGL, OpenCL) may come with it (what apt brings with the
#    recommendations is counted and shown), kelvo-rate prints the results of an installed sample with the installed type
#    library, and the documentation its help points to is there;
# 3. then `apt install ./kelvo_<version>_amd64.deb` in the same tree: kelvo --version answers,
#    kelvo without a display says so in one line with status 3, and xdg-mime names kelvo.desktop
#    for location files.
# Prints the time of each step and how many packages each installation brought. Run by hand, as
# root (debootstrap and chroot), with network access to the mirror; it takes a few minutes and
# about 1 GB.
#
# Usage: check-package.sh [FOLDER]   (the folder of the two packages; default build/package, as
#                                     scripts/package.sh makes them)
# Environment: MIRROR (default http://deb.debian.org/debian), KEEP_TREE=1 keeps the tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
version=$(sed -n 's/^project(Kelvo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
folder=$(realpath "${1:-$root/build/package}")
tools_deb="$folder/kelvo-tools_${version}_amd64.deb"
gui_deb="$folder/kelvo_${version}_amd64.deb"
mirror=${MIRROR:-http://deb.debian.org/debian}
for deb in "$tools_deb" "$gui_deb"; do
  [ -f "$deb" ] || { echo "No package $deb (make it with scripts/package.sh)" >&2; exit 2; }
done
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh needs root (debootstrap, chroot)" >&2; exit 2; }
for tool in debootstrap lintian; do
  command -v $tool > /dev/null || { echo "$tool is missing (scripts/setup.sh)" >&2; exit 2; }
done

step_start=$SECONDS
step() {
  echo "  $1: $((SECONDS - step_start)) s"
  step_start=$SECONDS
}
start=$SECONDS
failed=0
fail() { echo "package check: $*" >&2; failed=1; }

for deb in "$tools_deb" "$gui_deb"; do
  echo "Package $(basename "$deb"): $(stat -c %s "$deb") bytes, $(dpkg-deb -c "$deb" | grep -vc '^d') files"
done

# 1. lintian (as root it says it would rather not be; it only reads the packages).
report=$(lintian --tag-display-limit 0 "$tools_deb" "$gui_deb" 2>&1 || true)
echo "$report" | sed 's/^/    /'
errors=$(grep -c '^E: ' <<< "$report" || true)
warnings=$(grep -c '^W: ' <<< "$report" || true)
step "lintian: $errors errors, $warnings warnings"
((errors == 0)) || fail "lintian finds $errors errors"

tree=$(mktemp -d /var/tmp/kelvo-package-check.XXXXXX)
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2> /dev/null || true; done
  if [ "${KEEP_TREE:-0}" = 1 ]; then echo "tree kept in $tree"; else rm -rf "$tree"; fi
}
trap cleanup EXIT
in_tree() { chroot "$tree" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# apt of the tree downloads as root: its user _apt cannot reach the files of this mktemp tree.
apt_options="-o APT::Sandbox::User=root"
installed() { in_tree dpkg-query -W -f='${Package}\n' | sort; }
# Installs a package file of the folder with what it depends on and, as apt does by default,
# what they recommend (further apt options after the file, e.g. --no-install-recommends); sets
# brought to the packages that came with it.
install_package() {
  local name before
  name=$(basename "$1")
  shift
  cp "$tools_deb" "$gui_deb" "$tree/tmp/"
  before=$(installed)
  in_tree sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt $apt_options install -y -q $* ./$name" \
    > "$tree/tmp/apt.log" 2>&1 || { tail -30 "$tree/tmp/apt.log" >&2; exit 1; }
  brought=$(comm -13 <(echo "$before") <(installed))
}
# What apt would install by default, without installing it: the packages of `apt install -s`.
simulated_set() {
  in_tree sh -c "cd /tmp && apt $apt_options install -s -q ./$(basename "$1")" 2> /dev/null |
    awk '$1 == "Inst" { print $2 }' | sort
}

# 2. The tools alone.
debootstrap --variant=minbase bookworm "$tree" "$mirror" > "$tree.log" 2>&1 ||
  { tail -20 "$tree.log" >&2; rm -f "$tree.log"; exit 1; }
rm -f "$tree.log"
step "debootstrap of Debian 12 (minbase)"
for fs in proc sys dev/pts; do
  if mount --bind "/$fs" "$tree/$fs" 2> /dev/null; then mounted+=("$tree/$fs"); fi
done
in_tree apt-get $apt_options update -q > /dev/null
# With the recommendations, as apt installs by default: oneTBB's hwloc recommends its plugins,
# which bring X and OpenCL libraries (docs/building.md says so); only counted.
cp "$tools_deb" "$tree/tmp/"
by_default=$(simulated_set "$tools_deb")
echo "  apt install ./$(basename "$tools_deb") would bring $(wc -l <<< "$by_default") packages" \
     "with the recommendations"
# Without them: the program's own dependencies, which must hold no library of the windows.
install_package "$tools_deb" --no-install-recommends
step "apt install --no-install-recommends ./$(basename "$tools_deb") ($(wc -l <<< "$brought") packages with its dependencies)"
echo "    $(tr '\n' ' ' <<< "$brought")"
window_libraries=$(grep -E '^(libqt|libx11|libxcb|libgl|libegl|libwayland|mesa|libdrm|ocl-icd)' <<< "$brought" || true)
[ -z "$window_libraries" ] || fail "kelvo-tools brought libraries of the windows: $window_libraries"
echo "  installed size of kelvo-tools: $(in_tree dpkg-query -W -f='${Installed-Size}' kelvo-tools) KiB"
out=$(in_tree sh -c 'cd /tmp && kelvo-rate /usr/share/kelvo/examples/enkel_circuit_in_grond.kln') ||
  fail "kelvo-rate failed"
echo "$out" | sed 's/^/    /' | cut -c1-100
grep -q "^1	Voeding wijk Noord	350	" <<< "$out" || fail "kelvo-rate: no results of the sample"
for doc in driver.md macros.md copyright changelog.gz; do
  [ -f "$tree/usr/share/doc/kelvo-tools/$doc" ] || fail "no /usr/share/doc/kelvo-tools/$doc"
done
[ -f "$tree/usr/share/man/man1/kelvo-rate.1.gz" ] || fail "no man page of kelvo-rate"
step "checks of kelvo-tools"

# 3. The program beside them.
install_package "$gui_deb"
step "apt install ./$(basename "$gui_deb") ($(wc -l <<< "$brought") packages more)"
echo "  installed size of kelvo: $(in_tree dpkg-query -W -f='${Installed-Size}' kelvo) KiB"
answer=$(in_tree kelvo --version) || fail "kelvo --version failed"
echo "    $answer"
[ "$answer" = "kelvo (Kelvo) $version" ] || fail "kelvo --version: '$answer'"
status=0
said=$(in_tree kelvo 2>&1) || status=$?
echo "    kelvo without a display: status $status: $said"
[ "$status" = 3 ] || fail "kelvo without a display ended with status $status, not 3"
[ "$(wc -l <<< "$said")" = 1 ] || fail "kelvo without a display said more than one line"
default=$(in_tree xdg-mime query default application/x-kelvo-location) || true
echo "    xdg-mime query default application/x-kelvo-location: $default"
[ "$default" = kelvo.desktop ] || fail "xdg-mime names '$default', not kelvo.desktop"
step "checks of kelvo"
echo "whole check: $((SECONDS - start)) s"
((failed)) && { echo "package check FAILED" >&2; exit 1; }
echo "the packages pass lintian, and install and work on a fresh Debian 12"
