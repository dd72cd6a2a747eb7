// The three-row invoice of the demo typed after a login, the way the
// program binds it: the main window with the program's own services, the
// company opened, "FKV32" run by its menu code; the rows get their
// articles' prices proposed, "&Könyvel" builds the VAT row and saves, and
// the panel shows gross, net and VAT.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/mainform/TFoForm.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TUsersNames.h"
#include "app/users/TfrmLoginForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace entrytest {
namespace {

constexpr const char* kPassword = "titok123";

class DemoInvoiceTest : public EntryTest {
protected:
    // The demo's users get the password when the demo is made.
    static void SetUpTestSuite()
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", kPassword);
        EntryTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() { qunsetenv("UGYVITEL_DEMO_PASSWORD"); }

    DemoInvoiceTest() { FreeUsersNames(); }
    ~DemoInvoiceTest() override
    {
        if (form_)
            delete form_.data();
        main_.reset();
        FreeUsersNames();
    }

    // The demo user logged in on the main window and the demo company of
    // this year opened.
    bool LoggedIn()
    {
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

    // "FKV32" through the program's dispatcher, the invoice type chosen.
    TBizfejForm* RunVoucherWindow(int type)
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return chosen; }));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TBizfejForm*>(window); found && found->isVisible())
                form_ = found;
        return form_;
    }

    static double Number(const QLabel* label) { return QLocale::system().toDouble(label->text()); }

    TProgramServices services_;
    std::unique_ptr<TFoForm> main_;
};

TEST_F(DemoInvoiceTest, TheThreeRowInvoiceGetsItsArticlesPricesAndItsVatRowOnPosting)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    EXPECT_EQ(PrgIni().UserNumber, 1) << "the demo user";
    TBizfejForm* form = RunVoucherWindow(1);
    ASSERT_TRUE(form) << "FKV32 opens the voucher window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000301"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TXGrid* grid = items->tetelek;
    const struct {
        const char* article;
        const char* quantity;
        double price;  // the article's list price
    } rows[] = {{"P0001", "2", 2490}, {"P0002", "10", 190}, {"P0003", "4", 450}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.article);
        if (grid->Mode() != TXGrid::mdNewRow || !grid->Cell(TFkv32Tet::cCkod, grid->Row()).trimmed().isEmpty())
            items->BtnUj->click();
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, QString::fromLatin1(row.article));
        TypeInto(items, TFkv32Tet::cMenny, QString::fromLatin1(row.quantity));
        Tab(items);
        EXPECT_EQ(grid->Col(), TFkv32Tet::cEgysegar);
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(grid->Cell(TFkv32Tet::cEgysegar, grid->Row())), row.price)
            << "proposed, not typed";
        Tab(items);
    }
    // 2 x 2490 + 10 x 190 + 4 x 450 and its 27 % VAT in whole forints.
    constexpr double net = 8680, vat = 2344;
    items->bruttotable();
    EXPECT_DOUBLE_EQ(Number(items->netto), net);
    EXPECT_DOUBLE_EQ(Number(items->ado), vat) << "computed per rate while there is no VAT row";

    items->BtnRendben->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000301", stored)) << Boxes();
    EXPECT_EQ(StoredRowCount(stored), 4) << "three rows and their VAT row";
    EXPECT_NEAR(stored.ertek, net + vat, 0.01);
    EXPECT_NEAR(form->ItemWindow()->GrossTotal, net + vat, 0.01);
    EXPECT_DOUBLE_EQ(Number(items->Brutto), net + vat);
    EXPECT_DOUBLE_EQ(Number(items->netto), net);
    EXPECT_DOUBLE_EQ(Number(items->ado), vat) << "the VAT row's value";
}

} // namespace
} // namespace entrytest
