/*
 * An application-wide event filter that lasts as long as one scan: the constructor installs it,
 * Poll() pumps events through it, and the destructor removes it and drops the wait cursor if
 * Poll() had set one.
 */
#include "base/lists/ScanInterrupt.h"

#include <QApplication>
#include <QKeyEvent>

TScanInterrupt::TScanInterrupt()
{
    qApp->installEventFilter(this);
}

TScanInterrupt::~TScanInterrupt()
{
    qApp->removeEventFilter(this);
    if (cursorShown_)
        QApplication::restoreOverrideCursor();
}

bool TScanInterrupt::Poll()
{
    // Override cursors stack in Qt, so one push here matches the single restore in the destructor.
    if (!cursorShown_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorShown_ = true;
    }
    QCoreApplication::processEvents();
    return !interrupted_;
}

bool TScanInterrupt::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            interrupted_ = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
