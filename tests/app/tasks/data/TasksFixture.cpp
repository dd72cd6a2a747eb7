/*
 * Builds the company the task tests run on: the year 07 task tables, three users and a data layer
 * that is created at its first use. Users are inserted straight into their table, while tasks go
 * through the data layer's own calls, so a test starts from records like those the program writes.
 * FreeUsersNames runs before the users are added, after each insert and at teardown.
 */
#include "tests/app/tasks/data/TasksFixture.h"

#include "app/records/users/TUsersNames.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QDate>

#include <cstring>

namespace {
// Fills the field with spaces and copies at most N bytes over them, without a closing zero; longer
// text is cut. The code page takes one byte per letter, so "Kovács Anna" fills 11 bytes, where
// UTF-8 would need 12.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}
} // namespace

// Catches the program's Exception type; anything else thrown passes through and fails the test.
QString Raised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("(nothing raised)");
}

void TasksTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("PPTREE.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("PPNOTE.BDT"),
                         QStringLiteral("PPMEMO.BDT"), QStringLiteral("PPCOND.BDT"), QStringLiteral("PPMSG.BDT"),
                         QStringLiteral("PPFORM.BDT"), QStringLiteral("PPFIELDS.BDT"), QStringLiteral("PPVALS.BDT"),
                         QStringLiteral("PPCONT.BDT"), QStringLiteral("PPNVER.BDT"), QStringLiteral("KONTENER.BDT"),
                         QStringLiteral("USERSNAM.DAT"), QStringLiteral("FIOKOK.BDT"),
                         QStringLiteral("POSTAK.BDT")});
    FreeUsersNames();
    AddUser(1, "anna", "Kovács Anna", "anna@pelda.hu");
    AddUser(2, "bela", "Nagy Béla", "");
    AddUser(3, "cili", "Szabó Cili", "cili@pelda.hu");
    PrgIni().UserNumber = 1;
}

void TasksTest::TearDown()
{
    // The data layer goes first, while the installation's files still exist.
    com_.reset();
    FreeUsersNames();
}

void TasksTest::AddUser(int32_t id, const char* logon, const char* longName, const char* email)
{
    TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    schema::USERSNAM_Record record{};
    record.id = id;
    record.aktiv = 1;
    Put(record.nev, logon);
    Put(record.jelszo, "titok");
    Put(record.hosszunev, longName);
    // The loop variable is a plain pointer and no longer knows the array's size, so the length is
    // given by hand and must fit all three fields.
    for (char* field : {record.beosztas, record.profil, record.megjegyz})
        std::memset(field, ' ', 40);
    Put(record.email, email);
    Put(record.telefon, "");
    uint8_t key[255] = {};
    // A failed insert ends this helper alone; SetUp goes on with the next user, but the test body
    // is not run.
    ASSERT_TRUE(users.btrv(engine::op::kInsert, &record, 0, key)) << users.Status;
    FreeUsersNames();
}

// Whole days since 30 December 1899, without a time of day: 1 January 1900 would be 2.
TDateTime TasksTest::Today() const { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

tasks::TPPCom& TasksTest::Com()
{
    if (!com_)
        com_ = std::make_unique<tasks::TPPCom>();
    return *com_;
}

int32_t TasksTest::Task(int32_t tree, int32_t parent, const QString& caption)
{
    return Com().InsertTask(tree, parent, Com().NextChildOrder(tree, parent), caption);
}

void TasksTest::Change(int32_t id, const std::function<void(tasks::TPPNodeData&)>& change)
{
    tasks::TPPNodeData data;
    Com().LoadNodeData(data, id);
    change(data);
    QStringList memo;
    // UpdateTask takes the memo lines along with the record, so the stored text is read and passed
    // back unchanged. It is read after the change, so a MemoID set there decides which memo is
    // read.
    Com().ReadMemo(data.MemoID, memo, true);
    Com().UpdateTask(data, memo);
}
