// The tour summary and the shortage list of a collector: partner groups
// with their subtotals and empty rows, the ticked types, the goods items by
// article and direction, and tables beyond 5000 distinct keys.
#include "app/collectors/summaries/rules/CollectorSheets.h"

#include "app/collectors/summaries/CollectorSheetViewers.h"
#include "base/sheetform/TF1Form.h"

#include "base/sheet/TF1Book6.h"
#include "tests/app/collectors/summaries/CollectorFixture.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

namespace collectortest {
namespace {

using collectors::TCollectorSheetInput;

// The sheet writers get these texts by position, so an entry added or moved in the middle shifts
// the ones after it. The tests look for the parts before the first bar, "Sor" and "Kód", as the
// header's first cell.
const QStringList kTexts = {
    QStringLiteral("Túra összesítő"), QStringLiteral("Kód: "), QStringLiteral("Név: "), QStringLiteral("Tarifa: "),
    QStringLiteral("Vezető: "), QStringLiteral("Rendszám: "), QStringLiteral("Sor|Partner|Bizonylat|Érték"),
    QStringLiteral("5,30,10,12"), QStringLiteral("Partner összesen"), QStringLiteral("Mindösszesen"),
    QStringLiteral("Cikk|Név|Ki|Ki érték|Be|Be érték"), QStringLiteral("||menny.|érték|menny.|érték"),
    QStringLiteral("10,30,10,12,10,12"), QStringLiteral("Cikkek összesen"), QStringLiteral("Túralista"),
    QStringLiteral("Cikkek"), QStringLiteral("Hiánypótlás"), QStringLiteral("Kód|Bizonylat|Cikk|Név|Mennyiség"),
    QStringLiteral("8,10,10,30,10"), QStringLiteral("Kiszállítás: ")};

// A row as text: numbers by value, cells joined by "|", empty cells kept.
QString RowText(const TF1Book6& book, int row, int columns)
{
    // Empty cells keep their bars, so an empty row of four columns reads "|||" and can be told
    // from a row that was not written.
    QStringList cells;
    for (int col = 1; col <= columns; ++col)
        cells << (book.CellKind(row, col) == TSheetCellKind::Number ? QString::number(book.Number(row, col))
                                                                    : book.Text(row, col));
    return cells.join(u'|');
}

// The rows of the sheet after the last row whose first cell is the header's
// first caption, up to the last row written.
QStringList BodyRows(TF1Book6& book, int sheet, const QString& headerStart, int columns)
{
    // The sheet stays selected in the book after the call, so a caller that goes on reading must
    // select its own sheet again.
    book.SetSheet(sheet);
    int first = 0;
    // The last match wins. The comparison is for the whole cell, so the information row "Kód: 5"
    // is not taken for the header "Kód". An empty headerStart matches the last row with an empty
    // first cell, which on the goods sheet is the second header line.
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1) == headerStart)
            first = row + 1;
    // If no row matched, first is still 0 and the condition row > 0 ends the loop at once, so the
    // result is an empty list.
    QStringList rows;
    for (int row = first; row > 0 && row <= book.LastRow(); ++row)
        rows << RowText(book, row, columns);
    return rows;
}

class CollectorSheetsTest : public CollectorTest {
protected:
    // The base must create the tables before the first partner is added. The articles cover the
    // three cases of the goods sheet: products of the default kind 5, the service SZALL with 6,
    // and GEP with 1, which belongs to neither.
    void SetUp() override
    {
        CollectorTest::SetUp();
        AddPartner("P1", "Első Kft");
        AddPartner("P2", "Második Bt");
        AddPartner("VEZ", "Vezető Vilmos");
        AddArticle("ALMA", "Alma");
        AddArticle("KORTE", "Körte");
        AddArticle("SZALL", "Szállítás", 6);
        AddArticle("GEP", "Gép", 1);
        // Vouchers belong to this collector when their tura is 5. VEZ is the partner whose name
        // the head shows as the driver.
        input_.Collector = AddCollector(5, 0, "Reggeli túra", "VEZ");
        input_.DeliveryText = QStringLiteral("2007.03.20");
        input_.Texts = kTexts;
        input_.TickedTypes.fill(true);
    }

