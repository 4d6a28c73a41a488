#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the desktop integration there: the
# launcher passes desktop-file-validate, the file type of location files is installed with the
# launcher's icon, the program lies beside its type library, and the help pages and the sample
# locations are in the share folder.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
desktop-file-validate "$prefix/share/applications/kelvo.desktop"
test -f "$prefix/share/mime/packages/kelvo.xml"
test -f "$prefix/share/icons/hicolor/scalable/apps/kelvo.svg"
test -x "$prefix/bin/kelvo"
test -f "$prefix/bin/Kabels.xlsx"
test -f "$prefix/share/kelvo/help/contexts.ini"
test -f "$prefix/share/kelvo/examples/drie_circuits_onderlinge_opwarming.kln"
echo "installed and valid"
