// The monthly turnover of "&Havi forgalom" and "&Grafikon" over vouchers
// written by the voucher save: what each kind adds to its side and month,
// the sheet and its edits, the units, and the two pages sharing one load.
#include "app/managers/partnermanager/MonthTurnover.h"
#include "app/managers/partnermanager/TTurnoverChartPage.h"
#include "app/managers/partnermanager/TTurnoverSheetPage.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VatRows.h"
#include "base/sheetview/TSheetView.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QBarSet>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QChartView>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

using partnermanager::TMonthSums;
using partnermanager::TMonthTable;
using partnermanager::TMonthTurnover;
using vouchers::SetText;
using vouchers::THeader;
using vouchertest::kCustomer;
using vouchertest::kPlainPartner;

// The window texts the sheet and the charts read.
QStringList TurnoverTexts()
{
    // The readers pick texts by index, so the list is filled with blanks first; the entries set
    // below then exist, and those not set read as empty.
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QString();
    // The bars separate the cells of a head row. "Hónapok" is column 1, "Értékesítés" column 2
    // and, after two empty cells, "Beszerzés" column 5. The next line fills columns 2 to 7 under
    // them.
    lines[0] = QStringLiteral("Hónapok|Értékesítés|||Beszerzés|||");
    lines[1] = QStringLiteral("|Számla|Teljesített|Nyitott|Számla|Teljesített|Nyitott");
    lines[2] = QStringLiteral("12,14,14,14,14,14,14");
    lines[4] = QStringLiteral("Adatok");
    lines[5] = QStringLiteral("Értékesítés");
    lines[6] = QStringLiteral("Beszerzés");
    lines[14] = QStringLiteral("Számla");
    lines[15] = QStringLiteral("Teljesített");
    lines[16] = QStringLiteral("Nyitott");
    lines[18] = QStringLiteral("Összeg");
    return lines;
}

// One voucher for the save: its amount rows and VAT rows, the month of its
// dates and the voucher it refers to (by number, in the same month table).
struct TTurnoverVoucher {
    // In these tests 1 is a sales invoice, 2 a purchase invoice, 7 and 8 the cash vouchers of the
    // two sides, and 9 a storno.
    uint8_t type;
    const char* number;
    int month;
    double net;
    double vat = 0;
    // Has to name a voucher that was saved earlier in the same test; Save looks it up with at(),
    // which throws for an unknown number.
    const char* refersTo = nullptr;
    const char* partner = kCustomer;
};

// Two head rows come before the months, so January is row 3, March row 5 and December row 14.
constexpr int kMarchRow = 5, kAprilRow = 6;

class MonthTurnoverTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        TestApplication();
        // turnover_ is built on *data_, so data_ comes first here and goes last in TearDown.
        data_ = std::make_unique<TDMFkw32>();
        turnover_ = std::make_unique<TMonthTurnover>(*data_, &texts_);
    }
    void TearDown() override
    {
        turnover_.reset();
        data_.reset();
        VoucherTest::TearDown();
    }

    void Save(const TTurnoverVoucher& voucher)
    {
        vouchers::TItems items;
        // One row for the net amount and a second only if there is VAT. The count passed to
        // SaveNew is the size of this list.
        std::vector<vouchertest::TLine> lines{{voucher.net, 1}};
        if (voucher.vat != 0)
            lines.push_back({voucher.vat, 0});
        THeader header = Invoice(voucher.number, lines, items);
        // Done after Invoice has filled the items; the second item is the VAT row and gets its
        // kind here.
        if (voucher.vat != 0)
            items[1].tettip = vouchers::kVatRowKind;
        header.btip = voucher.type;
        SetText(header.ugyf, voucher.partner);
        // tdatum and kdatum have the century in byte 0, so with + 1 all three pointers stand on
        // the year and date[1] is the month.
        for (uint8_t* date : {header.bdatum, header.tdatum + 1, header.kdatum + 1})
            date[1] = uint8_t(voucher.month);
        if (voucher.refersTo) {
            // The type, number and date of the earlier voucher are copied, with the century 20 put
            // in front of its three-byte date. These fields make a cash voucher or a storno belong
            // to that voucher.
            const THeader& referred = saved_.at(voucher.refersTo);
            header.htip = referred.btip;
            std::memcpy(header.hszam, referred.bszam, sizeof header.hszam);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, referred.bdatum, sizeof referred.bdatum);
        }
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        // ASSERT only leaves this function, so the tests wrap their calls in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(SaveNew(saver, header, items, int(lines.size()))) << voucher.number;
        saved_[voucher.number] = Stored(header);
    }

    static schema::UGYFEL_Record Partner(const char* code)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        return partner;
    }

    TPartnerManagerContext Context() { return {data_.get(), &man_, &texts_}; }

    QString Shown(int row, int col) { return turnover_->Book().Text(row, col); }
    double ShownNumber(int row, int col) { return turnover_->Book().Number(row, col); }

    // Every month's figures and every amount cell of the sheet as shown.
    struct TSnapshot {
        // The figures are what the turnover holds, the cells what the sheet shows. A unit may
        // change the second but not the first, so they are kept apart: 12 * 4 figures and 12 * 6
        // cells.
        std::vector<double> figures;
        QStringList cells;
        bool operator==(const TSnapshot&) const = default;
    };
    TSnapshot Snapshot()
    {
        TSnapshot snapshot;
        for (const TMonthSums& sums : turnover_->Table())
            snapshot.figures.insert(snapshot.figures.end(), {sums.salesInvoiced, sums.salesPaid,
                                                              sums.purchasesInvoiced, sums.purchasesPaid});
        for (int row = partnermanager::kFirstMonthRow; row < partnermanager::kFirstMonthRow + 12; ++row)
            for (int col = 2; col <= 7; ++col)
                snapshot.cells << Shown(row, col);
        return snapshot;
    }

    QStringList texts_ = TurnoverTexts();
    std::unique_ptr<TDMFkw32> data_;
    std::unique_ptr<TMonthTurnover> turnover_;
    std::map<std::string, THeader> saved_;
};

