/*
 * Gathers serial bytes in pending_ and emits them as one ReceiveData once the line has been quiet
 * for the polling delay. Connect builds a new port object each time and Disconnect destroys it, so
 * line settings made in between wait for the next Connect. The timer needs the event loop of the
 * object's thread.
 */
#include "platform/TCommPortDriver.h"

#include <QSerialPort>
#include <QTimer>

namespace {

QSerialPort::Parity QtParity(TCommPortDriver::TParity parity)
{
    switch (parity) {
    case TCommPortDriver::TParity::Even: return QSerialPort::EvenParity;
    case TCommPortDriver::TParity::Odd: return QSerialPort::OddParity;
    case TCommPortDriver::TParity::Mark: return QSerialPort::MarkParity;
    case TCommPortDriver::TParity::Space: return QSerialPort::SpaceParity;
    case TCommPortDriver::TParity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits QtStopBits(TCommPortDriver::TStopBits stopBits)
{
    switch (stopBits) {
    case TCommPortDriver::TStopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case TCommPortDriver::TStopBits::Two: return QSerialPort::TwoStop;
    case TCommPortDriver::TStopBits::One: break;
    }
    return QSerialPort::OneStop;
}

} // namespace

TCommPortDriver::TCommPortDriver(QObject* parent) : QObject(parent)
{
    quiet_ = new QTimer(this);
    quiet_->setSingleShot(true);
    connect(quiet_, &QTimer::timeout, this, &TCommPortDriver::DeliverPending);
}

TCommPortDriver::~TCommPortDriver() = default;

void TCommPortDriver::SetPortName(const QString& device) { portName_ = device; }
void TCommPortDriver::SetDataBits(int bits) { dataBits_ = bits; }
void TCommPortDriver::SetParity(TParity parity) { parity_ = parity; }
void TCommPortDriver::SetStopBits(TStopBits stopBits) { stopBits_ = stopBits; }
void TCommPortDriver::SetPollingDelay(int milliseconds) { pollingDelay_ = milliseconds; }

bool TCommPortDriver::Connect()
{
    // Also throws away bytes of the earlier connection that were not yet delivered.
    Disconnect();
    port_ = std::make_unique<QSerialPort>(portName_);
    if (!port_->open(QIODevice::ReadOnly)) {
        // Leaves no port object behind, so Connected is false after a failure.
        port_.reset();
        return false;
    }
    // A pseudo-terminal or a converter may refuse a line setting it has no
    // use for; the bytes still come.
    port_->setDataBits(dataBits_ == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_->setParity(QtParity(parity_));
    port_->setStopBits(QtStopBits(stopBits_));
    connect(port_.get(), &QSerialPort::readyRead, this, [this] {
        pending_ += port_->readAll();
        // Each arrival restarts the timer: with a delay of 50, bytes at 0, 20 and 40 ms are
        // delivered at about 90. A stream without such a pause is held back until it ends. A delay
        // of 0 or less passes each arrival on at once.
        if (pollingDelay_ > 0)
            quiet_->start(pollingDelay_);
        else
            DeliverPending();
    });
    return true;
}

bool TCommPortDriver::Connected() const { return port_ && port_->isOpen(); }

void TCommPortDriver::Disconnect()
{
    // Timer and buffer are cleared together, so nothing from this connection is emitted later.
    quiet_->stop();
    pending_.clear();
    port_.reset();
}

void TCommPortDriver::DeliverPending()
{
    if (pending_.isEmpty())
        return;
    // The buffer is emptied before the signal, so a slot that calls Disconnect or causes another
    // delivery cannot lose or repeat these bytes.
    const QByteArray data = std::exchange(pending_, QByteArray());
    emit ReceiveData(data);
}
