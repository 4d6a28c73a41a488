#!/usr/bin/env bash
# The layer check fails where it should: on a copy of the sources, an include that points up
# (a dialog that takes the main window, a view that takes the macro editor, the ribbon that takes
# a dialog, a tool that takes the program's main function), the same in angle brackets or as a
# Designer form's custom widget header, and a folder the table does not know each make it fail
# and name what is wrong; the copy as it is, and system headers in angle brackets, pass.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$here/scripts/check_layers.sh" "$work/scripts/"
failures=0

fresh() {
  rm -rf "$work/src" "$work/tools"
  cp -r "$here/src" "$here/tools" "$work/"
}

expect() { # expected-status expected-text
  local out status
  out="$(bash "$work/scripts/check_layers.sh" "$work" 2>&1)"
  status=$?
  if [ "$status" -ne "$1" ] || ! grep -qF -- "$2" <<<"$out"; then
    echo "FAILED: expected status $1 and '$2', got status $status:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

fresh
expect 0 "every include points down"

for planted in "dialogs/kelvodialog.cpp shell/fzelmar.h" "views/fmemo.cpp macroui/fmacro.h" \
               "ribbon/ribbonbar.cpp dialogs/kelvodialog.h" "locationwindow/fnetwerk.cpp analysis/fnoodstroom.h" \
               "../tools/kelvorate.cpp app/main.h"; do
  set -- $planted
  fresh
  printf '#include "%s"\n' "$2" >>"$work/src/$1"
  expect 1 "upward include: $1:"
done

# The same in angle brackets, and a Designer form whose custom widget's header points up.
fresh
printf '#include <shell/fzelmar.h>\n' >>"$work/src/dialogs/kelvodialog.cpp"
expect 1 "upward include: dialogs/kelvodialog.cpp:"
fresh
printf '<customwidgets><customwidget><class>A</class><header>views/a.h</header></customwidget><customwidget><class>B</class><header location="global">shell/fzelmar.h</header></customwidget></customwidgets>\n' \
  >>"$work/src/dialogs/fsheet.ui"
expect 1 "upward include: dialogs/fsheet.ui:"

# A system or library header in angle brackets, and a form's own Qt widget, are no layer.
fresh
printf '#include <sys/stat.h>\n#include <QtCore/QString>\n' >>"$work/src/base/utils.cpp"
printf '<customwidget><class>Q</class><header>QtWidgets/QTableView</header></customwidget>\n' \
  >>"$work/src/dialogs/fsheet.ui"
expect 0 "every include points down"

fresh
mkdir "$work/src/nieuw"
printf '#include "shell/fzelmar.h"\n' >"$work/src/nieuw/nieuw.cpp"
expect 1 "folder without a place in the layers: src/nieuw"

[ "$failures" -eq 0 ] && echo "the layer check finds every planted fault"
exit $((failures > 0))