TEST_F(MonthTurnoverTest, EachKindAddsToItsSideInTheMonthOfItsPosting)
{
    // SZ1 has a gross of 1000 + 270 = 1270 and PB1 pays 635, which is half, so the paid figure is
    // half of the net: 500. In the same way 254 of the gross 508 of BE1 gives 200 of 400. SZ3 has
    // a gross of 500 - 500 = 0, where no share can be worked out, so its paid figure stays 0.
    for (const TTurnoverVoucher& voucher : std::vector<TTurnoverVoucher>{
             // Settled by half through the cash voucher that refers to it.
             {1, "SZ1", 3, 1000, 270},
             {7, "PB1", 3, 635, 0, "SZ1"},
             // A cash credit of no invoice is invoiced and paid at once.
             {7, "PB2", 5, 200},
             // Stornoed.
             {1, "SZ2", 4, 2000, 540},
             {9, "ST2", 4, 2000, 540, "SZ2"},
             // A gross of 0 leaves the paid share out.
             {1, "SZ3", 7, 500, -500},
             {7, "PB3", 7, 100, 0, "SZ3"},
             // The supplier side.
             {2, "BE1", 4, 400, 108},
             {8, "PK1", 4, 254, 0, "BE1"},
             {8, "PK2", 6, 100},
             // Another partner's.
             {1, "SZ4", 3, 5000, 1350, nullptr, kPlainPartner},
         })
        ASSERT_NO_FATAL_FAILURE(Save(voucher));
    // The spy has to be connected before the load, or it would miss the notice.
    QSignalSpy notices(turnover_.get(), &TMonthTurnover::Notice);
    turnover_->LoadFor(Partner(kCustomer), 0);

    // The index is the month less one, so [2] is March. April has no sales because ST2 cancels
    // SZ2, and SZ4 is missing because it is another partner's.
    TMonthTable expected{};
    expected[2] = {1000, 500, 0, 0};
    expected[3] = {0, 0, 400, 200};
    expected[4] = {200, 200, 0, 0};
    expected[5] = {0, 0, 100, 100};
    expected[6] = {500, 0, 0, 0};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const TMonthSums& got = turnover_->Table()[size_t(month - 1)];
        const TMonthSums& want = expected[size_t(month - 1)];
        EXPECT_DOUBLE_EQ(got.salesInvoiced, want.salesInvoiced);
        EXPECT_DOUBLE_EQ(got.salesPaid, want.salesPaid);
        EXPECT_DOUBLE_EQ(got.purchasesInvoiced, want.purchasesInvoiced);
        EXPECT_DOUBLE_EQ(got.purchasesPaid, want.purchasesPaid);
    }
    // The sheet: its head from the window texts, the month names, the
    // amounts and the open columns as formulas.
    EXPECT_EQ(turnover_->Book().SheetName(1), u"Adatok");
    EXPECT_EQ(Shown(1, 1), u"Hónapok");
    EXPECT_EQ(Shown(1, 2), u"Értékesítés");
    EXPECT_EQ(Shown(1, 5), u"Beszerzés");
    EXPECT_EQ(Shown(2, 4), u"Nyitott");
    EXPECT_EQ(Shown(kMarchRow, 1), u"március");
    EXPECT_EQ(Shown(14, 1), u"december");
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesInvoicedCol), 1000);
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesPaidCol), 500);
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesOpenCol), 500);
    // Columns 2 and 3 of row 5, invoiced less paid. As a formula it follows an edit of either
    // cell.
    EXPECT_EQ(turnover_->Book().Formula(kMarchRow, partnermanager::kSalesOpenCol), u"B5-C5");
    EXPECT_DOUBLE_EQ(ShownNumber(kAprilRow, partnermanager::kPurchasesOpenCol), 200);
    EXPECT_TRUE(Shown(kMarchRow, partnermanager::kSalesPaidCol).endsWith(u" Ft"));
    // A load sends its notice even when there is nothing to report; the text is then empty.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0][0].toString().isEmpty());

    turnover_->LoadFor(Partner(kPlainPartner), 1);
    // Net amounts only: the VAT of 1350 isn't in the 5000.
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].salesInvoiced, 5000);
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].salesPaid, 0);
}

TEST_F(MonthTurnoverTest, AVoucherPostedOutsideTheMonthsCountsNowhereAndIsNamedOnce)
{
    ASSERT_NO_FATAL_FAILURE(Save({1, "SZ1", 3, 1000, 270}));
    ASSERT_NO_FATAL_FAILURE(Save({1, "SZ2", 4, 300}));
    // The save dates every voucher; a damaged or imported header may not.
    THeader damaged = saved_.at("SZ2");
    // The key of a voucher is the first kVoucherKeyLength bytes of its header, so it can be copied
    // straight from the record.
    uint8_t key[255] = {};
    std::memcpy(key, &damaged, vouchers::kVoucherKeyLength);
    // An update changes the record the table is positioned on, so the voucher is read first.
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &damaged, 0, key));
    // Byte 2 is the month, behind the century and the year. Month 13 has no place in a table of
    // twelve, and using it as an index would reach past the end.
    damaged.kdatum[2] = 13;
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &damaged, 0, key));

    QSignalSpy notices(turnover_.get(), &TMonthTurnover::Notice);
    const int load = turnover_->LoadFor(Partner(kCustomer), 0);
    // A second page of the same partner takes the load held.
    EXPECT_EQ(turnover_->LoadFor(Partner(kCustomer), 0), load);
    ASSERT_EQ(notices.size(), 1);
    const QString notice = notices[0][0].toString();
    EXPECT_TRUE(notice.contains(u"SZ2")) << notice.toStdString();
    EXPECT_FALSE(notice.contains(u"SZ1")) << notice.toStdString();
    double total = 0;
    for (const TMonthSums& sums : turnover_->Table())
        total += sums.salesInvoiced + sums.salesPaid;
    // Only the 1000 of SZ1 is left; the 300 of SZ2 must not have slipped into any month.
    EXPECT_DOUBLE_EQ(total, 1000);
}

