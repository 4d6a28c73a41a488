// Entry point of the widget test programs: the per-user folders point into the build tree, Qt
// draws offscreen, and one QApplication lives for the whole run.
#include "test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include <clocale>

int main(int argc, char **argv)
{
    kelvo::testutil::SetTestEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // QApplication takes the locale from the environment; numbers in files stay with ".".
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
