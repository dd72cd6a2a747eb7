/*
 * Stands in for a dial-up service: Dial always throws, while Notify can still record a state and
 * pass it on to OnStateChange. The state and error are atomics, so they can be stored and read
 * from different threads; the callback runs later, from the event loop of the thread the object
 * lives in.
 */
#include "platform/RasConnection.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <iterator>

TRasConnection::TRasConnection(QObject* parent)
    : QObject(parent)
{
}

void TRasConnection::ListEntries(QStringList& entries) const
{
    entries.clear();
}

void TRasConnection::Dial(const QString& entry, const QString& user, const QString& password)
{
    Q_UNUSED(entry);
    Q_UNUSED(user);
    Q_UNUSED(password);
    // Cleared before the throw, so a caller that catches the error sees no connection and no state
    // of an earlier report. The error number travels in the exception text, not in LastError.
    handle_ = 0;
    lastState_ = 0;
    lastError_ = 0;
    throw ERasError(QStringLiteral("%1 Ezen a gépen nincs telefonos hálózati (betárcsázós) eszköz.")
                        .arg(ErrorNoDevice)
                        .toStdString());
}

void TRasConnection::HangUp()
{
    handle_ = 0;
}

QString TRasConnection::StateText(std::uint32_t state)
{
    // The position in the table is the state number, so entries must not be moved: 5 gives
    // "Starting Authentication".
    static const char* const Phases[] = {
        "Opening Port", "Port Opened", "Connecting Device", "Device Connected", "All Devices Connected",
        "Starting Authentication", "Authentication Notify", "Authentication Retry", "Callback Requested",
        "Change Password Requested", "Projection Phase Started", "Link Speed Calculation",
        "Authentication Acknowledged", "Reauthentication Started", "Authenticated", "Preparation For Callback",
        "Waiting For Modem Reset", "Waiting For Callback", "Projected", "Start Authentication",
        "Callback Complete", "Logon Network", "", ""};
    static const char* const Paused[] = {"Interactive", "Retry Authentication", "Callback Set By Caller",
                                         "Password Expired"};
    if (state < std::size(Phases))
        return QString::fromLatin1(Phases[state]);
    // The second table starts at 4096: 4097 gives "Retry Authentication", while 4100 is past its
    // end and falls through to the numbered text.
    if (state >= 4096 && state < 4096 + std::size(Paused))
        return QString::fromLatin1(Paused[state - 4096]);
    if (state == StateConnected)
        return QStringLiteral("Connected");
    if (state == StateDisconnected)
        return QStringLiteral("Disconnected");
    return QStringLiteral("Connection state #") + QString::number(state);
}

void TRasConnection::Notify(std::uint32_t state, std::uint32_t error)
{
    lastState_ = state;
    lastError_ = error;
    QMetaObject::invokeMethod(
        this,
        [this, state] {
            if (OnStateChange)
                OnStateChange(state);
        },
        Qt::QueuedConnection);
}

TRasConnection& RasConnection()
{
    // Built on the first call and bound to that caller's thread, which is therefore where
    // OnStateChange runs.
    static TRasConnection connection;
    return connection;
}
