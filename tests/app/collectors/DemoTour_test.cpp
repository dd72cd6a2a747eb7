// The demo company as the program makes it: its tour with three delivery
// notes, the tariff and plate lines, the window's texts and a users' list
// marked for tours.
#include "app/collectors/TTuraM.h"
#include "app/collectors/rules/CollectorLists.h"
#include "app/userlists/TLisEditor.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

#include <memory>

namespace {

using namespace collectors;

class DemoTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        // The language of the company's settings, as the login reads it.
        Sysr().nyelv = QStringLiteral("HUN");
    }
    void TearDown() override { Sysr().nyelv = keptLanguage_; }

    const QString keptLanguage_ = Sysr().nyelv;

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(DemoTourTest, TheDemoTourShowsItsVouchersTariffPlateAndItsUserList)
{
    QStringList texts;
    ASSERT_TRUE(PrfStd().ReadTextLinesDyn(QStringLiteral("ERTV09"), texts));
    EXPECT_EQ(texts.value(0), QStringLiteral("Túra összesítő"));
    EXPECT_EQ(texts.size(), 23);

    auto window = std::make_unique<TTuraM>();
    EXPECT_TRUE(boxes_.Boxes().empty());
    ASSERT_EQ(window->Aktivtura->topLevelItemCount(), 1);
    EXPECT_EQ(window->Current().kod, 1);
    EXPECT_EQ(window->Current().ev, QDate::currentDate().year() % 100);
    EXPECT_EQ(window->tnev->text(), QStringLiteral("Szeged - Makó"));
    EXPECT_EQ(window->tarifa->count(), 3);
    EXPECT_EQ(window->tarifa->currentText(), QStringLiteral("Városi kiszállítás"));
    EXPECT_EQ(window->Frsz->currentText(), QStringLiteral("ABC-123"));
    ASSERT_EQ(window->BizLis->topLevelItemCount(), 3);
    EXPECT_TRUE(window->BizLis->topLevelItem(0)->text(0).startsWith(QStringLiteral("12-SL000951-")));
    EXPECT_FALSE(window->BizLis->topLevelItem(0)->text(2).isEmpty()) << "the partner's name";

    // The list marked for tours, run on the tour.
    const QList<QAction*> lists = window->FelhListak->actions();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0]->text(), QStringLiteral("Túra bizonylatai"));
    lists[0]->trigger();
    QPointer<TLisEditor> editor = window->findChild<TLisEditor*>();
    ASSERT_TRUE(editor);
    bool bounded = false;
    for (const userlists::TListColumn& column : editor->Columns())
        if (column.Caption == QStringLiteral("Turaszám"))
            bounded = column.Lower == QStringLiteral("1") && column.Upper == QStringLiteral("1");
    EXPECT_TRUE(bounded);
}

// The window's "Túra összesíto" and "Hiánypótlás" write the shown tour's
// sheets into viewers of the window.
TEST_F(DemoTourTest, TheTourSummaryAndTheShortageListOfTheDemoTourOpenFromTheWindowsMenu)
{
    auto window = std::make_unique<TTuraM>();
    ASSERT_EQ(window->Current().kod, 1);
    window->MnuBtip[12]->setChecked(true);
    auto sheetHolds = [](TF1Form* viewer, const QString& text) {
        TF1Book6& book = viewer->F1Book();
        book.SetSheet(1);
        for (int row = 1; row <= book.LastRow(); ++row)
            for (int col = 1; col <= 12; ++col)
                if (book.Text(row, col).contains(text))
                    return true;
        return false;
    };
    for (const char* name : {"MnuTuraOssz", "MnuHiany"}) {
        SCOPED_TRACE(name);
        const QList<TF1Form*> before = window->findChildren<TF1Form*>();
        QAction* item = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(item);
        item->trigger();
        const QList<TF1Form*> after = window->findChildren<TF1Form*>();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(sheetHolds(after.last(), QStringLiteral("SL000951")));
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

} // namespace
