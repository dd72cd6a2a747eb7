// The purchase-value page as the item manager runs it after a login on the
// demo: the demo's article with two receipt prices, a storno, a credited sale
// and sales past the receipts, no record file written; hidden with the
// cost method 2 whatever "&Fülek" does.
#include "app/managers/itemmanager/ItemPurchaseValuePage.h"
#include "app/managers/itemmanager/TTM.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/lists/TBlstd.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tkesz.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/CompanyTables.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace itemmanager;

// The tests share one path: LoggedIn brings up the main form, Run opens the item manager over it,
// and the test then works on the tab pgElabe. At the end the item manager is closed before the
// main form.
class PurchaseValueWindowTest : public ScriptedWindowTest {
protected:
    static TTM* Run(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("FKV504");
        services.Services().RunFunction(call);
        // A closed window may still be among the top-level widgets, so the visibility check keeps
        // a second Run in the same test from returning the first window.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TTM*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
};

TEST_F(PurchaseValueWindowTest, TheDemoArticlesSalesAtTheirPurchaseValue)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* page = dynamic_cast<TItemPurchaseValuePage*>(window->DataPage(pgElabe));
    ASSERT_NE(page, nullptr) << "the window sets its purchase-value page";
    const QStringList folders{PrgIni().DataDir, PrgIni().ProgramDir};
    // The copy is taken with the window open but before the tab is shown and the article looked
    // up, so the comparison at the end covers the page's own work and not what the login may
    // write.
    const TStoreCopy before = CopyOfEveryRecordFile(folders);

    window->XPC->setCurrentIndex(pgElabe);
    window->GotoArticleCode(QStringLiteral("PV0001"));
    std::vector<int> icons;
    std::vector<double> values;
    for (const costs::TBreakdownRow& issue : page->Figures().Issues) {
        icons.push_back(issue.Icon);
        values.push_back(TPrfStdNumbers::StrToNum(issue.Value));
    }
    // The storno and the credited sale have value 0, so the total is 1600 + 600 = 2200. The last
    // sale ran out of receipts, which is why the stock is 0.
    EXPECT_EQ(icons, (std::vector<int>{pvReversed, pvCredited, pvMatched, pvShort}));
    EXPECT_EQ(values, (std::vector<double>{0, 0, 1600, 600}));
    EXPECT_EQ(page->Kiszallitas->topLevelItemCount(), 4);
    EXPECT_EQ(page->Beerkezes->topLevelItemCount(), 2);
    EXPECT_DOUBLE_EQ(page->Figures().SoldValue, 2200);
    EXPECT_DOUBLE_EQ(page->Figures().SoldQuantity, 23);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(page->Keszlet->text()), 0);
    EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile(folders)), QString());
    window->close();
    main.close();
}

// The width of the receipts group is kept in the window record (bytes 61-64).
TEST_F(PurchaseValueWindowTest, TheReceiptsWidthIsKept)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->XPC->setCurrentIndex(pgElabe);
    auto* page = dynamic_cast<TItemPurchaseValuePage*>(window->DataPage(pgElabe));
    ASSERT_NE(page, nullptr);
    page->SetReceiptsWidth(180);
    // The width is read back and compared instead of the 180 asked for, so the test holds even if
    // the layout settles on another value.
    const int width = page->ReceiptsWidth();
    EXPECT_GT(width, 0);
    window->close();
    TTM* again = Run(services);
    ASSERT_NE(again, nullptr);
    QByteArray record(TItemManagerSettings::Size, '\0');
    ASSERT_TRUE(again->Lista->LoadFromReg(record.data(), int(record.size())));
    qint32 stored = 0;
    // Copied byte by byte because offset 61 is not aligned for a 32-bit integer.
    std::memcpy(&stored, record.constData() + 61, sizeof stored);
    EXPECT_EQ(stored, width);
    again->XPC->setCurrentIndex(pgElabe);
    EXPECT_EQ(dynamic_cast<TItemPurchaseValuePage*>(again->DataPage(pgElabe))->ReceiptsWidth(), width);
    again->close();
    main.close();
}

TEST_F(PurchaseValueWindowTest, TheCostMethodTwoHidesThePage)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const uint8_t method = Kesz().elabemod;
    // Set before Run, so that the window already comes up under method 2. The setting is shared by
    // the whole program, hence the old value is put back below.
    Kesz().elabemod = 2;
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_FALSE(window->XPC->isTabVisible(pgElabe));
    EXPECT_TRUE(window->XPC->isTabVisible(pgForgalom));
    QAction* item = window->MnuFulek->actions().at(pgElabe);
    // trigger() flips a checkable item, so it must start unticked; from a ticked state the click
    // would hide the page and prove nothing.
    item->setChecked(false);
    item->trigger();  // ticks it
    EXPECT_FALSE(window->XPC->isTabVisible(pgElabe)) << "the tab menu cannot show it";
    window->close();
    Kesz().elabemod = method;
    main.close();
}

} // namespace
