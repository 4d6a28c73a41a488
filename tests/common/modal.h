#pragma once

// Acting on a modal window from a widget test: the action runs once the window of that type is
// the active modal one, however long it takes to come up. When the action fails an assertion
// and leaves its window open, the window is closed, so the test fails instead of waiting for
// ever in the window's own event loop.

#include <functional>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace kelvo::testutil {

template <typename Window> void WhenModal(std::function<void(Window &)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        QPointer<QWidget> guard(window);
        action(*window);
        if (::testing::Test::HasFatalFailure() && guard != nullptr && guard->isVisible()) {
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
            else
                guard->close();
        }
    });
    timer->start();
}

// Clicks the box's button of that caption; a box without one fails the test and is closed.
inline void ClickCaptioned(QMessageBox &box, const QString &caption)
{
    for (QAbstractButton *button : box.buttons()) {
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString() << " in " << box.text().toStdString();
    box.reject();
}

} // namespace kelvo::testutil
