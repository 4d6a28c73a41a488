# Precompiled headers: the standard library, GoogleTest and Qt headers that most sources of a
# library or test program include are parsed once per target instead of once per source. Without
# them, parsing these headers takes more of a source's compile time than its own code (a test
# source under the sanitizers spends about five seconds in <gtest/gtest.h>, <QTest> and a few
# widget headers). Only targets with several sources get one: a header compiled for one or two
# sources gains nothing.
#
# Only system headers go in, written as <...>, so the generated header holds no path of the
# checkout and the compiler cache still shares results between clones in other folders; the
# project's own headers stay out, so a change of one of them recompiles only what includes it.
# ccache caches the precompiled header like a source and hashes it into every source that uses
# it; it needs the sloppiness pch_defines,time_macros (scripts/env.sh and CMakeLists.txt set
# it), GCC the option -fpch-preprocess, and clang a header without time stamps, so that one
# restored from the cache is accepted beside headers of a fresh checkout.
#
# On by default with clang only (the asan build, the largest of the test command). GCC 12 loses
# the system-header status of the standard headers that come through a precompiled header, so
# its false alarms inside <string> (-Warray-bounds in an inlined std::string operator+, the kind
# that -Wno-restrict silences for -Wrestrict) then fail the builds that make warnings errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_kelvo_pch_default ON)
else()
  set(_kelvo_pch_default OFF)
endif()
option(KELVO_PRECOMPILED_HEADERS "Precompile the common system headers of the larger targets"
  ${_kelvo_pch_default})

set(KELVO_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <filesystem> <fstream>
  <functional> <limits> <map> <memory> <optional> <set> <sstream> <string> <string_view>
  <utility> <vector>)
set(KELVO_PCH_GTEST <gtest/gtest.h>)
# What the drawing (QtGui only) includes most.
set(KELVO_PCH_QTGUI <QString> <QImage> <QPainter> <QFont> <QFontMetrics> <QColor>)
# What the widgets and their tests include most.
set(KELVO_PCH_QTWIDGETS
  ${KELVO_PCH_QTGUI} <QApplication> <QWidget> <QAction> <QPushButton> <QToolButton> <QLabel>
  <QLineEdit> <QComboBox> <QCheckBox> <QMenu> <QTimer> <QPointer> <QKeyEvent> <QShowEvent>
  <QHeaderView> <QVBoxLayout> <QHBoxLayout> <QDialog> <QDialogButtonBox>)
set(KELVO_PCH_QTEST <QTest>)

# kelvo_precompile_headers(<target> [GTEST] [QTGUI] [QTWIDGETS] [QTEST]): the standard headers
# and the named groups, precompiled for <target>.
function(kelvo_precompile_headers target)
  if(NOT KELVO_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "GTEST;QTGUI;QTWIDGETS;QTEST" "" "" ${ARGN})
  set(headers ${KELVO_PCH_STD})
  foreach(group GTEST QTGUI QTWIDGETS QTEST)
    if(ARG_${group})
      list(APPEND headers ${KELVO_PCH_${group}})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
  endif()
endfunction()

# A test program gets the precompiled headers from this many sources on.
set(KELVO_PCH_MIN_SOURCES 3)
