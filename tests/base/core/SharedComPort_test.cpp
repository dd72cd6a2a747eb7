// The bar-code reader's lines over pseudo-terminal pairs named as the
// user's COM1 and COM2: the users of one device share its line, a user whose
// settings name another device has a line of its own.
#include "base/core/SharedComPort.h"

#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "platform/CommPortDriver.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/PseudoTerminal.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QDeadlineTimer>
#include <QList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the event loop until the condition holds or five seconds pass.
template <typename Condition>
bool WaitFor(Condition condition)
{
    const QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

// A user of the reader that takes everything it is given.
std::unique_ptr<TSharedComPort> Taker(int dataBits, QList<QByteArray>& taken)
{
    return std::make_unique<TSharedComPort>(dataBits, [&taken](const QByteArray& data, bool) {
        taken.append(data);
        return true;
    }, QStringLiteral("SharedComPortTest"));
}

TEST(SharedComPortTest, TheUsersOfOneDeviceShareItsLineAndAnotherDeviceHasItsOwn)
{
    TestApplication();
    TTestInstallation installation;
    TMessageBoxAnswerer answerer;
    TPseudoTerminal com1;
    TPseudoTerminal com2;
    ASSERT_TRUE(com1.Opened() && com2.Opened());
    const QString ports = UserRegKey + QStringLiteral("\\Ports");
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, ports, QStringLiteral("COM1"), com1.SlaveName()));
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, ports, QStringLiteral("COM2"), com2.SlaveName()));

    QList<QByteArray> items;
    QList<QByteArray> card;
    QList<QByteArray> other;
    Sysr().vonalread = 1;
    auto itemsUser = Taker(7, items);
    auto cardUser = Taker(8, card);
    ASSERT_EQ(&cardUser->Driver(), &itemsUser->Driver()) << "one line for the device";
    EXPECT_TRUE(cardUser->Driver().Connected()) << cardUser->Driver().Error().toStdString();
    Sysr().vonalread = 2;
    auto otherUser = Taker(8, other);
    ASSERT_NE(&otherUser->Driver(), &cardUser->Driver()) << "another device, another line";
    EXPECT_EQ(otherUser->Driver().PortName, com2.SlaveName());
    EXPECT_TRUE(otherUser->Driver().Connected()) << otherUser->Driver().Error().toStdString();
    EXPECT_EQ(cardUser->Driver().PortName, com1.SlaveName()) << "a line keeps its device";

    // Each line's data goes to the newest user of that line.
    ASSERT_TRUE(com1.Write("5990000000011\r\n"));
    ASSERT_TRUE(com2.Write("5990000000028\r\n"));
    ASSERT_TRUE(WaitFor([&] { return !card.isEmpty() && !other.isEmpty(); }));
    EXPECT_EQ(card, QList<QByteArray>{QByteArray("5990000000011\r\n")});
    EXPECT_EQ(other, QList<QByteArray>{QByteArray("5990000000028\r\n")});
    EXPECT_TRUE(items.isEmpty());

    // The newest gone, the line stays open for the one before it.
    cardUser.reset();
    ASSERT_TRUE(itemsUser->Driver().Connected());
    ASSERT_TRUE(com1.Write("5990000000035\r\n"));
    ASSERT_TRUE(WaitFor([&] { return !items.isEmpty(); }));
    EXPECT_EQ(items, QList<QByteArray>{QByteArray("5990000000035\r\n")});

    // The last user of a device closes it: the next one opens it again.
    itemsUser.reset();
    Sysr().vonalread = 1;
    QList<QByteArray> again;
    auto againUser = Taker(7, again);
    EXPECT_TRUE(againUser->Driver().Connected()) << againUser->Driver().Error().toStdString();
    EXPECT_EQ(againUser->Driver().PortName, com1.SlaveName());
    EXPECT_TRUE(answerer.LogEntries().empty()) << "every line opened";
    Sysr().vonalread = 0;
}

} // namespace
