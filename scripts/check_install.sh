#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the desktop integration there: the
# launcher passes desktop-file-validate, the file types of location files and macros are
# installed with the launcher's icon, the bash completion and the man page under each command's
# name, the type library, the help pages and the sample locations are in the share folder, the
# documentation and the copyright file in the doc folders, and the command-line tools lie beside
# the program, run there on an installed sample and read the installed type library.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
desktop-file-validate "$prefix/share/applications/kelvo.desktop"
test -f "$prefix/share/mime/packages/kelvo.xml"
test -f "$prefix/share/mime/packages/kelvo-macro.xml"
for command in kelvo kelvo-rate kelvo-macro kelvo-view; do
  test -f "$prefix/share/bash-completion/completions/$command"
done
for command in kelvo kelvo-rate kelvo-macro kelvo-view; do
  test -f "$prefix/share/man/man1/$command.1.gz"
done
test -f "$prefix/share/icons/hicolor/scalable/apps/kelvo.svg"
test -x "$prefix/bin/kelvo"
test -f "$prefix/share/kelvo/Kabels.xlsx"
test ! -e "$prefix/bin/Kabels.xlsx"
test -f "$prefix/share/doc/kelvo-tools/driver.md"
test -f "$prefix/share/doc/kelvo-tools/copyright"
test -f "$prefix/share/doc/kelvo/copyright"
test -f "$prefix/share/kelvo/help/contexts.ini"
test -f "$prefix/share/kelvo/examples/drie_circuits_onderlinge_opwarming.kln"
for tool in kelvo-rate kelvo-macro kelvo-view; do
  test -x "$prefix/bin/$tool"
done
# The tools run from a folder of their own, with the type library in the share folder.
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
(cd "$work" && "$prefix/bin/kelvo-rate" "$prefix/share/kelvo/examples/enkel_circuit_in_grond.kln") |
  grep "Voeding wijk Noord" > /dev/null
(cd "$work" && "$prefix/bin/kelvo-macro" \
  --location "$prefix/share/kelvo/examples/drie_circuits_onderlinge_opwarming.kln" \
  "$prefix/share/kelvo/examples/circuits_overzicht.kmc") | grep "Resultaat: True" > /dev/null
# It is the installed library they read: spoiled, it is named as the one not read.
echo "no workbook" > "$prefix/share/kelvo/Kabels.xlsx"
(cd "$work" && "$prefix/bin/kelvo-rate" "$prefix/share/kelvo/examples/enkel_circuit_in_grond.kln" \
  2>&1 > /dev/null || true) | grep -F "$prefix/share/kelvo/Kabels.xlsx" > /dev/null
echo "installed and valid"
