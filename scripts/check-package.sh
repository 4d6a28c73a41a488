#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 tree made by debootstrap, with
# `apt install ./kelvo_<version>_amd64.deb` (its dependencies come from the mirror), and checks
# there that kelvo-rate prints the results of an installed sample, that kelvo --version answers
# without a display, and that xdg-mime names kelvo.desktop for location files. Prints the time of
# each step, the package's size and what the installation took. Run by hand, as root (debootstrap
# and chroot), with network access to the mirror; it takes a few minutes and about 1 GB.
#
# Usage: check-package.sh [DEB]   (default: build/package/kelvo_<version>_amd64.deb)
# Environment: MIRROR (default http://deb.debian.org/debian), KEEP_TREE=1 keeps the tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
version=$(sed -n 's/^project(Kelvo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
deb=$(realpath "${1:-$root/build/package/kelvo_${version}_amd64.deb}")
mirror=${MIRROR:-http://deb.debian.org/debian}
[ -f "$deb" ] || { echo "No package $deb (make it with scripts/package.sh)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap > /dev/null || { echo "debootstrap is missing (scripts/setup.sh)" >&2; exit 2; }

tree=$(mktemp -d /var/tmp/kelvo-package-check.XXXXXX)
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2> /dev/null || true; done
  if [ "${KEEP_TREE:-0}" = 1 ]; then echo "tree kept in $tree"; else rm -rf "$tree"; fi
}
trap cleanup EXIT

step_start=$SECONDS
step() {
  echo "  $1: $((SECONDS - step_start)) s"
  step_start=$SECONDS
}
in_tree() { chroot "$tree" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# apt of the tree downloads as root: its user _apt cannot reach the files of this mktemp tree.
apt_options="-o APT::Sandbox::User=root"

echo "Package $(basename "$deb"): $(stat -c %s "$deb") bytes, $(dpkg-deb -c "$deb" | grep -vc '^d') files"
start=$SECONDS
debootstrap --variant=minbase bookworm "$tree" "$mirror" > "$tree.log" 2>&1 ||
  { tail -20 "$tree.log" >&2; rm -f "$tree.log"; exit 1; }
rm -f "$tree.log"
step "debootstrap of Debian 12 (minbase)"
for fs in proc sys dev/pts; do
  if mount --bind "/$fs" "$tree/$fs" 2> /dev/null; then mounted+=("$tree/$fs"); fi
done
cp "$deb" "$tree/tmp/"
name=$(basename "$deb")
in_tree apt-get $apt_options update -q > /dev/null
before=$(in_tree dpkg-query -W -f='${Package}\n' | wc -l)
in_tree sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt $apt_options install -y -q ./$name" > "$tree/tmp/apt.log" 2>&1 ||
  { tail -30 "$tree/tmp/apt.log" >&2; exit 1; }
after=$(in_tree dpkg-query -W -f='${Package}\n' | wc -l)
step "apt install ./$name ($((after - before)) packages with its dependencies)"
echo "  installed size of kelvo: $(in_tree dpkg-query -W -f='${Installed-Size}' kelvo) KiB"

failed=0
out=$(cd / && in_tree sh -c 'cd /tmp && kelvo-rate /usr/share/kelvo/examples/enkel_circuit_in_grond.kln') ||
  { echo "kelvo-rate failed" >&2; failed=1; }
echo "$out" | sed 's/^/    /' | cut -c1-100
echo "$out" | grep -q "^1	Voeding wijk Noord	350	" || { echo "kelvo-rate: no results of the sample" >&2; failed=1; }
answer=$(in_tree kelvo --version) || { echo "kelvo --version failed" >&2; failed=1; }
echo "    $answer"
[ "$answer" = "kelvo (Kelvo) $version" ] || { echo "kelvo --version: '$answer'" >&2; failed=1; }
default=$(in_tree xdg-mime query default application/x-kelvo-location) || true
echo "    xdg-mime query default application/x-kelvo-location: $default"
[ "$default" = kelvo.desktop ] || { echo "xdg-mime names '$default', not kelvo.desktop" >&2; failed=1; }
step "checks"
echo "whole check: $((SECONDS - start)) s"
((failed)) && { echo "package check FAILED" >&2; exit 1; }
echo "package installs and works on a fresh Debian 12"
