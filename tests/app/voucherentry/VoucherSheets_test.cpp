// The voucher window's lists of the stored voucher, run from its menu: the
// posting instruction lists every row with the VAT rows, the item list the
// rows without them in article order, the product-fee list nothing while
// the table is empty.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QTimer>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// What a sheet showed, copied out so that it can be checked after its window has closed. The
// heading takes every row up to and including the column heads, one joined string each.
struct TSheet {
    bool shown = false;
    QString title;
    QStringList heading;
    std::vector<QStringList> rows;  // the rows after the column heads
};

class VoucherSheetsTest : public HeaderTest {
protected:
    // Runs the command and reads the sheet it shows.
    TSheet Run(TBizfejForm* form, const QString& command)
    {
        TSheet sheet;
        WhenModal<TF1Form>([&sheet](TF1Form* viewer) {
            sheet.shown = true;
            sheet.title = viewer->windowTitle();
            TF1Book6& book = viewer->F1Book();
            bool heads = false;
            // Rows and columns of the book count from 1, the collected cells from 0, so rows[0][5]
            // is column 6 of the first row below the heads.
            for (int row = 1; row <= book.LastRow(); ++row) {
                QStringList cells;
                for (int col = 1; col <= 8; ++col)
                    cells << book.Text(row, col);
                if (heads)
                    sheet.rows.push_back(cells);
                else
                    sheet.heading << cells.join(u' ');
                // Set after the row has been stored, so the line of column heads still goes to the
                // heading. A sheet without a "Cikkszám" head would give no rows at all.
                heads = heads || cells[0] == QStringLiteral("Cikkszám");
            }
            // Closing the window ends its modal run and lets trigger() below return.
            viewer->close();
        });
        form->Command(command)->trigger();
        // A command that shows nothing leaves the watcher waiting.
        for (QTimer* timer : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal")))
            delete timer;
        return sheet;
    }
    // A second row of P0001 on the stored voucher, before its VAT row.
    void AddRow(const THeaderStored& header, double value)
    {
        // The key is the voucher's twelve bytes followed by the row number. Row 1 is read as the
        // pattern, so the new row differs from it in number and value only.
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        key[12] = 1;
        schema::BIZTET_Record row{};
        ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
        // With one row stored the new one gets number 2. The caller's header is not changed, so
        // the voucher has to be reread before a window is opened on it.
        row.sor = uint8_t(header.tetdb + 1);
        row.ertek = value;
        ASSERT_TRUE(man().Biztet()->btrv(op::kInsert, &row, 0, key));
        ChangeStored(header, [](THeaderStored& h) { ++h.tetdb; });
    }
};

TEST_F(VoucherSheetsTest, ThePostingInstructionListsEveryRowWithTheVatRow)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("SZ000600"));
    TBizfejForm* form = OpenStored(stored);
    const TSheet sheet = Run(form, QStringLiteral("&Könyvelési utasítás"));
    ASSERT_TRUE(sheet.shown);
    EXPECT_EQ(sheet.title, QStringLiteral("Bizonylat könyvelési utasítása"));
    EXPECT_TRUE(sheet.heading.join(u' ').contains(QStringLiteral("1 SZ000600"))) << sheet.heading.join(u'/').toStdString();
    EXPECT_TRUE(sheet.heading.join(u' ').contains(QStringLiteral("FKV32")));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0][0], QStringLiteral("P0001"));
    EXPECT_FALSE(sheet.rows[0][2].isEmpty());  // debit account
    EXPECT_EQ(sheet.rows[0][5].toDouble(), 100);
    // 27 % of the 100 in the row above.
    EXPECT_EQ(sheet.rows[1][5].toDouble(), 27);  // the VAT row
}

// Both rows carry P0001, so article order alone does not separate them; they come in row order,
// 100 before 50. The posting list shows the VAT row of such a voucher, while here the two articles
// are all there is.
TEST_F(VoucherSheetsTest, TheItemListLeavesOutVatRowsAndKeepsEqualArticlesTogether)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("SZ000601"));
    AddRow(stored, 50);
    TBizfejForm* form = OpenStored(Reread(stored));
    const TSheet sheet = Run(form, QStringLiteral("Tétellista"));
    ASSERT_TRUE(sheet.shown);
    EXPECT_TRUE(sheet.heading.join(u' ').contains(QStringLiteral("Partner:Alföldi Kereskedelmi Kft.")))
        << sheet.heading.join(u'/').toStdString();
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0][0], QStringLiteral("P0001"));
    EXPECT_EQ(sheet.rows[0][1], QStringLiteral("Fénymásolópapír A4 500 lap"));
    EXPECT_EQ(sheet.rows[0][5].toDouble(), 100);
    EXPECT_EQ(sheet.rows[1][0], QStringLiteral("P0001"));
    EXPECT_EQ(sheet.rows[1][5].toDouble(), 50);
    EXPECT_TRUE(sheet.rows[0][4].isEmpty());
}

TEST_F(VoucherSheetsTest, AVoucherWithoutRowsGivesHeadingsOnlyAndNoFeesShowNothing)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("SZ000602"));
    // The header's row count is set to zero. The two lists must then still open with their
    // headings and show no row.
    ChangeStored(stored, [](THeaderStored& h) { h.tetdb = 0; });
    TBizfejForm* form = OpenStored(Reread(stored));
    for (const char* command : {"&Könyvelési utasítás", "Tétellista"}) {
        const TSheet sheet = Run(form, QString::fromUtf8(command));
        EXPECT_TRUE(sheet.shown) << command;
        EXPECT_TRUE(sheet.rows.empty()) << command;
    }
    // Unlike the lists above, this one does not open at all while the window has collected no
    // fees.
    EXPECT_FALSE(Run(form, QStringLiteral("Termékdíj lista")).shown);
    // The article key is padded to eight characters, as the field is stored. The sheet has to find
    // the article's name for it and show the 30 in its fourth column.
    form->ProductFees.emplace(QByteArrayLiteral("P0001   "), TBizfejForm::TProductFee{2, 30});
    const TSheet fees = Run(form, QStringLiteral("Termékdíj lista"));
    ASSERT_TRUE(fees.shown);
    ASSERT_EQ(fees.rows.size(), 1u);
    EXPECT_EQ(fees.rows[0][1], QStringLiteral("Fénymásolópapír A4 500 lap"));
    EXPECT_EQ(fees.rows[0][3].toDouble(), 30);
}

} // namespace
} // namespace entrytest
