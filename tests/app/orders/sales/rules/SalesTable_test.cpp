// The sales table over order rows and the reserving notes their texts list:
// demand, on order and reserved by whole note and by line, closed rows, an
// article group, the period as dates, and the partner, group and total rows.
#include "app/orders/sales/rules/SalesTable.h"
#include "app/orders/sales/rules/TErtStd.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;

// Every test gets its own fixture, so the tables hold just the records of SetUp until the test
// adds its vouchers. The order of work is Voucher, then Run, then a search of the finished sheet
// with RowOf or RowWith.
class SalesTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("CTORZS.BDT"), QStringLiteral("VAMTAR.BDT")});
        Partner("VEVO01", "Alföldi Kft.", "CSOP01");
        Partner("VEVO02", "Balaton Bt.", "CSOP01");
        // The group is itself a partner record, with kapcs 0 in place of 0x10. The two partners
        // point to it through gy2, and its name is the one expected on the group row of the sheet.
        Partner("CSOP01", "Vevők csoportja", "", 0);
        // CIKK1 alone is given the code GRP, which lets a run by that code tell the two articles
        // apart.
        Article("CIKK1", "Csavar", "GRP");
        Article("CIKK2", "Anya", "");
    }

    void Partner(const char* code, const char* name, const char* group, uint8_t kapcs = 0x10)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        // The record holds its name in code page 1250. The sheet is later searched for the same
        // accented text, so bytes stored as UTF-8 would not match "Alföldi Kft.".
        SetText(partner.nev, ToCp1250(QString::fromUtf8(name)).constData());
        SetText(partner.gy1, "");
        SetText(partner.gy2, group);
        partner.kapcs = kapcs;
        InsertRecord(man_.Ugyfel(), partner);
    }
    void Article(const char* code, const char* name, const char* group)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.cnev, name);
        SetText(article.csop1, "");
        SetText(article.csop2, group);
        SetText(article.csop3, "");
        article.isz = 5;
        article.afa = 27;
        InsertRecord(man_.Ctorzs(), article);
    }

    static THeader Header(uint8_t btip, const char* number, const char* partner, int month)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        SetText(header.bszam, number);
        const uint8_t date[3] = {7, 3, 1};
        std::memcpy(header.bdatum, date, 3);
        // tdatum has the century in front, bdatum has not. Month 3 gives {20, 7, 3, 10}, which is
        // 10 March 2007, while bdatum stays at 1 March 2007 whatever the month.
        const uint8_t fulfilment[4] = {20, 7, uint8_t(month), 10};
        std::memcpy(header.tdatum, fulfilment, 4);
        SetText(header.ugyf, partner);
        header.stat = 1;
        return header;
    }
    // The defaults let a test give just article, quantity and value. The text is where a row lists
    // its notes, and stat 4 marks a closed row.
    struct TLine {
        const char* article;
        float quantity;
        double value;
        const char* text = "";
        uint8_t stat = 1;
    };
    // Stores the header first, then one row per line under the same key. The tests use type 10 for
    // orders and type 12 with etip 1 for reserving notes. The month reaches only the fulfilment
    // date.
    THeader Voucher(uint8_t btip, const char* number, const char* partner, const std::vector<TLine>& lines,
                    int month = 3, uint8_t etip = 0, uint8_t flags = 0)
    {
        THeader header = Header(btip, number, partner, month);
        header.etip = etip;
        header.fejjel = flags;
        // The count is one byte, so a voucher built here can have at most 255 lines.
        header.tetdb = uint8_t(lines.size());
        InsertRecord(man_.Bizfej(), header);
        for (size_t n = 0; n < lines.size(); ++n) {
            auto row = Zero<TRow>();
            // The row begins with the same key bytes as its header, and this copy ties the two
            // together. It has to follow the zeroing, which would wipe it.
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            // Lines count from 1. The number comes back on the sheet, where the second line of R1
            // is "R1 (2)".
            row.sor = uint8_t(n + 1);
            SetText(row.ckod, lines[n].article);
            SetText(row.ugyf, partner);
            SetText(row.szoveg, lines[n].text);
            row.menny = lines[n].quantity;
            row.ertek = lines[n].value;
            row.stat = lines[n].stat;
            row.etip = etip;
            row.btip = btip;
            std::memcpy(row.tdatum, header.tdatum, 4);
            InsertRecord(man_.Biztet(), row);
        }
        return header;
    }

    // A run on a new book.
    void Run(const char* article = "", const char* partner = "")
    {
        book_ = std::make_unique<TF1Book6>();
        // The period, article and partner go into a copy, so params_ keeps nothing of them. A
        // switch set in params_ itself stays on for later runs until the test puts it back.
        orders::TSalesTableParams params = params_;
        // With the dates of Header, month 3 falls inside this period and month 9 after it.
        params.from = QDate(2007, 1, 1);
        params.to = QDate(2007, 6, 30);
        params.article = article;
        params.partner = partner;
        orders::WriteSalesTable(*book_, man_, params);
    }
    // The sheet row of the order row "number (line)", 0 when not listed.
    int RowOf(const QString& orderLine)
    {

        // Sheet rows start at 1 and LastRow is included, which leaves 0 free to mean that nothing
        // was found.
        for (int row = 1; row <= book_->LastRow(); ++row)
            if (book_->Text(row, 4) == orderLine)
                return row;
        return 0;
    }
    int RowWith(int col, const QString& text)
    {
        // The first match from the top wins, so a text that can stand on several rows finds the
        // uppermost one.
        for (int row = 1; row <= book_->LastRow(); ++row)
            if (book_->Text(row, col) == text)
                return row;
        return 0;
    }

    TTestInstallation installation_;
    TTopMan man_;
    std::unique_ptr<TF1Book6> book_;
    orders::TSalesTableParams params_;  // the switches of the next run
};

