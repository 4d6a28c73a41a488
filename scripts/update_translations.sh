#!/usr/bin/env bash
# Refreshes i18n/kelvo_en.ts from the sources (tr() in widgets, vertaal() in the core, .ui
# files, texts in tables marked with VERTAAL_NOOP), then fills in the English texts kept in
# i18n/en/*.tsv (one file per part of the program: context, Dutch source, English,
# tab-separated; "\n" stands for a line break).
# Prints the texts that still have no English.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$LUPDATE" -silent -no-obsolete -locations none -source-language nl -target-language en \
  -tr-function-alias translate+=vertaal,QT_TRANSLATE_NOOP+=VERTAAL_NOOP src \
  tools/kelvorate.cpp tools/calculatordriver.cpp tools/driver_util.h tools/ratebatch.cpp \
  tools/ratecheck.cpp tools/ratefiles.cpp tools/ratehelp.cpp tools/rateoptions.cpp tools/rateoutput.cpp \
  tools/ratestudy.cpp \
  -ts i18n/kelvo_en.ts
python3 scripts/fill_translations.py i18n/kelvo_en.ts i18n/en/*.tsv
