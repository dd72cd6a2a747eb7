#include "tests/tools/kova/mainwindow/MainWindowFixture.h"

#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/module/KovaModule.h"

#include <QAction>

namespace {

constexpr int kHolderKind = 6;
constexpr int kRightsGroup = 10;

} // namespace

void KovaMainWindowTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                         QStringLiteral("PPNODE.BDT")});
    for (int32_t id = 0; id <= 4; ++id)
        kovatest::AddUser(installation_, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id));
    // The rights are held by this entry and reach a user through a link to it.
    kovatest::AddUser(installation_, kRightsGroup, QStringLiteral("jogok"), QStringLiteral("jogok"), QString(), 1);
    com_ = std::make_unique<kova::common::TKovaCom>();
    // The program's window units, then the two frames stood in for.
    kova::module::InstallKovaWindows(*com_);
    // Replaces the opener installed just above, so it has to come after it. The newest frame is
    // remembered for the tests.
    com_->Windows.NewTreeFrame = [this](QWidget* parent) {
        tree_ = new TFakeTreeFrame(parent);
        return tree_.data();
    };
    com_->Windows.NewMessageFrame = [this](QWidget* parent) {
        messages_ = new TFakeMessageFrame(parent);
        return messages_.data();
    };
}

void KovaMainWindowTest::TearDown()
{
    // The window refers to the session object, so it goes first.
    window_.reset();
    com_.reset();
}

void KovaMainWindowTest::Login(int userId, std::optional<int> rights)
{
    // Without rights given, no link or row is written.
    if (rights)
        kovatest::AddUserLink(installation_, kHolderKind, kRightsGroup, userId);
    com_->SetSession(userId, QStringLiteral("07"), true);
    if (rights) {
        // The group's one row: every member holds exactly these rights.
        kova::data::KovaQueryPtr clear =
            com_->DM().GetQuery(QStringLiteral("DELETE FROM kova.RTFUNC WHERE UserID = ?"), true);
        clear->BindInt(1, kRightsGroup);
        clear->Exec();
        kova::data::KovaQueryPtr insert = com_->DM().GetQuery(
            QStringLiteral("INSERT INTO kova.RTFUNC (UserID, Flag0, Flag1, Flag2) VALUES (?, ?, 0, 0)"), true);
        insert->BindInt(1, kRightsGroup);
        insert->BindInt(2, *rights);
        insert->Exec();
        // The session was set before the row existed, so the rights have to be read again.
        com_->LoadUserRights();
    }
}

kova::mainwindow::TfrmKovaMain& KovaMainWindowTest::Open()
{
    // The new window is built before an old one is released; call Destroy first if it is to see
    // what the old one saves.
    window_ = std::make_unique<kova::mainwindow::TfrmKovaMain>(*com_, nullptr);
    return *window_;
}

void KovaMainWindowTest::Destroy()
{
    window_.reset();
}

void KovaMainWindowTest::StoreViews(const QByteArray& bytes)
{
    kova::helpers::KovaRegistry().WriteBinary(QStringLiteral("frmKovaMain.Views"), bytes);
}

QByteArray KovaMainWindowTest::StoredViews() const
{
    const auto value = kova::helpers::KovaRegistry().ReadValue(QStringLiteral("frmKovaMain.Views"));
    // A value that does not exist and an empty one look the same to the caller.
    return value ? value->Data : QByteArray();
}

std::optional<quint32> KovaMainWindowTest::StoredInteger(const QString& name) const
{
    return kova::helpers::KovaRegistry().ReadInteger(name);
}

QAction* KovaMainWindowTest::Action(const char* name) const
{
    QAction* action = window_->Action(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}