// In the first two cases the order row has 10 left and the note holds 4, so the demand is 10 + 4 =
// 14. The "(2)" case points to the CIKK2 line and adds nothing to the 10. With flag 0x08 the
// demand is 18, another 4 on top, while the reserved quantity stays 4.
TEST_F(SalesTableTest, TheListedNotesGoBackIntoTheDemandWholeOrByLine)
{
    struct TCase {
        const char* reference;
        uint8_t noteFlags;
        double demand, onOrder, reserved;
    };
    int n = 0;
    for (const TCase& c : {TCase{"", 0, 14, 10, 4}, TCase{"(1)", 0, 14, 10, 4},
                           TCase{"(2)", 0, 10, 10, 0},  // the note's line of another article
                           TCase{"", 0x08, 18, 10, 4}}) {
        ++n;
        // Vouchers of earlier cases remain in the tables, so each case has its own numbers. This
        // also shows that notes an order does not list are left out: in the second case S1 holds
        // CIKK1 too, yet 4 is reserved, not 8.
        const QByteArray note = "S" + QByteArray::number(n), order = "R" + QByteArray::number(n);
        const QByteArray reference = "," + note + c.reference;
        SCOPED_TRACE(reference.constData());
        // 10 left of the row after the reserving note took 4 (line 1).
        Voucher(12, note.constData(), "VEVO01", {{"CIKK1", 4, 400}, {"CIKK2", 3, 90}}, 3, 1, c.noteFlags);
        // The price is 1000 / 10 = 100, the same as 400 / 4 on the note, so the value columns are
        // the quantities times 100.
        Voucher(10, order.constData(), "VEVO01", {{"CIKK1", 10, 1000, reference.constData()}});
        Run("", "VEVO01");
        const int row = RowOf(QString::fromLatin1(order + " (1)"));
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book_->Number(row, 6), c.demand);
        EXPECT_DOUBLE_EQ(book_->Number(row, 7), c.demand * 100);
        EXPECT_DOUBLE_EQ(book_->Number(row, 8), c.onOrder);
        EXPECT_DOUBLE_EQ(book_->Number(row, 10), c.reserved);
        EXPECT_DOUBLE_EQ(book_->Number(row, 11), c.reserved * 100);
        // The "(2)" case still names its note here although nothing of it counts as reserved.
        EXPECT_EQ(book_->Text(row, 12), QString::fromLatin1(note));  // listed and holding the article
    }
}