    TCollectorSheetInput input_;
    TF1Book6 book_;
};

TEST_F(CollectorSheetsTest, AnEmptyCollectorGivesTheHeadsInformationRowsAndZeroTotals)
{
    collectors::WriteTourSummary(man_, input_, book_);
    ASSERT_EQ(book_.NumSheets(), 2);
    EXPECT_EQ(book_.SheetName(1), QStringLiteral("Túralista"));
    EXPECT_EQ(book_.SheetName(2), QStringLiteral("Cikkek"));
    // Without vouchers the grand total follows the header directly, with no empty row between
    // them.
    EXPECT_EQ(BodyRows(book_, 1, QStringLiteral("Sor"), 4), QStringList{QStringLiteral("|Mindösszesen||0")});
    EXPECT_EQ(BodyRows(book_, 2, QString(), 6), QStringList{QStringLiteral("Cikkek összesen||0|0|0|0")});
    // BodyRows left the second sheet selected, and the information rows are on the first.
    book_.SetSheet(1);
    QStringList info;
    for (int row = 1; row <= book_.LastRow(); ++row)
        info << book_.Text(row, 1) + u'|' + book_.Text(row, 3);
    // Each text joins columns 1 and 3 of a row. The collector's tariff is blank, and the expected
    // "Tarifa:" has lost the space that its caption ends with.
    for (const char* expected : {"Kód: 5|Kiszállítás: 2007.03.20", "Név: Reggeli túra|", "Tarifa:|",
                                 "Vezető: Vezető Vilmos|", "Rendszám: ABC-123|"})
        EXPECT_TRUE(info.contains(QString::fromUtf8(expected))) << expected << "\n" << info.join(u'\n').toStdString();

    TF1Book6 shortage;
    collectors::WriteShortageList(man_, input_, shortage);
    // The shortage list has no total row, so nothing at all follows its header.
    EXPECT_EQ(BodyRows(shortage, 1, QStringLiteral("Kód"), 5), QStringList());
}

struct TGroupCase {
    const char* id;
    std::vector<std::pair<const char*, double>> vouchers;  // partner and value, in number order
    QStringList rows;
};

TEST_F(CollectorSheetsTest, PartnersAreGroupedWithSubtotalsOnlyOverOneRow)
{
    // A partner with one voucher gets an empty row where a larger group has its subtotal. In the
    // last case 10 stands alone, 20 and 30 give the subtotal 50, and the grand total is 60. The
    // row numbers run on across the partners.
    const std::vector<TGroupCase> cases = {
        {"single", {{"P1", 100}}, {"1|Első Kft|B1|100", "|||", "|Mindösszesen||100"}},
        {"pair", {{"P1", 100}, {"P1", 50}},
         {"1|Első Kft|B1|100", "2|Első Kft|B2|50", "|Partner összesen||150", "|Mindösszesen||150"}},
        {"single then pair", {{"P1", 10}, {"P2", 20}, {"P2", 30}},
         {"1|Első Kft|B1|10", "|||", "2|Második Bt|B2|20", "3|Második Bt|B3|30", "|Partner összesen||50",
          "|Mindösszesen||60"}},
    };
    for (const TGroupCase& c : cases) {
        SCOPED_TRACE(c.id);
        int n = 0;
        // The headers are kept because their first bytes are the keys by which the vouchers are
        // deleted at the end of the case.
        std::vector<vouchers::THeader> added;
        for (const auto& [partner, value] : c.vouchers) {
            const QByteArray number = "B" + QByteArray::number(++n);
            added.push_back(AddVoucher(1, number.constData(), partner, 5, {}, value));
        }
        // A voucher of the next collector is no part of this one.
        added.push_back(AddVoucher(1, "MAS", "P1", 6, {}, 999));
        TF1Book6 book;
        collectors::WriteTourSummary(man_, input_, book);
        EXPECT_EQ(BodyRows(book, 1, QStringLiteral("Sor"), 4), c.rows);
        // SetUp runs once for the whole test, so each case has to remove its vouchers before the
        // next one reuses the numbers from B1. They were added without items, so there are no item
        // rows to delete.
        for (const vouchers::THeader& header : added) {
            uint8_t key[engine::kMaxKeyLength] = {};
            vouchers::THeader stored{};
            std::memcpy(key, &header, vouchers::kVoucherKeyLength);
            // The read makes the voucher the current record, and the delete then removes that
            // record. If the read fails, the test stops before anything is deleted.
            ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
            ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kDelete, &stored, 0, key));
        }
    }
}

