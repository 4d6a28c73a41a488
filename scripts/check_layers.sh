#!/usr/bin/env bash
# Checks that every library folder under src/ (and tools/ beside it) includes only from the
# folders below it.
# A folder missing from the table is not checked. Exit status 1 names each upward include.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../src"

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
  # Widget folders: the views sit above the dialogs and below the windows that open them.
  [views]="base workbook model typelib locationfile rating editing reports settings macro dialoglogic render dialogs views"
  [analysis]="base workbook model typelib locationfile rating editing reports settings dialoglogic render dialogs views analysis"
  [macroui]="base workbook model typelib locationfile rating editing reports settings macro dialoglogic render dialogs views shell macroui"
  # Beside src/: the command-line tools and the stand-in main window they share sit on every
  # library, as the program does, but take nothing from the program itself (app).
  [../tools]="base workbook model typelib locationfile rating editing reports settings macro dialoglogic render dialogs views analysis locationwindow shell macroui"
)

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
  grep -rnE '^\s*#\s*include\s+"[^/"]+/' "${dirs[@]}" --include='*.h' --include='*.cpp'
} | awk '
  $1 == "ALLOW" { for (i = 3; i <= NF; i++) ok[$2 " " $i] = 1; next }
  {
    file = $0; sub(/:.*/, "", file)
    dir = file; if (sub(/^\.\.\//, "", dir)) { sub(/\/.*/, "", dir); dir = "../" dir } else sub(/\/.*/, "", dir)
    root = $0; sub(/^[^"]*"/, "", root); sub(/\/.*/, "", root)
    if (!((dir " " root) in ok)) { print "upward include: " $0; bad = 1 }
  }
  END {
    if (bad) exit 1
    print "every include points down"
  }'
