#!/usr/bin/env bash
# Checks that every library folder under src/ includes only from the folders below it.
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
)

status=0
for dir in "${!allowed[@]}"; do
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    root=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$hit")
    if ! grep -qw -- "$root" <<<"${allowed[$dir]}"; then
      echo "upward include: $hit"
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include\s+"[^/"]+/' "$dir" --include='*.h' --include='*.cpp')
done
[ $status -eq 0 ] && echo "every include points down"
exit $status
