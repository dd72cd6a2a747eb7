#include "tests/tools/kova/common/KovaComFixture.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "schema/records/USERSSTR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QDeadlineTimer>
#include <QThread>

void KovaComTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                         QStringLiteral("PPNODE.BDT")});
    for (int32_t id = 0; id <= 4; ++id)
        AddUser(id, QStringLiteral("user%1").arg(id));
    com_ = std::make_unique<kova::common::TKovaCom>();
}

void KovaComTest::TearDown()
{
    com_.reset();
}

void KovaComTest::AddUser(int32_t id, const QString& logonName, bool group)
{
    schema::USERSNAM_Record record{};
    record.id = id;
    record.tipus = group ? 1 : 0;
    record.aktiv = 1;
    PrfStd().StrToField(logonName, record.nev, int(sizeof record.nev));
    PrfStd().StrToField(QString(), record.jelszo, int(sizeof record.jelszo));
    PrfStd().StrToField(logonName, record.hosszunev, int(sizeof record.hosszunev));
    PrfStd().StrToField(QString(), record.email, int(sizeof record.email));
    Insert(QStringLiteral("USERSNAM.DAT"), &record, sizeof record);
}

void KovaComTest::AddMembership(int32_t kind, int32_t group, int32_t member)
{
    schema::USERSSTR_Record record{};
    record.nezet = kind;
    record.szulo = group;
    record.tag = member;
    Insert(QStringLiteral("USERSSTR.DAT"), &record, sizeof record);
}

void KovaComTest::Insert(const QString& file, void* record, int length)
{
    TTopFile plain(nullptr);
    plain.Open(installation_.ProgramDir(), file, UsersFileOwnerName(), 0);
    uint8_t key[engine::kMaxKeyLength] = {};
    plain.DataLen = length;
    ASSERT_TRUE(plain.btrv(engine::op::kInsert, record, 0, key)) << plain.Status;
}

void KovaComTest::Exec(const QString& sql, const std::vector<int>& values)
{
    kova::data::KovaQueryPtr query = com_->DM().GetQuery(sql, true);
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
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
