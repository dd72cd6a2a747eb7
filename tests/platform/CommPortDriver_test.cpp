// The bar-code reader's line over a pseudo-terminal: what the reader sends in
// bursts within one polling delay reaches the owner in one piece.
#include "platform/CommPortDriver.h"

#include "tests/kit/PseudoTerminal.h"
#include "tests/platform/CoreApplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until the condition holds or two seconds pass.
template <typename Condition>
bool WaitFor(Condition condition)
{
    // The condition is tried once more after the loop, so one that comes true during the last pass
    // still counts as met.
    const QDeadlineTimer deadline(2000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

// The two writes lie 20 ms apart against a polling delay of 200 ms, so their 8 and 7 bytes must
// come as one receipt of 15.
TEST(CommPortDriver, BurstsWithinThePollingDelayArriveAsOneReceipt)
{
    App();
    TPseudoTerminal line;
    ASSERT_TRUE(line.Opened());
    TCommPortDriver driver;
    driver.PortName = line.SlaveName();
    driver.PollingDelay = 200;
    QList<QByteArray> received;
    // QByteArray copies the bytes, so the list does not depend on the driver's buffer once the
    // callback has returned.
    driver.OnReceiveData = [&](const char* data, int size) { received.append(QByteArray(data, size)); };
    ASSERT_TRUE(driver.Connect()) << driver.Error().toStdString();
    EXPECT_TRUE(driver.Connected());

    ASSERT_TRUE(line.Write("59012341"));
    QThread::msleep(20);
    ASSERT_TRUE(line.Write("23457\r\n"));
    ASSERT_TRUE(WaitFor([&] { return !received.isEmpty(); }));
    // Another pass over the pending events, for at most 300 ms, lets a second receipt that is
    // already due show up before the count.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], QByteArray("5901234123457\r\n"));

    ASSERT_TRUE(line.Write("0042\r"));
    ASSERT_TRUE(WaitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received[1], QByteArray("0042\r"));

    driver.Disconnect();
    EXPECT_FALSE(driver.Connected());
}

// The error text must begin with the port name and a colon, so that a user can tell which device
// failed.
TEST(CommPortDriver, AMissingDeviceFailsTheConnectWithItsName)
{
    App();
    TCommPortDriver driver;
    driver.PortName = QStringLiteral("/dev/no-such-reader");
    EXPECT_FALSE(driver.Connect());
    EXPECT_FALSE(driver.Connected());
    EXPECT_TRUE(driver.Error().startsWith(QStringLiteral("/dev/no-such-reader: "))) << driver.Error().toStdString();
}

} // namespace