class TurnoverPagesTest : public MonthTurnoverTest {
protected:
    void SetUp() override
    {
        MonthTurnoverTest::SetUp();
        // For kCustomer March comes to 1000 + 1234.56 = 2234.56 invoiced and 500 paid, the figures
        // the tests below start from.
        ASSERT_NO_FATAL_FAILURE(Save({1, "SZ1", 3, 1000, 270}));
        ASSERT_NO_FATAL_FAILURE(Save({7, "PB1", 3, 635, 0, "SZ1"}));
        ASSERT_NO_FATAL_FAILURE(Save({1, "SZ9", 3, 1234.56, 333.33}));
        ASSERT_NO_FATAL_FAILURE(Save({1, "SZ4", 3, 5000, 1350, nullptr, kPlainPartner}));
        // Both pages are built on the same turnover_, so an edit or a unit chosen on one reaches
        // the other. Only the sheet page loads a partner here.
        sheet_ = std::make_unique<TTurnoverSheetPage>(Context(), *turnover_, nullptr);
        chart_ = std::make_unique<TTurnoverChartPage>(Context(), *turnover_, nullptr);
        // Shown, so that a cell's editor opens.
        sheet_->show();
        sheet_->LoadPartner(Partner(kCustomer));
    }
    void TearDown() override
    {
        // The pages hold on to *turnover_, which the base TearDown destroys, so they have to go
        // first.
        chart_.reset();
        sheet_.reset();
        MonthTurnoverTest::TearDown();
    }

    QAction* UnitAction(const char* name)
    {
        // Looks the action up by its object name, not its text. An unknown name gives null, and
        // the tests call trigger() on the result at once.
        return sheet_->UnitMenu()->findChild<QAction*>(QString::fromLatin1(name));
    }
    QString Ticked()
    {
        for (QAction* action : sheet_->UnitMenu()->actions())
            if (action->isChecked())
                return action->text();
        return {};
    }
    // Types the text into the cell of the sheet page's view and leaves it.
    void Type(int row, int col, const QString& text)
    {
        sheet_->F1Book->Book()->SetActiveCell(row, col);
        sheet_->F1Book->StartEditing(text, false);
        // A protected cell opens no editor, and then there is nothing to commit.
        if (sheet_->F1Book->IsEditing())
            sheet_->F1Book->CommitEditing();
    }
    // Bar 0 is invoiced, 1 paid and 2 open; position 2 in each is March.
    double MarchBar(int bar) { return chart_->SalesBars[size_t(bar)]->at(2); }

    std::unique_ptr<TTurnoverSheetPage> sheet_;
    std::unique_ptr<TTurnoverChartPage> chart_;
};

TEST_F(TurnoverPagesTest, AUnitDividesWhatIsShownAndGivesTheFiguresBackExactly)
{
    EXPECT_EQ(Ticked(), u"Egy forint");
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesInvoicedCol), 2234.56);
    const TSnapshot first = Snapshot();
    UnitAction("ezer")->trigger();
    EXPECT_EQ(Ticked(), u"Ezer forint");
    EXPECT_EQ(Snapshot().figures, first.figures);
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesPaidCol), 0.5);
    EXPECT_TRUE(Shown(kMarchRow, partnermanager::kSalesPaidCol).endsWith(u" eFt"));
    // The bars show whole units: 2234.56 in thousands is 2.23 and becomes 2, and in forints it
    // becomes 2235.
    EXPECT_DOUBLE_EQ(MarchBar(0), 2);
    for (const char* unit : {"Szazezer", "Millio", "Egy"})
        UnitAction(unit)->trigger();
    EXPECT_EQ(Ticked(), u"Egy forint");
    // Compared for equality after four changes of unit. That holds only if each unit divides the
    // kept forint figures and not the numbers already shown, where rounding would be lost for
    // good.
    EXPECT_EQ(Snapshot(), first);
    EXPECT_DOUBLE_EQ(MarchBar(0), 2235);
}

