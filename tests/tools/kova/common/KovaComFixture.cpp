/*
 * Puts a business year on disk and opens a com object over it, then gives tests short ways to add
 * data. SetUp runs in a fixed order: the dictionary, tables and users are written before com_ is
 * created, so com_ starts over a filled installation. AddUser, AddMembership and WriteProgramFile
 * work on the installation and need no com_, while Exec goes through com_ and is usable only
 * between SetUp and TearDown.
 */
#include "tests/tools/kova/common/KovaComFixture.h"

#include "base/core/CodePage.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"

#include <QDeadlineTimer>
#include <QThread>

void KovaComTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                         QStringLiteral("PPNODE.BDT")});
    // The upper bound is included, so this makes five users, user0 to user4, none of them a group.
    for (int32_t id = 0; id <= 4; ++id)
        AddUser(id, QStringLiteral("user%1").arg(id));
    com_ = std::make_unique<kova::common::TKovaCom>();
}

void KovaComTest::TearDown()
{
    // Released while installation_, which it was opened over, still exists.
    com_.reset();
}

void KovaComTest::AddUser(int32_t id, const QString& logonName, bool group)
{
    kovatest::AddUser(installation_, id, logonName, logonName, QString(), group ? 1 : 0);
}

void KovaComTest::AddMembership(int32_t kind, int32_t group, int32_t member)
{
    kovatest::AddUserLink(installation_, kind, group, member);
}

void KovaComTest::Exec(const QString& sql, const std::vector<int>& values)
{
    kova::data::KovaQueryPtr query = com_->DM().GetQuery(sql, true);
    // Parameters count from 1 and the vector from 0, so values[0] goes to the first question mark.
    for (size_t i = 0; i < values.size(); ++i)
        query->BindInt(int(i) + 1, values[i]);
    query->Exec();
}

void KovaComTest::WriteProgramFile(const QString& name, const QString& text)
{
    installation_.WriteFile(installation_.ProgramDir() + name, ToCp1250(text));
}

bool KovaComTest::WaitUntil(const std::function<bool()>& condition)
{
    // The condition is tested before the deadline, so one that already holds returns true without
    // an event being processed. The short sleep keeps an idle wait from spinning.
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
