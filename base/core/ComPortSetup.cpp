#include "base/core/ComPortSetup.h"

#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "platform/TCommPortDriver.h"

bool SetupComPort(TCommPortDriver& driver)
{
    const TSysr& settings = Sysr();
    if (settings.vonalread >= 1 && settings.vonalread <= 4) {
        const int port = settings.vonalread;
        const QString device = PrfStd().RegReadString(
            TRegRoot::LocalMachine, QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM"), QStringLiteral("COM%1").arg(port));
        driver.SetPortName(device.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : device);
    }
    if (settings.vonaldata == 7 || settings.vonaldata == 8)
        driver.SetDataBits(settings.vonaldata);
    using TParity = TCommPortDriver::TParity;
    const QByteArray parity = settings.vonalpar.toUpper();
    if (parity == "E")
        driver.SetParity(TParity::Even);
    else if (parity == "M")
        driver.SetParity(TParity::Mark);
    else if (parity == "N")
        driver.SetParity(TParity::None);
    else if (parity == "O")
        driver.SetParity(TParity::Odd);
    else if (parity == "S")
        driver.SetParity(TParity::Space);
    const QString stop = settings.vonalstop.trimmed();
    if (stop == u"1")
        driver.SetStopBits(TCommPortDriver::TStopBits::One);
    else if (stop == u"1.5" || stop == u"1,5")
        driver.SetStopBits(TCommPortDriver::TStopBits::OneAndHalf);
    else if (stop == u"2")
        driver.SetStopBits(TCommPortDriver::TStopBits::Two);
    driver.SetPollingDelay(500);
    return driver.Connect();
}
