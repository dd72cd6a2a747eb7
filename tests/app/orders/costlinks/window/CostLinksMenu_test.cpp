// BIZKAP opened from its menu code after the demo login: the demo freight
// spread over the goods lines of the demo supplier invoice, valued by the
// cost engine, listed on a goods line, and released; the window refused
// without a readable cost-article list.
#include "app/orders/costlinks/TBizKap.h"

#include "app/costs/TKltg.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXListView.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

using costlinks::TBizKap;
using costlinks::TKltgList;
namespace op = engine::op;

class CostLinksMenuTest : public DemoMainWindowTest {
protected:
    QPointer<TBizKap> Opened(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("BIZKAP");
        services.Services().RunFunction(call);
        QPointer<TBizKap> window;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TBizKap*>(shown); found && found->isVisible())
                window = found;
        return window;
    }
    static void VoucherKey(uint8_t type, const char* number, uint8_t (&key)[12])
    {
        const QDate today = QDate::currentDate();
        key[0] = type;
        std::memcpy(key + 1, QByteArray(number).leftJustified(8, ' ').constData(), 8);
        key[9] = uint8_t(today.year() % 100), key[10] = uint8_t(today.month()), key[11] = uint8_t(today.day());
    }
    int Links()
    {
        TTopMan man;
        TTopFile* links = man.Bizkap();
        schema::BIZKAP_Record link;
        uint8_t key[255] = {};
        int count = 0;
        for (bool on = links->btrv(op::kGetFirst, &link, 0, key); on; on = links->btrv(op::kGetNext, &link, 0, key))
            count += link.tipus == costlinks::kCostLink;
        return count;
    }
    // The demo freight's cost item chosen and the goods lines of the demo
    // supplier invoice listed and ticked.
    void FreightOverTheInvoiceLines(TBizKap& window)
    {
        uint8_t freight[12];
        VoucherKey(2, "FUV00001", freight);
        ASSERT_TRUE(window.ShowCostVoucher(freight));
        ASSERT_EQ(window.FuvarTet->ItemCount(), 1);
        window.FuvarTet->SetItemIndex(0);
        uint8_t invoice[12];
        VoucherKey(2, "LK000001", invoice);
        schema::BIZFEJ_Record header;
        ASSERT_TRUE(window.AnyagLista->PositionAt(*window.AnyagLista->RecordFile(), 0, invoice, 12, &header,
                                                  sizeof header));
        window.AnyagLista->RefreshData();
        window.BtnRendbenAnyag->click();
        ASSERT_EQ(window.AnyagTet->ItemCount(), 2) << Boxes();
        window.MnuAllClick();
    }
    // The goods line's value with the costs spread over it.
    double ValueWithCosts(uint8_t line)
    {
        TTopMan man;
        uint8_t key[255] = {};
        VoucherKey(2, "LK000001", reinterpret_cast<uint8_t(&)[12]>(key));
        key[12] = line;
        schema::BIZTET_Record row;
        EXPECT_TRUE(man.Biztet()->btrv(op::kGetEqual, &row, 0, key));
        schema::CTORZS_Record article;
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, row.ckod, 8);
        EXPECT_TRUE(man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey));
        costs::TKltg engine;
        return engine.GetItemCost(row, nullptr, false, true, article, false);
    }
};

