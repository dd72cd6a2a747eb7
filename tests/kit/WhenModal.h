// Acting on a modal window from a test: the modal window runs its own loop,
// so the test's steps wait on a timer until that window is up.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls act with the first modal window of class T as soon as one runs.
template <class T>
void WhenModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("WhenModal"));
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start();
}
