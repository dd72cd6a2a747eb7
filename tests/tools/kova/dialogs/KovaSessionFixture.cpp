/*
 * Builds an installation for each test, opens a KOVA session on it and takes it down again. SetUp
 * works in a fixed order: tables first, then the users, then the service object with its session
 * and windows. Users and memberships are written to the installation's record files, while Exec
 * goes through the session's own data module and so needs com_.
 */
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/dialogs/InstallDialogWindows.h"

void KovaSessionTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                         QStringLiteral("PPNODE.BDT")});
    for (int32_t id = 0; id <= 4; ++id)
        AddUser(id, QStringLiteral("user%1").arg(id));
    boxes_ = std::make_unique<TMessageBoxAnswerer>();
    com_ = std::make_unique<kova::common::TKovaCom>();
    com_->SetSession(1, QStringLiteral("07"), true);
    kova::dialogs::InstallDialogWindows(*com_);
}

void KovaSessionTest::TearDown()
{
    com_.reset();
    boxes_.reset();
}

void KovaSessionTest::AddUser(int32_t id, const QString& name, bool group, const QString& email)
{
    kovatest::AddUser(installation_, id, name, name, email, group ? 1 : 0);
    // SetUp adds its users before com_ exists; later ones must drop the cached list to be seen.
    if (com_)
        com_->Caches().Users.ResetUsers();
}

void KovaSessionTest::AddMembership(int32_t kind, int32_t group, int32_t member)
{
    kovatest::AddUserLink(installation_, kind, group, member);
}

void KovaSessionTest::Exec(const QString& sql, const std::vector<int>& values)
{
    kova::data::KovaQueryPtr query = com_->DM().GetQuery(sql, true);
    // Parameters are numbered from 1, the vector from 0.
    for (size_t i = 0; i < values.size(); ++i)
        query->BindInt(int(i) + 1, values[i]);
    query->Exec();
}