TEST_F(CostLinksMenuTest, TheDemoFreightIsSpreadOverTheInvoiceLinesAndReleased)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QPointer<TBizKap> window = Opened(services);
    ASSERT_NE(window, nullptr) << Boxes();
    // By value, by quantity, then the demo's general units.
    ASSERT_GT(window->Osztas->count(), 2);
    EXPECT_EQ(window->Osztas->itemText(0), QStringLiteral("Érték szerint"));
    EXPECT_EQ(window->Osztas->itemText(2), QStringLiteral("_al-alkalom"));

    // No cost item selected: processing and releasing do nothing.
    const size_t boxes = boxes_.Boxes().size();
    window->BtnFeldolg1->click();
    window->BtnFuvarUndo->click();
    EXPECT_EQ(boxes_.Boxes().size(), boxes);
    EXPECT_EQ(Links(), 0);

    uint8_t freight[12];
    VoucherKey(2, "FUV00001", freight);
    ASSERT_TRUE(window->ShowCostVoucher(freight));
    ASSERT_EQ(window->FuvarTet->ItemCount(), 1);
    EXPECT_EQ(window->FuvarTet->Item(0).Caption, QStringLiteral("ZSZALLIT"));
    window->FuvarTet->SetItemIndex(0);
    EXPECT_EQ(window->FuvarBszam->Text().trimmed(), QStringLiteral("2-FUV00001"));

    uint8_t invoice[12];
    VoucherKey(2, "LK000001", invoice);
    schema::BIZFEJ_Record header;
    ASSERT_TRUE(window->AnyagLista->PositionAt(*window->AnyagLista->RecordFile(), 0, invoice, 12, &header,
                                               sizeof header));
    window->AnyagLista->RefreshData();
    window->BtnRendbenAnyag->click();
    ASSERT_EQ(window->AnyagTet->ItemCount(), 2) << Boxes();
    window->BtnRendbenAnyag->click();  // a line listed once
    ASSERT_EQ(window->AnyagTet->ItemCount(), 2);
    window->MnuAllClick();
    // F10 processes (the goods list's "&Rendben" has no hot key).
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->AnyagTet->setFocus();
    QApplication::processEvents();
    ASSERT_NE(window->focusWidget(), nullptr);
    QTest::keyClick(window->focusWidget(), Qt::Key_F10);
    EXPECT_EQ(window->AnyagTet->ItemCount(), 2);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A tranzakció lezárult")) << Boxes();
    EXPECT_EQ(Links(), 2);
    // 2000 over 15000 and 3000 by value.
    EXPECT_NEAR(ValueWithCosts(1), 15000 + 2000.0 * 15000 / 18000, 1e-6);
    EXPECT_NEAR(ValueWithCosts(2), 3000 + 2000.0 * 3000 / 18000, 1e-6);

    // "Ráosztott költségek" of the first goods line jumps to the freight.
    window->AnyagTet->SetItemIndex(0);
    bool listed = false;
    QTimer::singleShot(0, [&listed] {
        auto* dialog = qobject_cast<TKltgList*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        listed = dialog->XLV->ItemCount() == 1
            && dialog->XLV->Item(0).Caption.startsWith(QStringLiteral("2-FUV00001-"));
        dialog->BtnRendben->click();  // closes it whatever it lists
    });
    window->FuvarTet->ClearItems();
    window->MnuKltgClick();
    EXPECT_TRUE(listed);
    EXPECT_EQ(window->FuvarTet->ItemCount(), 1);

    window->FuvarTet->SetItemIndex(0);
    window->BtnFuvarUndo->click();
    EXPECT_EQ(Links(), 0);
    EXPECT_NEAR(ValueWithCosts(1), 15000, 1e-6);

    // The spreading entry left in the box is the default of a cost item
    // without links the next time the window opens.
    window->Osztas->setCurrentIndex(1);
    window->BtnPardon->click();
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    window = Opened(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->Osztas->currentIndex(), 0);
    ASSERT_TRUE(window->ShowCostVoucher(freight));
    window->FuvarTet->SetItemIndex(0);
    EXPECT_EQ(window->Osztas->currentIndex(), 1);
    window->BtnPardon->click();
    QApplication::processEvents();
}

// Processing and releasing whose transaction cannot begin write nothing and
// say so in the record layer's words; no "A tranzakció lezárult".
TEST_F(CostLinksMenuTest, ProcessingAndReleasingWithoutTheirTransactionAreToldAndWriteNothing)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QPointer<TBizKap> window = Opened(services);
    ASSERT_NE(window, nullptr) << Boxes();
    FreightOverTheInvoiceLines(*window);
    ASSERT_FALSE(HasFailure());

    const auto heldTransaction = [this](const std::function<void()>& click) {
        const size_t shown = boxes_.Boxes().size();
        ASSERT_TRUE(BeginTransaction());  // another unit of work holds the engine's transaction
        click();
        AbortTransaction();
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << Boxes();
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Transaction begin error!"))) << Boxes();
    };
    heldTransaction([&] { window->BtnFeldolg1->click(); });
    EXPECT_EQ(Links(), 0);
    window->BtnFeldolg1->click();
    ASSERT_EQ(Links(), 2) << Boxes();
    window->FuvarTet->SetItemIndex(0);
    heldTransaction([&] { window->BtnFuvarUndo->click(); });
    EXPECT_EQ(Links(), 2);
    window->BtnPardon->click();
    QApplication::processEvents();
}

TEST_F(CostLinksMenuTest, WithoutAReadableCostArticleListNoWindowOpens)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString param = QDir(PrgIni().DataDir).absoluteFilePath(QStringLiteral("PARAM.INI"));
    ASSERT_TRUE(QFile::exists(param));
    QFile file(param);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 101; ++i)
        file.write("\xA0ru\x82rt\x82k" + QByteArray::number(i) + "=C" + QByteArray::number(i) + "(SZK)\r\n");
    file.close();
    EXPECT_EQ(Opened(services), nullptr);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("MemFile Error"));

    ASSERT_TRUE(QFile::remove(param));
    EXPECT_EQ(Opened(services), nullptr);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A param.ini hiányzik"));
}

} // namespace
