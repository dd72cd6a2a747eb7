// The serial line of a bar-code reader, over Qt SerialPort. The port is
// checked for data every polling delay and what has arrived is handed over
// in one piece, so a code the line brings in several bursts reaches the
// owner whole. Data is handed over on the thread the driver lives in.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSerialPort;
class QTimer;

class TCommPortDriver {
public:
    enum class TParity { None, Even, Odd, Mark, Space };
    enum class TStopBits { One, OneAndHalf, Two };

    TCommPortDriver();
    ~TCommPortDriver();
    TCommPortDriver(const TCommPortDriver&) = delete;
    TCommPortDriver& operator=(const TCommPortDriver&) = delete;

    // The COM number the settings chose (0 none) and the device it stands for.
    int Port = 0;
    QString PortName;
    int DataBits = 8;
    TParity Parity = TParity::None;
    TStopBits StopBits = TStopBits::One;
    int PollingDelay = 50;  // milliseconds

    // Opens the port with the settings above; false with Error() when the
    // device cannot be opened or does not take a setting.
    bool Connect();
    void Disconnect();
    bool Connected() const;
    const QString& Error() const { return error_; }

    // The bytes received since the last call (at least one).
    std::function<void(const char* data, int size)> OnReceiveData;

private:
    void Poll();

    std::unique_ptr<QSerialPort> port_;
    std::unique_ptr<QTimer> poll_;
    QString error_;
};
