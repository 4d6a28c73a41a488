#pragma once

// The fixture of the widget tests that open location windows in a stand-in main window: default
// options, views and reports, and a shown 1100 x 760 main window whose messages are collected.

#include "editing/view.h"
#include "model/opties.h"
#include "reports/report.h"
#include "safetynet.h"
#include "standinmainwindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QTest>

namespace kelvo::testwindow {

class StandInWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        InitReports();
        frame = std::make_unique<StandInMainWindow>();
        frame->MessageSink = [this](MessageKind kind, const QString &text) {
            messages.emplace_back(kind, text);
        };
        frame->resize(1100, 760);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get(), testutil::SafetyNetMs));
    }
    void TearDown() override
    {
        frame.reset();
        FreeReports();
        FreeViews();
        FreeOptions();
    }

    std::unique_ptr<StandInMainWindow> frame;
    std::vector<std::pair<MessageKind, QString>> messages;
};

} // namespace kelvo::testwindow
