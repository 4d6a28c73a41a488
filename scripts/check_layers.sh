#!/usr/bin/env bash
# Checks that every library folder under src/ (and tools/ beside it) includes only from the
# folders below it, in the order of the table: quoted and angle-bracket includes, and the headers
# of a Designer form's custom widgets. A folder under src/ that the table does not name
# fails the check too, so that none escapes it. Exit status 1 names each upward include and each
# folder without a place.
#
# Usage: check_layers.sh [ROOT]   (ROOT: the repository to check; this one by default)
set -uo pipefail
root="${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
cd "$root/src" || exit 2

# The Qt-free core and the drawing, from the bottom up.
core="base workbook model typelib locationfile rating editing reports settings macro dialoglogic render"
declare -A allowed=(
  [base]="base"
  [workbook]="base workbook"
  [model]="base model"
  [typelib]="base workbook model typelib"
  [locationfile]="base workbook model typelib locationfile"
  [rating]="base model rating"
  [editing]="base workbook model typelib locationfile rating editing"
  [reports]="base workbook model typelib locationfile rating reports"
  [settings]="base workbook model typelib locationfile editing reports settings"
  [macro]="base workbook model typelib locationfile rating reports macro"
  [dialoglogic]="base workbook model typelib locationfile rating editing dialoglogic"
  [render]="base workbook model typelib locationfile rating editing reports render"
  # Widget folders, from the bottom up: the ribbon (the main window's, the macro editor's and
  # the type editor's), the object dialogs, the views the dialogs' windows open, then the windows
  # that use them side by side (analyses, the location window, the macro editor), and the main
  # window (shell), which makes them all; the program's main function above it.
  [ribbon]="$core ribbon"
  [dialogs]="$core ribbon dialogs"
  [views]="$core ribbon dialogs views"
  [analysis]="$core ribbon dialogs views analysis"
  [locationwindow]="$core ribbon dialogs views locationwindow"
  [macroui]="$core ribbon dialogs views macroui"
  [shell]="$core ribbon dialogs views analysis locationwindow macroui shell"
  [app]="$core ribbon dialogs views analysis locationwindow macroui shell app"
  # Beside src/: the command-line tools and the stand-in main window they share sit on every
  # library, as the program does, but take nothing from the program itself (app).
  [../tools]="$core ribbon dialogs views analysis locationwindow macroui shell"
)

bad=0
for dir in */; do
  dir="${dir%/}"
  if [ -z "${allowed[$dir]+set}" ]; then
    echo "folder without a place in the layers: src/$dir"
    bad=1
  fi
done

# One pass over every include of the checked folders: "folder allowed..." lines first, then the
# includes as grep prints them (file:line:text).
dirs=()
for dir in "${!allowed[@]}"; do
  [ -d "$dir" ] && dirs+=("$dir")
done
{
  for dir in "${dirs[@]}"; do
    echo "ALLOW $dir ${allowed[$dir]}"
  done
  # Quoted includes, angle-bracket includes and the headers a Designer form names for its
  # custom widgets.
  grep -rnE '^\s*#\s*include\s+["<][^/">]+/' "${dirs[@]}" --include='*.h' --include='*.cpp'
  grep -rnE '<header[^>]*>[^/<]+/' "${dirs[@]}" --include='*.ui'
} | awk -v bad="$bad" '
  $1 == "ALLOW" { known[$2] = 1; for (i = 3; i <= NF; i++) ok[$2 " " $i] = 1; next }
  {
    file = $0; sub(/:.*/, "", file)
    dir = file; if (sub(/^\.\.\//, "", dir)) { sub(/\/.*/, "", dir); dir = "../" dir } else sub(/\/.*/, "", dir)
    text = $0; sub(/^[^:]*:[0-9]+:/, "", text)
    if (file ~ /\.ui$/) {
      # Every header of the line (a form may name several on one line).
      rest = text
      while (match(rest, /<header[^>]*>[^<]*</)) {
        root = substr(rest, RSTART, RLENGTH); sub(/^<header[^>]*>/, "", root); sub(/<$/, "", root)
        rest = substr(rest, RSTART + RLENGTH)
        if (root !~ /\//) continue
        sub(/\/.*/, "", root)
        if ((root in known) && !((dir " " root) in ok)) { print "upward include: " $0; bad = 1; break }
      }
      next
    }
    quoted = (text ~ /^[ \t]*#[ \t]*include[ \t]+"/)
    root = text; sub(/^[^"<]*["<]/, "", root); sub(/\/.*/, "", root)
    # A quoted include names a folder of ours; one in angle brackets may be a system or library
    # header (<sys/stat.h>, <QtCore/QString>), checked only when it names a folder of ours.
    if ((quoted || (root in known)) && !((dir " " root) in ok)) { print "upward include: " $0; bad = 1 }
  }
  END {
    if (bad) exit 1
    print "every include points down"
  }'
