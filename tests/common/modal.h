#pragma once

// Acting on a modal window from a widget test: the action runs once the window of that type is
// the active modal one, however long it takes to come up.

#include <functional>

#include <QApplication>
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
        action(*window);
    });
    timer->start();
}

} // namespace kelvo::testutil
