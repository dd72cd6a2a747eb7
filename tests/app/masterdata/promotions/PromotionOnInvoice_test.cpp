// A promotion as an invoice shows it, the way the program binds both: the
// demo user logged in, the demo's own promotion (the second customer's fixed
// toner price) and one added in ERT02 by its menu code, then FKV32 run by
// its menu code and the rows typed: each row's proposed price is the
// promotion's.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/promotions/TAkcioForm.h"
#include "app/masterdata/promotions/TAkcioUjForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXGrid.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace entrytest {
namespace {

constexpr const char* kPromoted = "V00002";

class PromotionOnInvoiceTest : public LoggedInTest {
protected:
    // ERT02: the partner with the article at the percentage off, for this century.
    void AddInErt02(const char* partner, const char* article, const char* percent)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("ERT02");
        services_.Services().RunFunction(call);
        TAkcioForm* form = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TAkcioForm*>(window); found && found->isVisible())
                form = found;
        ASSERT_NE(form, nullptr) << "ERT02 opens the promotions";
        WhenModal<TAkcioUjForm>([&](TAkcioUjForm* dialog) {
            const auto tick = [](QTreeWidget* list, const char* code) {
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(0) == QString::fromLatin1(code))
                        list->topLevelItem(i)->setCheckState(0, Qt::Checked);
            };
            dialog->UgyfTip->SetItemIndex(0);
            dialog->FillPartners(0);
            dialog->CikkTip->SetItemIndex(0);
            dialog->FillArticles(0);
            tick(dialog->lvUgyfel, partner);
            tick(dialog->lvCtorzs, article);
            dialog->Datumtol->SetText(QStringLiteral("2000.01.01"));
            dialog->Datumig->SetText(QStringLiteral("2099.12.31"));
            dialog->Engedmeny->SetText(QString::fromLatin1(percent));
            dialog->sioTipus->SetItemIndex(0);
            dialog->BtnRendben->click();
        });
        form->BtnUj->click();
        form->close();
    }
};

TEST_F(PromotionOnInvoiceTest, TheDemosPromotionAndOneAddedInErt02PriceTheInvoiceRows)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    AddInErt02(kPromoted, "P0002", "20");
    TBizfejForm* form = RunFkv32(1);
    ASSERT_TRUE(form) << "FKV32 opens the voucher window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000302"), QString::fromLatin1(kPromoted))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TXGrid* grid = items->tetelek;
    const struct {
        const char* article;
        double price;
    } rows[] = {
        {"K0001", 7990},  // the demo's fixed price instead of 8 900
        {"P0002", 152},   // 20 % off its 190, added in ERT02
        {"P0003", 450},   // no promotion: the list price
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.article);
        if (grid->Mode() != TXGrid::mdNewRow || !grid->Cell(TFkv32Tet::cCkod, grid->Row()).trimmed().isEmpty())
            items->BtnUj->click();
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, QString::fromLatin1(row.article));
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
        Tab(items);
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(grid->Cell(TFkv32Tet::cEgysegar, grid->Row())), row.price);
        Tab(items);
    }
}

} // namespace
} // namespace entrytest
