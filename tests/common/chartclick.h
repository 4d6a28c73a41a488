#pragma once

// A click of the mouse on a legend entry of a chart, where the user sees it.

#include "views/kelvochart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace kelvo::testutil {

inline void ClickLegend(KelvoChart &chart, const QString &name)
{
    const QRect entry = chart.LegendEntryRect(name);
    ASSERT_FALSE(entry.isEmpty()) << name.toStdString();
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, entry.center());
    QApplication::processEvents();
}

} // namespace kelvo::testutil
