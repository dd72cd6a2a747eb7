/*
 * Runs tests through a real login: the suite provides the demo password, LoggedIn starts the main
 * window, answers the login and opens the demo company, and RunFkv32 then opens a voucher window
 * through the function dispatcher. LoggedIn has to succeed before RunFkv32 is called. Settings and
 * caches are shared by the process, so the constructor and destructor clear them around each test.
 */
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/records/users/TUsersNames.h"
#include "app/users/TfrmLoginForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/settings/TParamIni.h"

#include <QApplication>
#include <QDate>
#include <QTest>
#include <QTimer>

namespace entrytest {

void LoggedInTest::SetUpTestSuite()
{
    // Set before the base set-up runs; LoggedIn types the same password.
    qputenv("UGYVITEL_DEMO_PASSWORD", kPassword);
    EntryTest::SetUpTestSuite();
}

void LoggedInTest::TearDownTestSuite()
{
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
}

LoggedInTest::LoggedInTest()
    : savedEnvironment_(StartupEnvironment())
{
    StartupEnvironment().Arguments.clear();
    FreeUsersNames();
}

LoggedInTest::~LoggedInTest()
{
    // The dispatcher opened the form, so it is looked up here and deleted before the main window.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TBizfejForm*>(window))
            form_ = form;
    if (form_)
        delete form_.data();
    main_.reset();
    FreeUsersNames();
    FreeParamIni();
    StartupEnvironment() = savedEnvironment_;
}

bool LoggedInTest::LoggedIn()
{
    // The start-up settings as a program start has them: the folders only.
    TPrgIni& settings = PrgIni();
    // A copy, because settings refers to the very object that is reset next.
    const TPrgIni demo = settings;
    settings = TPrgIni();
    settings.RootDir = demo.RootDir;
    settings.ProgramDir = demo.ProgramDir;
    settings.YearText = demo.YearText;
    main_ = std::make_unique<TFoForm>(services_.Services());
    if (main_->StartFailed())
        return false;
    // Queued beforehand, since FormShow blocks in the modal login; the lambda runs inside that
    // dialog's event loop.
    QTimer::singleShot(0, [] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(QStringLiteral("demo"));
        login->SioPasw->SetText(QString::fromLatin1(kPassword));
        login->BtnRendben->click();
    });
    main_->FormShow();
    main_->CegNev->SetText(QStringLiteral("DEMO"));
    main_->ev->SetText(QString::number(QDate::currentDate().year()));
    return main_->OpenCompanyYear();
}

TBizfejForm* LoggedInTest::RunFkv32(int type)
{
    // A voucher window an earlier test left behind is not this run's.
    const QWidgetList before = QApplication::topLevelWidgets();
    bool chosen = false;
    // Must be armed before RunFunction, which brings up the question.
    ChooseTypeWhenAsked(type, chosen);
    TFunctionCall call;
    call.Code = QStringLiteral("FKV32");
    services_.Services().RunFunction(call);
    if (!QTest::qWaitFor([&] { return chosen; }))
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TBizfejForm*>(window); form && form->isVisible() && !before.contains(window))
            return form;
    return nullptr;
}

TBizfejForm* LoggedInTest::RunFkv32On(int type, const QString& number)
{
    TBizfejForm* form = RunFkv32(type);
    if (!form || !QTest::qWaitFor([&] { return !form->bszam->text().isEmpty(); }))
        return nullptr;
    // The arrow stops at the type's last voucher.
    QString shown;
    // Ends at the number or when a click changes nothing: seeking A9 among A1 and A2, the second
    // click leaves A2 and null is returned.
    while (form->bszam->text() != number && form->bszam->text() != shown) {
        shown = form->bszam->text();
        form->SpinDown->click();
    }
    return form->bszam->text() == number ? form : nullptr;
}

} // namespace entrytest
