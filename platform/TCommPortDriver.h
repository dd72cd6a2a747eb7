// The serial-line component of the bar-code readers: the port's line
// settings, then Connect; the bytes that arrive come in ReceiveData, once
// per chunk the line delivers.
//
// Ports are named as on the original platform ("COM1" ...); the device
// behind each is the caller's to give (SetPortName takes a device path).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSerialPort;

class TCommPortDriver : public QObject {
    Q_OBJECT
public:
    enum class TParity { None, Even, Odd, Mark, Space };
    enum class TStopBits { One, OneAndHalf, Two };

    explicit TCommPortDriver(QObject* parent = nullptr);
    ~TCommPortDriver() override;

    void SetPortName(const QString& device);
    QString PortName() const { return portName_; }
    void SetDataBits(int bits);
    int DataBits() const { return dataBits_; }
    void SetParity(TParity parity);
    TParity Parity() const { return parity_; }
    void SetStopBits(TStopBits stopBits);
    TStopBits StopBits() const { return stopBits_; }
    // How long the line may stay quiet inside one reading; data that comes
    // within it is delivered together.
    void SetPollingDelay(int milliseconds);
    int PollingDelay() const { return pollingDelay_; }

    // Opens the port with the settings; false when it cannot be opened.
    bool Connect();
    bool Connected() const;
    void Disconnect();

signals:
    void ReceiveData(const QByteArray& data);

private:
    void DeliverPending();

    QString portName_;
    int dataBits_ = 8;
    TParity parity_ = TParity::None;
    TStopBits stopBits_ = TStopBits::One;
    int pollingDelay_ = 0;
    std::unique_ptr<QSerialPort> port_;
    QByteArray pending_;
    class QTimer* quiet_ = nullptr;
};