TEST_F(SalesTableTest, AClosedRowIsListedOnlyWhileANoteHoldsItsGoods)
{
    Voucher(12, "S1", "VEVO01", {{"CIKK1", 4, 400}}, 3, 1);
    Voucher(10, "R1", "VEVO01",
            {{"CIKK1", 0, 0, "", 4}, {"CIKK1", 0, 0, ",S1(1)", 4}, {"CIKK2", 5, 50}});
    Run("", "VEVO01");
    EXPECT_EQ(RowOf(QStringLiteral("R1 (1)")), 0);
    const int held = RowOf(QStringLiteral("R1 (2)"));
    ASSERT_GT(held, 0);
    EXPECT_DOUBLE_EQ(book_->Number(held, 10), 4);
    EXPECT_DOUBLE_EQ(book_->Number(held, 11), 400);  // the note's unit price: the row has none left
    EXPECT_GT(RowOf(QStringLiteral("R1 (3)")), 0);
}

// The group code goes in through the article argument; GRP is not the code of an article here.
TEST_F(SalesTableTest, AGroupCodeListsTheRowsOfItsArticles)
{
    Voucher(10, "R1", "VEVO01", {{"CIKK1", 2, 200}, {"CIKK2", 5, 50}});
    Run("GRP");
    EXPECT_GT(RowOf(QStringLiteral("R1 (1)")), 0);
    EXPECT_EQ(RowOf(QStringLiteral("R1 (2)")), 0);
}

// Both orders have the same bdatum, inside the period. Choosing by that date would list R2 as
// well.
TEST_F(SalesTableTest, OrdersAreTakenByTheirFulfilmentDateInsideThePeriod)
{
    Voucher(10, "R1", "VEVO01", {{"CIKK1", 2, 200}}, 3);
    Voucher(10, "R2", "VEVO01", {{"CIKK1", 2, 200}}, 9);
    Run();
    EXPECT_GT(RowOf(QStringLiteral("R1 (1)")), 0);
    EXPECT_EQ(RowOf(QStringLiteral("R2 (1)")), 0);
}

TEST_F(SalesTableTest, PartnersAddUpIntoTheirGroupAndTheTotalUnlessOnePartnerIsAsked)
{
    Voucher(10, "R1", "VEVO01", {{"CIKK1", 2, 200}});
    Voucher(10, "R2", "VEVO02", {{"CIKK1", 3, 300}});
    Run();
    const int first = RowWith(3, QStringLiteral("Alföldi Kft."));
    const int second = RowWith(3, QStringLiteral("Balaton Bt."));
    const int group = RowWith(1, QStringLiteral("CSOP01"));
    ASSERT_GT(first, 0);
    // The order on the sheet matters: the partners come first and their group row follows below
    // them.
    ASSERT_GT(second, first);
    ASSERT_GT(group, second);
    EXPECT_DOUBLE_EQ(book_->Number(first, 7), 200);
    EXPECT_DOUBLE_EQ(book_->Number(group, 7), 500);
    EXPECT_EQ(book_->Text(group, 3), QStringLiteral("Vevők csoportja"));
    EXPECT_DOUBLE_EQ(book_->Number(group + 2, 7), 500);  // the grand total after an empty row
    EXPECT_EQ(book_->Text(RowOf(QStringLiteral("R1 (1)")), 1), QStringLiteral("VEVO01"));

    // Without the rows each partner's code stands on its own row; a partner
    // with nothing listed leaves none behind.
    Partner("VEVO03", "Csongrádi Kft.", "CSOP01");
    Voucher(10, "R3", "VEVO03", {{"CIKK1", 2, 200}}, 9);  // outside the period
    // The switch stays in params_, so it is put back before the single-partner run below.
    params_.items = false;
    Run();
    EXPECT_EQ(book_->Text(RowWith(3, QStringLiteral("Balaton Bt.")), 1), QStringLiteral("VEVO02"));
    EXPECT_EQ(RowWith(1, QStringLiteral("VEVO03")), 0);
    params_.items = true;

    Run("", "VEVO02");
    EXPECT_EQ(RowWith(3, QStringLiteral("Alföldi Kft.")), 0);
    const int only = RowWith(3, QStringLiteral("Balaton Bt."));
    ASSERT_GT(only, 0);
    EXPECT_EQ(RowWith(1, QStringLiteral("CSOP01")), 0);
    // With one partner asked for, the partner's own row ends the sheet, with neither a group row
    // nor a total after it.
    EXPECT_EQ(book_->LastRow(), only);
}

} // namespace
