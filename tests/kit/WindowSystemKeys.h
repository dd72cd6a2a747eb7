// Key sequences as the window system delivers them, where that differs from
// QTest's press-and-release of one key.
#pragma once

#include <QTest>
#include <QWidget>

// Ctrl+A with Ctrl released first: the letter's release then comes with no
// modifier and its plain text, as xdotool and many typists send it.
inline void CtrlAReleasedCtrlFirst(QWidget* widget)
{
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_Control, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_Control, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
}
