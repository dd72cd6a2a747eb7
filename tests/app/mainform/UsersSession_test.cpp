/*
 * Checks the life of a running program's record in USERS.DAT: registered, ticked by heartbeats,
 * deleted by others when it stops ticking, put back, and removed at the end. Several TUsersSession
 * objects over one file stand for several programs. The time is passed in as milliseconds, so
 * minutes go by without waiting, and the file is read back through a separate TTopFile.
 */
#include "app/mainform/UsersSession.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

namespace {

// The tests count in whole heartbeat periods, so they follow the interval if it changes.
constexpr qint64 kMinute = HeartbeatIntervalMs;

// GoogleTest builds a new fixture for each test, so records left behind by one test do not reach
// another.
class UsersSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.ProgramDir(), QStringLiteral("USERS.DAT"));
    }

    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value; a
    // session is returned even if its registration failed. The caller owns it, and destroying it
    // does not remove its record.
    std::unique_ptr<TUsersSession> Start(qint64 nowMs, const QString& computer = QStringLiteral("GEP1"))
    {
        auto session = std::make_unique<TUsersSession>(installation_.ProgramDir(), nowMs);
        EXPECT_EQ(session->OpenStatus(), 0);
        TWorkstationFacts facts;
        facts.ComputerName = computer;
        facts.UserName = QStringLiteral("ANNA");
        QString error;
        EXPECT_TRUE(session->Register(facts, error)) << qPrintable(error);
        return session;
    }

    // The ids of the records in the file.
    std::set<int32_t> Ids()
    {
        // Opened anew for each call, independently of the sessions' own access to the file.
        TTopFile file(installation_.ProgramDir(), QStringLiteral("USERS.DAT"), 0, nullptr);
        std::set<int32_t> ids;
        schema::USERS_Record record{};
        uint8_t key[255] = {};
        for (bool found = file.btrv(engine::op::kGetFirst, &record, 1, key); found;
             found = file.btrv(engine::op::kGetNext, &record, 1, key))
            ids.insert(record.id);
        return ids;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(UsersSessionTest, TwoProgramsHoldTwoRecordsAndClosingOneDeletesOnlyItsOwn)
{
    auto first = Start(0);
    auto second = Start(0);
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_GE(first->Id(), 0);
    EXPECT_EQ(Ids(), (std::set<int32_t>{first->Id(), second->Id()}));

    first->Unregister();
    EXPECT_EQ(Ids(), std::set<int32_t>{second->Id()});
    EXPECT_FALSE(first->Registered());
}

TEST_F(UsersSessionTest, ARecordWhoseCounterStopsGoesAtTheSecondHeartbeat)
{
    auto watcher = Start(0);
    auto stopped = Start(0);
    // Kept aside because the session is gone after the reset while its record must still be looked
    // for.
    const int32_t stoppedId = stopped->Id();
    stopped.reset();  // ended without closing: its record stays behind

    watcher->Heartbeat(kMinute);
    EXPECT_TRUE(Ids().count(stoppedId)) << "the first heartbeat only notes the counter";
    // A full period later the counter still has the value noted before, so the record is deleted.
    // The watcher's own record stays.
    watcher->Heartbeat(2 * kMinute);
    EXPECT_EQ(Ids(), std::set<int32_t>{watcher->Id()});
}

TEST_F(UsersSessionTest, ASlowButLiveProgramKeepsItsRecord)
{
    auto watcher = Start(0);
    auto slow = Start(0);

    // It ticks once between two of the watcher's heartbeats, late in the period.
    watcher->Heartbeat(kMinute);
    // The tick changes the counter between the watcher's two looks, so the second one finds a live
    // program. The offset of 55000 must stay below one period for this.
    slow->Heartbeat(kMinute + 55000);
    watcher->Heartbeat(2 * kMinute);
    EXPECT_TRUE(Ids().count(slow->Id()));

    // Two of the watcher's heartbeats close together judge nothing.
    watcher->Heartbeat(2 * kMinute + 100);
    // The slow program has not ticked since the last look, yet its record stays: an unchanged
    // counter counts only after enough time has passed.
    watcher->Heartbeat(2 * kMinute + 200);
    EXPECT_EQ(Ids(), (std::set<int32_t>{watcher->Id(), slow->Id()}));
}

TEST_F(UsersSessionTest, AProgramTakenForStoppedPutsItsRecordBack)
{
    auto watcher = Start(0);
    auto busy = Start(0);
    watcher->Heartbeat(kMinute);
    watcher->Heartbeat(2 * kMinute);
    ASSERT_FALSE(Ids().count(busy->Id()));

    // The program finds its record gone at its own next heartbeat and inserts it again. The steps
    // after it show that the session can still remove what it put back.
    busy->Heartbeat(3 * kMinute);
    EXPECT_TRUE(Ids().count(busy->Id()));
    busy->SetCompany(QStringLiteral("CEG01"));
    busy->Unregister();
    EXPECT_EQ(Ids(), std::set<int32_t>{watcher->Id()});
}

TEST_F(UsersSessionTest, TheRecordHoldsNamesModulesCompanyAndTicksInItsLayout)
{
    auto session = std::make_unique<TUsersSession>(installation_.ProgramDir(), 0);
    TWorkstationFacts facts;
    facts.ComputerName = QStringLiteral("IRODA-GÉP");
    facts.UserName = QStringLiteral("KOVÁCS");
    // One flag in each run of module bytes. The runs start at 120 for modules 0 to 3, at 125 for 4
    // to 7, at 130 for 8 and 9 and at 140 for 10 to 12. So the set bytes are 120, 125, 130 and
    // 142.
    facts.Modules[0] = facts.Modules[4] = facts.Modules[8] = facts.Modules[12] = true;
    QString error;
    ASSERT_TRUE(session->Register(facts, error));
    session->SetCompany(QStringLiteral("CEG01"));
    session->Heartbeat(kMinute);

    TTopFile file(installation_.ProgramDir(), QStringLiteral("USERS.DAT"), 0, nullptr);
    uint8_t bytes[sizeof(schema::USERS_Record)] = {};
    uint8_t key[255] = {};
    const int32_t id = session->Id();
    // The id is the search key and goes to the start of the key buffer as its raw four bytes.
    std::memcpy(key, &id, sizeof id);
    ASSERT_TRUE(file.btrv(engine::op::kGetEqual, bytes, 1, key));
    const QByteArray record(reinterpret_cast<const char*>(bytes), sizeof bytes);
    EXPECT_EQ(record.size(), 179);
    EXPECT_EQ(record.left(50), QByteArray("IRODA-G\xC9P").leftJustified(50, ' '));
    // Accented letters take one byte each, so the padding to 50 counts bytes and characters alike.
    // The literal is split because the C after \xC1 would be read as another hex digit.
    EXPECT_EQ(record.mid(50, 50), QByteArray("KOV\xC1""CS").leftJustified(50, ' '));
    int32_t tick = 0;
    std::memcpy(&tick, bytes + 104, 4);
    // The counter starts at 0 and the single heartbeat above raised it to 1.
    EXPECT_EQ(tick, 1);
    EXPECT_EQ(record.mid(120, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(record.mid(125, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(record.mid(130, 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(record.mid(132, 8), QByteArray("CEG01   "));
    EXPECT_EQ(record.mid(140, 3), QByteArray("\x00\x00\x01", 3));
}

TEST_F(UsersSessionTest, NamesComeFromTheEnvironmentInCapitals)
{
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    const QByteArray savedClient = qgetenv("CLIENTNAME");
    const QByteArray savedUser = qgetenv("USER");
    qputenv("CLIENTNAME", "pénztár-3");
    qputenv("USER", "kovács");
    const TWorkstationFacts facts = WorkstationFromEnvironment();
    EXPECT_EQ(facts.ComputerName, QStringLiteral("PÉNZTÁR-3"));
    EXPECT_EQ(facts.UserName, QStringLiteral("KOVÁCS"));
    qunsetenv("CLIENTNAME");
    // Without CLIENTNAME the machine's own host name is used, in capitals as well.
    EXPECT_EQ(WorkstationFromEnvironment().ComputerName, QSysInfo::machineHostName().toUpper());
    // A null value means that the variable was not set before, and then it stays unset.
    if (!savedClient.isNull())
        qputenv("CLIENTNAME", savedClient);
    qputenv("USER", savedUser);
}

TEST_F(UsersSessionTest, AMissingFileRefusesTheRegistrationWithTheEnginesText)
{
    // SetUp makes USERS.DAT in the program folder only, so opening it in the company folder fails.
    // The constructor just keeps the status; the refusal and its text come from Register.
    TUsersSession session(installation_.CompanyDir(), 0);
    EXPECT_NE(session.OpenStatus(), 0);
    QString error;
    EXPECT_FALSE(session.Register(TWorkstationFacts(), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Hiba a beléptetéskor: ") + installation_.CompanyDir() +
                                 QStringLiteral("USERS.DAT ")))
        << qPrintable(error);
    session.Heartbeat(kMinute);  // nothing to do, nothing raised
}

} // namespace