TEST_F(CollectorSheetsTest, GoodsItemsGoByArticleAndDirectionAndAnUntickedTypeLeavesBothSheets)
{
    // Types 1 and 12 count as going out and type 2 as coming in. The GEP row is missing from the
    // goods sheet, but its 7000 is part of the voucher's 8500 on the tour sheet.
    AddVoucher(1, "SZ1", "P1", 5, {{"T1", "ALMA", 10, 1000}, {"T2", "SZALL", 1, 500}, {"T3", "GEP", 1, 7000}});
    AddVoucher(2, "BE1", "P1", 5, {{"T1", "ALMA", 3, 240}});
    AddVoucher(12, "SL1", "P2", 5, {{"T1", "ALMA", 2, 200}, {"T4", "KORTE", 4, 80}});
    AddVoucher(5, "EGY", "P2", 5, {{"T1", "KORTE", 9, 90}});  // type 5: no goods

    struct TCase {
        const char* id;
        // The voucher type to untick, used as the index into TickedTypes, or -1 to leave all of
        // them ticked.
        int unticked;
        QStringList articles;
        QStringList tourRows;
    };
    // With all types ticked ALMA goes out as 10 + 2 = 12 for 1000 + 200 = 1200, and its 3 coming
    // in have a row of their own. Unticking type 12 removes SL1 from both sheets: the goods total
    // falls from 17 to 11, and P2 keeps one voucher, so an empty row replaces its subtotal. The
    // grand total becomes 8740 + 90 = 8830.
    const std::vector<TCase> cases = {
        {"all ticked", -1,
         {"ALMA|Alma|12|1200||", "ALMA|Alma|||3|240", "KORTE|Körte|4|80||", "SZALL|Szállítás|1|500||",
          "Cikkek összesen||17|1780|3|240"},
         {"1|Első Kft|SZ1|8500", "2|Első Kft|BE1|240", "|Partner összesen||8740", "3|Második Bt|SL1|280",
          "4|Második Bt|EGY|90", "|Partner összesen||370", "|Mindösszesen||9110"}},
        {"delivery notes unticked", 12,
         {"ALMA|Alma|10|1000||", "ALMA|Alma|||3|240", "SZALL|Szállítás|1|500||", "Cikkek összesen||11|1500|3|240"},
         {"1|Első Kft|SZ1|8500", "2|Első Kft|BE1|240", "|Partner összesen||8740", "3|Második Bt|EGY|90",
          "|||", "|Mindösszesen||8830"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The input is shared by the cases, so the tick removed by one case must be restored for
        // the next.
        input_.TickedTypes.fill(true);
        if (c.unticked >= 0)
            input_.TickedTypes[size_t(c.unticked)] = false;
        TF1Book6 book;
        collectors::WriteTourSummary(man_, input_, book);
        EXPECT_EQ(BodyRows(book, 1, QStringLiteral("Sor"), 4), c.tourRows);
        QStringList articles = BodyRows(book, 2, QString(), 6);
        articles.removeAll(QStringLiteral("|||||"));
        // The comparison takes the last rows of the sheet, as many as the case expects, with the
        // total row at the end.
        EXPECT_EQ(articles.mid(articles.size() - c.articles.size()), c.articles);

        // The shortage list takes every voucher whatever the ticks.
        TF1Book6 shortage;
        collectors::WriteShortageList(man_, input_, shortage);
        // The rows go by item code, then article, then voucher number, so EGY with KORTE comes
        // after SZ1 with ALMA. GEP and the voucher of type 5 are listed too, although the goods
        // sheet leaves them out.
        EXPECT_EQ(BodyRows(shortage, 1, QStringLiteral("Kód"), 5),
                  (QStringList{"T1|BE1|ALMA|Alma|3", "T1|SL1|ALMA|Alma|2", "T1|SZ1|ALMA|Alma|10",
                               "T1|EGY|KORTE|Körte|9", "T2|SZ1|SZALL|Szállítás|1", "T3|SZ1|GEP|Gép|1",
                               "T4|SL1|KORTE|Körte|4"}));
    }
}

TEST_F(CollectorSheetsTest, EachSheetOpensInAViewerOfTheCollectorsWindow)
{
    AddVoucher(1, "SZ1", "P1", 5, {{"T1", "ALMA", 1, 10}});
    QWidget window;
    window.setWindowTitle(QStringLiteral("Túrák"));
    struct TCase {
        const char* id;
        // Both entry points have the same signature, so one loop can check them. The form they
        // return is a child of the window passed in.
        TF1Form* (*show)(QWidget*, TTopMan&, const TCollectorSheetInput&);
        int sheets;
    };
    for (const TCase& c : {TCase{"tour summary", &collectors::ShowTourSummary, 2},
                           TCase{"shortage list", &collectors::ShowShortageList, 1}}) {
        SCOPED_TRACE(c.id);
        // A QPointer becomes null if the form is deleted, so the checks never touch a form that is
        // gone.
        QPointer<TF1Form> viewer = c.show(&window, man_, input_);
        ASSERT_TRUE(viewer);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->parentWidget(), &window);
        // The title is the window's own title followed by the text "Túralista", and it is the same
        // for both viewers.
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Túrák Túralista"));
        EXPECT_EQ(viewer->F1Book().NumSheets(), c.sheets);
        viewer->close();
    }
}

TEST_F(CollectorSheetsTest, MoreThanFiveThousandArticlesAndItemRowsAreAllSummed)
{
    constexpr int kArticles = 5100;
    std::vector<TItem> items;
    // The items hold pointers into these byte arrays. All the codes are added before the second
    // loop takes the first pointer, and the list is not changed afterwards.
    std::vector<QByteArray> codes;
    codes.reserve(kArticles);
    {
        // All records are written in one transaction. If an assertion stops the test before
        // EndTransaction, TearDown aborts it.
        ASSERT_TRUE(BeginTransaction());
        for (int i = 0; i < kArticles; ++i) {
            // Five digits with leading zeros, from A00000 to A05099, so that the codes sort in
            // number order and match the pattern used below.
            codes.push_back("A" + QByteArray::number(i).rightJustified(5, '0'));
            AddArticle(codes.back().constData(), "Cikk");
        }
        // Rows are counted in a byte, so the articles are spread over vouchers of up to 250 items.
        // 5100 articles make 21 vouchers, the last with 100 rows.
        for (int i = 0; i < kArticles; i += 250) {
            items.clear();
            for (int j = i; j < std::min(kArticles, i + 250); ++j)
                items.push_back({"T1", codes[size_t(j)].constData(), 1, 2});
            AddVoucher(1, ("SZ" + QByteArray::number(i)).constData(), "P1", 5, items);
        }
        ASSERT_TRUE(EndTransaction());
    }
    collectors::WriteTourSummary(man_, input_, book_);
    const QStringList articles = BodyRows(book_, 2, QString(), 6);
    // The filter counts the article rows and leaves out the total row, whose first cell does not
    // fit the pattern.
    EXPECT_EQ(articles.filter(QRegularExpression(QStringLiteral("^A\\d{5}\\|"))).size(), kArticles);
    // Each item has quantity 1 and value 2, so the totals are 5100 and 10200. An article dropped
    // anywhere would lower them.
    EXPECT_EQ(articles.last(), QStringLiteral("Cikkek összesen||%1|%2|0|0").arg(kArticles).arg(2 * kArticles));

    TF1Book6 shortage;
    collectors::WriteShortageList(man_, input_, shortage);
    // The shortage list has a row for each item row, and each article occurs in exactly one.
    EXPECT_EQ(BodyRows(shortage, 1, QStringLiteral("Kód"), 5).size(), kArticles);
}

} // namespace
} // namespace collectortest
