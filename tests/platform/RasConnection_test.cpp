/*
 * Checks the dial-up connection without a modem: the texts of its states, the failure of a dial,
 * and the way a state reported from another thread reaches the owner. A report is stored at once,
 * but the owner's callback runs only when the owner's thread processes events.
 */
#include "platform/RasConnection.h"

#include "tests/platform/CoreApplication.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(RasConnection, StatesHaveTheirTexts)
{
    // States 22 and 23 have an empty text, while unlisted ones such as 30 and 4100 fall back to
    // their number.
    const struct {
        std::uint32_t state;
        const char* text;
    } cases[] = {
        {0, "Opening Port"},      {5, "Starting Authentication"}, {21, "Logon Network"},
        {22, ""},                 {23, ""},                       {4096, "Interactive"},
        {4099, "Password Expired"}, {8192, "Connected"},          {8193, "Disconnected"},
        {30, "Connection state #30"}, {4100, "Connection state #4100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRasConnection::StateText(c.state), QString::fromLatin1(c.text)) << c.state;
}

TEST(RasConnection, WithoutADeviceTheBookIsEmptyAndADialFails)
{
    TRasConnection& ras = RasConnection();
    // The list starts with an entry, so an empty result proves that ListEntries clears what it was
    // given.
    QStringList entries{QStringLiteral("left over")};
    ras.ListEntries(entries);
    EXPECT_TRUE(entries.isEmpty());
    try {
        ras.Dial(QStringLiteral("Iroda"), QStringLiteral("user"), QStringLiteral("secret"));
        ADD_FAILURE() << "a dial without a device must raise";
    } catch (const ERasError& error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).startsWith(QStringLiteral("608 "))) << error.what();
        // The password passed to Dial must not turn up in the error text.
        EXPECT_FALSE(QString::fromStdString(error.what()).contains(QStringLiteral("secret")));
    }
    EXPECT_FALSE(ras.Connected());
    EXPECT_NE(ras.LastState(), TRasConnection::StateConnected);
    ras.HangUp();
    EXPECT_FALSE(ras.Connected());
}

TEST(RasConnection, AServiceThreadsReportReachesTheOwnersThreadQueued)
{
    App();
    TRasConnection ras;
    QThread* seenOn = nullptr;
    std::uint32_t seen = 0;
    ras.OnStateChange = [&](std::uint32_t state) {
        seenOn = QThread::currentThread();
        seen = state;
    };
    std::thread service([&ras] { ras.Notify(TRasConnection::StateConnected, 0); });
    // Once joined, the service thread is done with Notify, so a callback it had run directly would
    // already show in seen.
    service.join();
    EXPECT_EQ(ras.LastState(), TRasConnection::StateConnected) << "stored at once";
    EXPECT_EQ(seen, 0u) << "the notification waits for the owner's event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, TRasConnection::StateConnected);
    EXPECT_EQ(seenOn, ras.thread());
}

} // namespace
