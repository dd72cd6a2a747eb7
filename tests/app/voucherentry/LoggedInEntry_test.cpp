// A customer invoice entered the way a user enters it: the demo user logs
// in through the main window's login, opens the demo company, starts
// "FKV32" from the menu dispatcher and posts three typed rows.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/mainform/TFoForm.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/settings/StartupFolders.h"
#include "base/settings/TParamIni.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace entrytest {
namespace {

constexpr const char* kPassword = "titok123";

class LoggedInEntryTest : public EntryTest {
protected:
    // The demo users get a known password when the installation is made.
    static void SetUpTestSuite()
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", kPassword);
        EntryTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() { qunsetenv("UGYVITEL_DEMO_PASSWORD"); }

    LoggedInEntryTest()
        : savedEnvironment_(StartupEnvironment())
    {
        StartupEnvironment().Arguments.clear();
    }
    ~LoggedInEntryTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TBizfejForm*>(window))
                form_ = form;
        if (form_)
            delete form_.data();
        main_.reset();
        FreeParamIni();
        StartupEnvironment() = savedEnvironment_;
    }

    // The main window after the demo user's login, the demo company open.
    bool LoggedIn()
    {
        TPrgIni& settings = PrgIni();
        const TPrgIni demo = settings;
        settings = TPrgIni();
        settings.RootDir = demo.RootDir;
        settings.ProgramDir = demo.ProgramDir;
        settings.YearText = demo.YearText;
        main_ = std::make_unique<TFoForm>(services_.Services());
        if (main_->StartFailed())
            return false;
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

    // "FKV32" through the dispatcher, the type chosen in its first choice.
    TBizfejForm* RunFkv32(int type)
    {
        bool chosen = false;
        WhenModal<TBtipForm>([&](TBtipForm* choice) {
            for (const TBtipForm::TItem& item : choice->Items())
                if (item.Type == type)
                    item.Button->setChecked(true);
            choice->BtnRendben1->click();
            chosen = true;
        });
        TFunctionCall call;
        call.Code = QStringLiteral("FKV32");
        services_.Services().RunFunction(call);
        if (!QTest::qWaitFor([&] { return chosen; }))
            return nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TBizfejForm*>(window); form && form->isVisible())
                return form;
        return nullptr;
    }

    TStartupEnvironment savedEnvironment_;
    TProgramServices services_;
    std::unique_ptr<TFoForm> main_;
};

TEST_F(LoggedInEntryTest, TheDemoUserPostsACustomerInvoiceFromTheMenu)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    EXPECT_EQ(PrgIni().DataDir.section(u'/', -2, -2), QStringLiteral("DEMO"));
    TBizfejForm* form = RunFkv32(1);
    ASSERT_NE(form, nullptr) << Boxes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    tables_ = std::make_unique<TTopMan>();
    const double debtors = AccountBalance("311");
    const double paper = Stock("P0001"), pens = Stock("P0002"), trays = Stock("P0003");

    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000101"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("2490")});
    TypeRow(items, {QStringLiteral("P0002"), QStringLiteral("10"), QStringLiteral("190")});
    TypeRow(items, {QStringLiteral("P0003"), QStringLiteral("4"), QStringLiteral("450")});
    items->BtnRendben->click();

    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000101", stored)) << Boxes();
    EXPECT_EQ(StoredRowCount(stored), 4) << "three rows and their VAT row";
    EXPECT_EQ(stored.muser, PrgIni().UserNumber) << "saved by the logged-in user";
    EXPECT_NEAR(stored.ertek, 8680 + 2344, 0.01);
    EXPECT_NEAR(AccountBalance("311") - debtors, stored.ertek, 0.01);
    EXPECT_FLOAT_EQ(Stock("P0001"), paper - 2);
    EXPECT_FLOAT_EQ(Stock("P0002"), pens - 10);
    EXPECT_FLOAT_EQ(Stock("P0003"), trays - 4);
    EXPECT_FALSE(items->isVisible());
}

} // namespace
} // namespace entrytest
