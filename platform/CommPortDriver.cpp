/*
 * Collects bytes from a serial port and hands them to OnReceiveData in batches. The first arrival
 * starts a single-shot timer, and when it fires Poll takes everything that has come in so far.
 * Connect copies the line settings to the port, so a change to them needs another Connect, while
 * PollingDelay is read at each timer start. Both signals need a running event loop in the driver's
 * thread.
 */
#include "platform/CommPortDriver.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

namespace {

QSerialPort::Parity ToQt(TCommPortDriver::TParity parity)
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

QSerialPort::StopBits ToQt(TCommPortDriver::TStopBits stopBits)
{
    switch (stopBits) {
    case TCommPortDriver::TStopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case TCommPortDriver::TStopBits::Two: return QSerialPort::TwoStop;
    case TCommPortDriver::TStopBits::One: break;
    }
    return QSerialPort::OneStop;
}

} // namespace

TCommPortDriver::TCommPortDriver()
    : port_(std::make_unique<QSerialPort>()), poll_(std::make_unique<QTimer>())
{
    poll_->setSingleShot(true);
    // A running timer is not restarted, so a steady stream cannot put off delivery: with a delay
    // of 50, bytes arriving at 0, 20 and 40 ms go out together at about 50.
    QObject::connect(port_.get(), &QSerialPort::readyRead, poll_.get(), [this] {
        if (!poll_->isActive())
            poll_->start(PollingDelay);
    });
    QObject::connect(poll_.get(), &QTimer::timeout, poll_.get(), [this] { Poll(); });
}

TCommPortDriver::~TCommPortDriver() { Disconnect(); }

bool TCommPortDriver::Connect()
{
    // An open port cannot be opened again, so a reconnect closes it first.
    Disconnect();
    error_.clear();
    port_->setPortName(PortName);
    // The line settings are taken when the port opens; one the device
    // refuses fails the opening.
    port_->setDataBits(DataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_->setParity(ToQt(Parity));
    port_->setStopBits(ToQt(StopBits));
    if (!port_->open(QIODevice::ReadOnly)) {
        error_ = PortName + QStringLiteral(": ") + port_->errorString();
        return false;
    }
    return true;
}

void TCommPortDriver::Disconnect()
{
    // Stopped before the close, so no delivery follows a Disconnect.
    poll_->stop();
    if (port_->isOpen())
        port_->close();
}

bool TCommPortDriver::Connected() const { return port_->isOpen(); }

void TCommPortDriver::Poll()
{
    // Reading empties the port's buffer even when no callback is set; those bytes are dropped.
    const QByteArray data = port_->readAll();
    if (!data.isEmpty() && OnReceiveData)
        OnReceiveData(data.constData(), int(data.size()));
}
