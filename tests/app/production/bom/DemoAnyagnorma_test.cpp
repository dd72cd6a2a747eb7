// "Anyagnorma" over the demo installation the program makes: the item grid
// takes its columns from the demo company's production settings.
#include "app/production/bom/TfrmAnyagnorma.h"

#include "app/production/bom/TBomTreeModel.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/settings/SystemParameters.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Opens the bill window on the demo company and checks its item grid and its container page. Each
// test creates the window, waits for the tree to receive its first row, looks up P0020 and then
// reads the grid. Columns are found by caption, because their positions depend on the company's
// settings.
class DemoAnyagnormaTest : public ::testing::Test {
protected:
    DemoAnyagnormaTest()
    {
        TestApplication();
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
    }
    // The window goes first, while the dictionary cache and the installation are still there; the
    // members are destroyed after this body. The QPointer turns null if the window is already
    // gone, and deleting null does nothing.
    ~DemoAnyagnormaTest() override
    {
        delete window_.data();
        dict::ClearCache();
    }
    // Gives -1 for an unknown caption, so callers check the result before using it as a column.
    int Column(const QString& caption) const
    {
        for (int col = 0; col < window_->sgNormak->Columns().Count(); ++col)
            if (window_->sgNormak->Columns()[col].Caption() == caption)
                return col;
        return -1;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QPointer<TfrmAnyagnorma> window_;
};

TEST_F(DemoAnyagnormaTest, TheItemGridShowsTheWorkHoursAndTheValuedMachineHoursOfTheTwoLevelBill)
{
    window_ = new TfrmAnyagnorma(nullptr);
    window_->show();
    // Waits up to about 5 seconds, 500 rounds of 10 ms, and stops at the first row. qWait keeps
    // events running, which the loading needs to reach the tree.
    for (int n = 0; n < 500 && window_->Tree->rowCount() == 0; ++n)
        QTest::qWait(10);
    ASSERT_GT(window_->Tree->rowCount(), 0);

    const int work = Column(QStringLiteral("Munkaóra"));
    const int machine = Column(QStringLiteral("Gépóra"));
    EXPECT_EQ(work, 0) << "the section's columns come first";
    EXPECT_EQ(machine, 1);
    // Being greater than machine also proves that the column exists, since a missing one gives -1.
    for (const char* caption : {"Cikk-kód", "V", "Megnevezés", "Norma", "Osztószám", "ME", "Érték"})
        EXPECT_GT(Column(QString::fromUtf8(caption)), machine) << caption << " follows the section";

    window_->SearchCode(QStringLiteral("P0020"));
    ASSERT_EQ(window_->ItemRowCount(), 2);
    const int code = Column(QStringLiteral("Cikk-kód"));
    // Row 0 holds the headings, so the two items are in rows 1 and 2.
    EXPECT_EQ(window_->sgNormak->GetCell(code, 1).trimmed(), QStringLiteral("P0005"));
    EXPECT_EQ(window_->sgNormak->GetCell(code, 2).trimmed(), QStringLiteral("P0003"));
    // The component's own line: its work hours and its stored machine hours.
    EXPECT_DOUBLE_EQ(window_->sgNormak->GetCell(work, 2).replace(u',', u'.').toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(window_->sgNormak->GetCell(machine, 2).replace(u',', u'.').toDouble(), 0.5);
    // One heading, two items and two totals make 5 rows, which puts the totals in rows 3 and 4.
    EXPECT_EQ(window_->sgNormak->RowCount(), 1 + 2 + 2) << "the machine hours' price kind adds a second total row";
    EXPECT_TRUE(window_->sgNormak->RowBold(3) && window_->sgNormak->RowBold(4));
}

TEST_F(DemoAnyagnormaTest, TheContainerPageShowsTheContainersTheRowsIssueAndOrderIn)
{
    window_ = new TfrmAnyagnorma(nullptr);
    window_->show();
    for (int n = 0; n < 500 && window_->Tree->rowCount() == 0; ++n)
        QTest::qWait(10);
    ASSERT_NE(window_->lvKepek, nullptr);
    ASSERT_EQ(window_->pcLapok->count(), 2);
    EXPECT_EQ(window_->pcLapok->tabText(1), QStringLiteral("K&onténerek"));
    QStringList pictures;
    for (int n = 0; n < window_->lvKepek->count(); ++n)
        pictures << window_->lvKepek->item(n)->text();
    // The page lists the containers of every kind: the norms' and the CRM's.
    EXPECT_EQ(pictures, (QStringList{"Raklap", "Karton doboz", "Telefon", "E-mail"}));

    window_->SearchCode(QStringLiteral("P0020"));
    const int issue = Column(QStringLiteral("Kiadás"));
    const int order = Column(QStringLiteral("Rendelés"));
    // Stops here if a column is missing, before -1 could reach GetCell.
    ASSERT_GE(issue, 0);
    ASSERT_GE(order, 0);
    EXPECT_EQ(window_->sgNormak->GetCell(issue, 1), QStringLiteral("Raklap"));
    EXPECT_EQ(window_->sgNormak->GetCell(order, 1), QStringLiteral("Karton doboz"));
    EXPECT_EQ(window_->sgNormak->GetCell(order, 2), QStringLiteral("Raklap"));
    ASSERT_EQ(window_->lvAnyagkiadas->count(), 2) << "one entry for each row with an article";
    ASSERT_EQ(window_->lvRendeles->count(), 2);
    // Entry 1 belongs to the second item, as the entries count from 0 and have no heading. Only
    // the start is compared, which leaves the rest of the entry's text open.
    EXPECT_TRUE(window_->lvAnyagkiadas->item(1)->text().startsWith(QStringLiteral("Irattartó")))
        << qPrintable(window_->lvAnyagkiadas->item(1)->text());
}

} // namespace
