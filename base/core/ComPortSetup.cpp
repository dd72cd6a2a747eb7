/*
 * Copies the stored line settings into the driver one by one, so an unusable value leaves just its
 * own property as the driver had it. SetupComPort configures first and connects last, and returns
 * the driver's result.
 */
#include "base/core/ComPortSetup.h"

#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "platform/CommPortDriver.h"

bool SetupComPort(TCommPortDriver& port)
{
    ConfigureComPort(port);
    return port.Connect();
}

void ConfigureComPort(TCommPortDriver& port)
{
    const TSysr& settings = Sysr();
    if (settings.vonalread >= 1 && settings.vonalread <= 4) {
        port.Port = settings.vonalread;
        const QString name = QStringLiteral("COM%1").arg(port.Port);
        port.PortName = PrfStd().RegReadString(TRegRoot::CurrentUser, UserRegKey + QStringLiteral("\\Ports"), name);
        // With vonalread 3 and nothing stored under "COM3" the device is /dev/ttyS2, since these
        // device names count from 0.
        if (port.PortName.isEmpty())
            port.PortName = QStringLiteral("/dev/ttyS%1").arg(port.Port - 1);
    }
    if (settings.vonaldata == 7 || settings.vonaldata == 8)
        port.DataBits = settings.vonaldata;
    const QByteArray parity = settings.vonalpar.toUpper();
    // An empty setting has no first byte to read, so a blank that matches no case takes its place.
    // The first letter decides.
    switch (parity.isEmpty() ? ' ' : parity[0]) {
    case 'E': port.Parity = TCommPortDriver::TParity::Even; break;
    case 'M': port.Parity = TCommPortDriver::TParity::Mark; break;
    case 'N': port.Parity = TCommPortDriver::TParity::None; break;
    case 'O': port.Parity = TCommPortDriver::TParity::Odd; break;
    case 'S': port.Parity = TCommPortDriver::TParity::Space; break;
    default: break;
    }
    const QString stop = settings.vonalstop.trimmed();
    if (stop == QLatin1String("1"))
        port.StopBits = TCommPortDriver::TStopBits::One;
    else if (stop == QLatin1String("1.5") || stop == QLatin1String("1,5"))
        port.StopBits = TCommPortDriver::TStopBits::OneAndHalf;
    else if (stop == QLatin1String("2"))
        port.StopBits = TCommPortDriver::TStopBits::Two;
    port.PollingDelay = 500;
}
