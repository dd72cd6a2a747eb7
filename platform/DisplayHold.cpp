/*
 * Opens an xcb connection of its own, retrying until the display accepts it or the time is up, and
 * keeps it until Release or destruction.
 */
#include "platform/DisplayHold.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace {

bool UsesXDisplay()
{
    // An empty platform name counts as X once DISPLAY is set.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return !qgetenv("DISPLAY").isEmpty() && (platform.isEmpty() || platform.startsWith("xcb"));
}

} // namespace

TDisplayHold::~TDisplayHold() { Release(); }

bool TDisplayHold::Acquire(int timeoutMs)
{
    if (connection_ || !UsesXDisplay())
        return true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection)) {
            connection_ = connection;
            return true;
        }
        // A failed attempt still returns an object that must be freed.
        xcb_disconnect(connection);
        // Tested after the attempt, so even a timeout of 0 tries once.
        if (waited.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
}

void TDisplayHold::Release()
{
    if (connection_)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}