TEST_F(TurnoverPagesTest, APartnerChangeUnderMillionsShowsForints)
{
    UnitAction("Millio")->trigger();
    // 2234.56 forints are 0.002 million, which the cell holds as 0.
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesInvoicedCol), 0);
    sheet_->LoadPartner(Partner(kPlainPartner));
    // Loading another partner sets the unit back to forints, otherwise 5000 would show as 0 too.
    EXPECT_EQ(Ticked(), u"Egy forint");
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesInvoicedCol), 5000);
    chart_->LoadPartner(Partner(kPlainPartner));
    EXPECT_DOUBLE_EQ(MarchBar(0), 5000);
    EXPECT_DOUBLE_EQ(MarchBar(1), 0);
}

TEST_F(TurnoverPagesTest, TypingIntoAnAmountCellChangesTheMonthAndTheChartAnOpenCellNothing)
{
    const double paid = turnover_->Table()[2].salesPaid;
    const double open = MarchBar(2);

    const size_t boxes = boxes_.Boxes().size();
    // The open column is a formula and protected. The text typed must change neither the formula
    // nor the figures, and one message box says so.
    Type(kMarchRow, partnermanager::kSalesOpenCol, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].salesPaid, paid);
    EXPECT_EQ(turnover_->Book().Formula(kMarchRow, partnermanager::kSalesOpenCol), u"B5-C5");
    EXPECT_DOUBLE_EQ(MarchBar(2), open);
    ASSERT_EQ(boxes_.Boxes().size(), boxes + 1);
    EXPECT_EQ(boxes_.LastBox().Text, u"A cella védett, nem módosítható.");

    Type(kMarchRow, partnermanager::kSalesPaidCol, QStringLiteral("600"));
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].salesPaid, 600);
    // 2234.56 - 600 = 1634.56 in the cell, worked out by the formula, and 1635 as a bar.
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kSalesOpenCol), 2234.56 - 600);
    EXPECT_DOUBLE_EQ(MarchBar(1), 600);
    EXPECT_DOUBLE_EQ(MarchBar(2), 1635);

    // In thousands the typed figure comes back times the unit; a text that
    // is no number counts 0.
    UnitAction("ezer")->trigger();
    Type(kMarchRow, partnermanager::kSalesPaidCol, QStringLiteral("0.7"));
    // 0.7 * 1000 = 700 forints are kept, while the bar in thousands rounds 0.7 up to 1.
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].salesPaid, 700);
    EXPECT_DOUBLE_EQ(MarchBar(1), 1);
    Type(kMarchRow, partnermanager::kPurchasesInvoicedCol, QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].purchasesInvoiced, 0);
    EXPECT_DOUBLE_EQ(ShownNumber(kMarchRow, partnermanager::kPurchasesInvoicedCol), 0);

    // The chart page, first shown now, keeps the edits; asked again, it
    // loads the partner anew.
    chart_->LoadPartner(Partner(kCustomer));
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].salesPaid, 700);
    chart_->LoadPartner(Partner(kCustomer));
    // The edits live only in turnover_. The vouchers are unchanged, so a fresh load brings back
    // the 500 paid and the unit of one forint.
    EXPECT_DOUBLE_EQ(turnover_->Table()[2].salesPaid, paid);
    EXPECT_EQ(Ticked(), u"Egy forint");
}

TEST_F(TurnoverPagesTest, TheTabsShowOneSideEach)
{
    EXPECT_EQ(chart_->TabSet->tabText(0), u"Értékesítés");
    // Tab 0 goes with CBeszerzes and tab 1 with CErtekesites. isHidden is asked because the chart
    // page itself is not shown here, and isVisible would be false for both.
    EXPECT_FALSE(chart_->CBeszerzes->isHidden());
    EXPECT_TRUE(chart_->CErtekesites->isHidden());
    chart_->TabSet->setCurrentIndex(1);
    EXPECT_TRUE(chart_->CBeszerzes->isHidden());
    EXPECT_FALSE(chart_->CErtekesites->isHidden());
    EXPECT_EQ(chart_->SalesBars[0]->label(), u"Számla");
    EXPECT_EQ(chart_->PurchaseBars[2]->label(), u"Nyitott");
    EXPECT_EQ(chart_->SalesBars[0]->color(), QColor(Qt::red));
}

} // namespace
