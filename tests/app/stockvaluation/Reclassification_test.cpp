// The article reclassification through the voucher saver over the test
// kit's tables: the two delivery notes and their links in one transaction,
// the number prefixes on the saver's own settings, the refusals that leave
// the store as it was, and the settings the window needs.
#include "app/stockvaluation/rules/Reclassification.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/costs/CostFixture.h"

#include <QDate>

#include <vector>

namespace {

using namespace costtest;
using stockvaluation::TReclassification;
using stockvaluation::TReclassLine;
using stockvaluation::TReclassSettings;
namespace op = engine::op;

// A refusal must leave these four tables unchanged and a successful save must change all four, so
// the same list serves both checks.
const QStringList kStore = {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("AKESZL.BDT"),
                            QStringLiteral("BIZKAP.BDT")};

// Holds a complete, valid configuration. Each test bends settings_ or voucher_ to its case and
// only then calls Make, so a single test can build several reclassifications over one store.
class ReclassificationTest : public CostTest {
public:
    void SetUp() override
    {
        // The base set-up comes first: the tables, movements, partners and articles below are put
        // into its installation_ and man_.
        CostTest::SetUp();
        TPrfStdDates::SetToday();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("AKESZL.BDT"), QStringLiteral("BIZMIN.BDT"), QStringLiteral("FOGLAL.BDT"),
                             QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"), QStringLiteral("BIZVAR.BDT"),
                             QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"), QStringLiteral("LABFEJ.BDT"),
                             QStringLiteral("METODFEJ.BDT"), QStringLiteral("ENGTIP.BDT"), QStringLiteral("VEVOKX.BDT"),
                             QStringLiteral("AKCIOK.BDT"), QStringLiteral("VAMTAR.BDT"), QStringLiteral("SZAMLA.BDT")});
        // The two codes are the ones settings_ names further down. Their keszlet signs are
        // opposite: -1 for the article that leaves the stock, 1 for the one that enters it.
        for (const auto& [code, name, direction] :
             {std::tuple{121, "Átminősítés ki", -1}, std::tuple{131, "Átminősítés be", 1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(code);
            Put(movement.nev, 40, name);
            Put(movement.fk1, 8, "");
            Put(movement.fk2, 8, "");
            Put(movement.fk3, 8, "");
            Put(movement.fk4, 8, "");
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        // UZEM01 is the site, which both vouchers carry in ugyf; RAKT1 is the warehouse, which
        // they carry in kulso_rakt.
        AddPartner("UZEM01");
        AddPartner("RAKT1", 32);
        // The tests reclassify A1 into B1 and A2 into B2. All four belong to the warehouse that
        // Make passes on.
        for (const char* code : {"A1", "A2", "B1", "B2"}) {
            auto article = Zero<schema::CTORZS_Record>();
            Put(article.ckod, 8, code);
            Put(article.cnev, 40, code);
            Put(article.mee, 2, "db");
            Put(article.rkod, 6, "RAKT1");
            article.isz = 5;
            article.kjel = 1;
            article.stat = 1;
            InsertRecord(man_.Ctorzs(), article);
        }
        const int year = QDate::currentDate().year();
        // With bizazonmod set, vouchers are numbered by a mask per voucher type. The index into
        // bizazon is the type: 12 for the issue and 13 for the receipt, so the first numbers are
        // SZ000001 and SB000001.
        voucher_.bizazonmod = true;
        voucher_.bizazon.fill(QByteArray(8, ' '));
        voucher_.bizazon[12] = "SZ      ";
        voucher_.bizazon[13] = "SB      ";
        voucher_.userNumber = 1;
        // The century and the year within it are stored apart: 2024 becomes 20 and 24. Using the
        // current year keeps today inside the business year on whatever day the tests run.
        voucher_.yearStart = PackedDate{uint8_t(year / 100), uint8_t(year % 100), 1, 1};
        voucher_.yearEnd = PackedDate{uint8_t(year / 100), uint8_t(year % 100), 12, 31};
        settings_.site = "UZEM01";
        settings_.issueCode = 121;
        settings_.receiptCode = 131;
        settings_.valueIndex = 5;
    }

    TReclassification Make() { return TReclassification(man_, voucher_, settings_, "RAKT1"); }

    // Reads a voucher's lines back from the store by their full key, in line order. A line that
    // cannot be found is left out, so callers check the size before they index the result.
    std::vector<schema::BIZTET_Record> Rows(const vouchers::THeader& header)
    {
        std::vector<schema::BIZTET_Record> rows;
        for (uint8_t n = 1; n <= header.tetdb; ++n) {
            schema::BIZTET_Record row{};
            uint8_t key[255] = {};
            // The first 12 bytes of the header identify the voucher, and the line number, counted
            // from 1, follows them as the 13th byte of the line's key.
            std::memcpy(key, &header, 12);
            key[12] = n;
            if (man_.Biztet()->btrv(op::kGetEqual, &row, 0, key))
                rows.push_back(row);
        }
        return rows;
    }
    // Collects the whole link table in the order of its key 0. The tests start without links, so
    // what comes back was written by the reclassification under test.
    std::vector<schema::BIZKAP_Record> Links()
    {
        std::vector<schema::BIZKAP_Record> links;
        schema::BIZKAP_Record link{};
        uint8_t key[255] = {};
        for (bool on = man_.Bizkap()->btrv(op::kGetFirst, &link, 0, key); on;
             on = man_.Bizkap()->btrv(op::kGetNext, &link, 0, key))
            links.push_back(link);
        return links;
    }
    // bszam is a fixed field of 8 bytes, so the length is given explicitly and any padding stays
    // in the result.
    static QByteArray Number(const vouchers::THeader& header) { return QByteArray(header.bszam, 8); }

    vouchers::TVoucherSettings voucher_;
    TReclassSettings settings_;
};

// Two lines, given out of order: the issue voucher holds A1 and A2 at no
// value, the receipt B1 and B2 at unit value x quantity, each line linked
// to its own.
TEST_F(ReclassificationTest, TwoLinesGiveTwoVouchersAndTheirLinks)
{
    TReclassification reclass = Make();
    ASSERT_TRUE(reclass.Execute({{"A2", "B2", 3, 10}, {"A1", "B1", 2, 50}})) << reclass.Error.toStdString();
    const vouchers::THeader& issue = reclass.Issue();
    const vouchers::THeader& receipt = reclass.Receipt();
    EXPECT_EQ(issue.btip, 12);
    EXPECT_EQ(receipt.btip, 13);
    for (const auto* header : {&issue, &receipt}) {
        EXPECT_EQ(QByteArray(header->ugyf, 6), QByteArray("UZEM01"));
        EXPECT_EQ(QByteArray(header->kulso_rakt, 6), QByteArray("RAKT1 "));
    }
    const auto out = Rows(issue);
    const auto in = Rows(receipt);
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(in.size(), 2u);
    // In article order, not in the order the lines were given. The value belongs to the receipt
    // alone; the issue line is expected at 0.
    const struct {
        const char* from;
        const char* to;
        float quantity;
        double value;
    } lines[] = {{"A1      ", "B1      ", 2, 100}, {"A2      ", "B2      ", 3, 30}};
    for (size_t n = 0; n < 2; ++n) {
        EXPECT_EQ(QByteArray(out[n].ckod, 8), QByteArray(lines[n].from)) << n;
        EXPECT_EQ(out[n].kod, 121);
        EXPECT_FLOAT_EQ(out[n].menny, lines[n].quantity);
        EXPECT_DOUBLE_EQ(out[n].ertek, 0);
        EXPECT_EQ(QByteArray(in[n].ckod, 8), QByteArray(lines[n].to)) << n;
        EXPECT_EQ(in[n].kod, 131);
        EXPECT_FLOAT_EQ(in[n].menny, lines[n].quantity);
        EXPECT_DOUBLE_EQ(in[n].ertek, lines[n].value);
    }
    const auto links = Links();
    ASSERT_EQ(links.size(), 2u);
    // A link names its source as the 12 voucher bytes plus the line byte in tetel, and its target
    // as the 12 voucher bytes in cel with the line apart in celsor. Line n of the issue must point
    // to line n of the receipt.
    for (uint8_t n = 1; n <= 2; ++n) {
        const auto& link = links[n - 1];
        EXPECT_EQ(link.tipus, 5);
        EXPECT_EQ(std::memcmp(link.tetel, &issue, 12), 0);
        EXPECT_EQ(link.tetel[12], n);
        EXPECT_EQ(std::memcmp(link.cel, &receipt, 12), 0);
        EXPECT_EQ(link.celsor, n);
    }
    TF1Book6 book;
    reclass.WritePairingSheet(book, QStringLiteral("Raktár"), false);
    int first = 0;
    // The heading's height is not assumed: the row of A1 is searched for, and 0 means not found
    // because rows count from 1. A2 must then stand directly below it.
    for (int row = 1; row <= book.LastRow() && !first; ++row)
        first = book.Text(row, 1) == QStringLiteral("A1") ? row : 0;
    ASSERT_GT(first, 0);
    EXPECT_EQ(book.Text(first, 5), QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(book.Number(first, 7), 100);
    EXPECT_DOUBLE_EQ(book.Number(first, 9), 2);
    // A voucher reference ends in the line number, padded to three digits in brackets.
    EXPECT_TRUE(book.Text(first, 4).endsWith(QStringLiteral("[001]"))) << book.Text(first, 4).toStdString();
    EXPECT_EQ(book.Text(first + 1, 1), QStringLiteral("A2"));
    EXPECT_TRUE(book.Text(first + 1, 8).endsWith(QStringLiteral("[002]")));
    // Both the name and the code arrive with trailing blanks, and neither blank may reach the
    // caption.
    EXPECT_EQ(stockvaluation::ReclassCaption(QStringLiteral("Raktár "), "RAKT1 "),
              QStringLiteral("Cikk átminősítés - Raktár [RAKT1]"));
}

// The prefixes number the two vouchers on the saver's own settings: an
// empty one leaves the firm's mask, and the firm's masks are what any
// other save still numbers with.
TEST_F(ReclassificationTest, ThePrefixesNumberOnlyTheirOwnVouchers)
{
    const struct {
        const char* issueMask;
        const char* receiptMask;
        const char* issueNumber;
        // The cases run in order over one store, so the numbers build up: the third case takes
        // SZ000002 because the first used SZ000001, and BT000002 because the second used BT000001.
        const char* receiptNumber;
    } cases[] = {{"", "", "SZ000001", "SB000001"}, {"AT", "BT", "AT000001", "BT000001"},
                 {"", "BT", "SZ000002", "BT000002"}};
    for (const auto& c : cases) {
        settings_.issueMask = c.issueMask;
        settings_.receiptMask = c.receiptMask;
        TReclassification reclass = Make();
        ASSERT_TRUE(reclass.Execute({{"A1", "B1", 1, 5}})) << reclass.Error.toStdString();
        EXPECT_EQ(Number(reclass.Issue()), QByteArray(c.issueNumber));
        EXPECT_EQ(Number(reclass.Receipt()), QByteArray(c.receiptNumber));
        // This header only gets a number and is not saved, so it uses none up: after the first
        // case it is offered SZ000002, which the third case still receives. It is numbered from
        // voucher_, which must not have taken over the prefix.
        vouchers::THeader other = vouchers::ZeroHeader();
        other.btip = 12;
        vouchers::AssignNextVoucherNumber(voucher_, man_.Bizfej(), other);
        EXPECT_TRUE(Number(other).startsWith("SZ")) << Number(other).toStdString();
    }
    // A firm numbering by series: the prefix still numbers its voucher.
    voucher_.bizazonmod = false;
    settings_.issueMask = "AT";
    settings_.receiptMask.clear();
    TReclassification reclass = Make();
    ASSERT_TRUE(reclass.Execute({{"A1", "B1", 1, 5}})) << reclass.Error.toStdString();
    // The AT series goes on from the AT000001 of the second case above, although the firm's masks
    // are now switched off.
    EXPECT_EQ(Number(reclass.Issue()), QByteArray("AT000002"));
    // Without a prefix the receipt falls back to the firm's series. Its exact number is left open;
    // it must only carry neither SB nor BT and not be blank.
    EXPECT_FALSE(Number(reclass.Receipt()).startsWith("B")) << Number(reclass.Receipt()).toStdString();
    EXPECT_FALSE(Number(reclass.Receipt()).trimmed().isEmpty());
}

// 256 lines are refused before anything is written; a receipt that cannot
// be saved (its series is full) takes the issue voucher back with it.
TEST_F(ReclassificationTest, ARefusedReclassificationLeavesTheStoreAsItWas)
{
    // The highest number six digits allow is already taken, so the BT series has none left for a
    // further receipt.
    AddHeader(13, "BT999999", {1, 2}, "UZEM01");
    // 300 pieces of each article are more than the 255 that the largest reclassification below
    // moves.
    for (const char* article : {"A1", "B1", "A2", "B2"}) {
        auto stock = Zero<schema::AKESZL_Record>();
        Put(stock.raktar, 6, "RAKT1");
        Put(stock.cikk, 8, article);
        stock.menny = 300;
        InsertRecord(man_.Akeszl(), stock);
    }
    // Taken after the header and the stock are in place, so that they do not count as changes.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kStore);
    {
        TReclassification reclass = Make();
        // Line numbers start at 1 and fill one byte of the key, so 255 is the last one possible
        // and 256 lines cannot fit.
        EXPECT_FALSE(reclass.Execute(std::vector<TReclassLine>(256, TReclassLine{"A1", "B1", 1, 1})));
        EXPECT_FALSE(reclass.Error.isEmpty());
    }
    EXPECT_EQ(ChangedFiles(before, CopyOfCompanyTables(installation_, QStringLiteral("07"), kStore)), QString());
    // Only the receipt is steered into the full series; the issue voucher still has a free number
    // under SZ.
    settings_.receiptMask = "BT";
    TReclassification reclass = Make();
    EXPECT_FALSE(reclass.Execute({{"A1", "B1", 1, 5}, {"A2", "B2", 1, 5}}));
    EXPECT_FALSE(reclass.Error.isEmpty());
    EXPECT_EQ(ChangedFiles(before, CopyOfCompanyTables(installation_, QStringLiteral("07"), kStore)), QString());
    // 255 lines fit one voucher.
    settings_.receiptMask.clear();
    // The copy from the start still serves for comparison, since neither refusal changed anything.
    TReclassification fits = Make();
    EXPECT_TRUE(fits.Execute(std::vector<TReclassLine>(255, TReclassLine{"A1", "B1", 1, 1}))) << fits.Error.toStdString();
    EXPECT_EQ(fits.Receipt().tetdb, 255);
    const QString changed = ChangedFiles(before, CopyOfCompanyTables(installation_, QStringLiteral("07"), kStore));
    // This also proves that the comparison notices a write to each of the tables, which gives the
    // empty results above their meaning.
    for (const QString& table : kStore)
        EXPECT_TRUE(changed.contains(table)) << changed.toStdString();
}

// Each required setting missing gives its own message.
TEST_F(ReclassificationTest, EachMissingSettingHasItsMessage)
{
    // Each case clears one setting on a fresh copy of the complete ones, so exactly one is missing
    // when the check runs. A site of six blanks counts as missing too.
    const struct {
        void (*clear)(TReclassSettings&);
        const char* message;
    } cases[] = {
        {[](TReclassSettings& s) { s.site = "      "; },
         "Nincs megadva a átminősítés üzem (Lásd: keszlet.ini: atminuzem)!"},
        {[](TReclassSettings& s) { s.issueCode = 0; },
         "Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini: atmin12)!"},
        {[](TReclassSettings& s) { s.receiptCode = 0; },
         "Nincs megadva a betárolás mozgáskódja (Lásd: keszlet.ini: atmin13)!"},
        {[](TReclassSettings& s) { s.valueIndex = 0; },
         "Nincs megadva a kitárolásnál használt érték index paramétere (Lásd: keszlet.ini: atminertek)!"},
    };
    // The complete settings pass although SetUp gives no prefixes: those are optional.
    EXPECT_NO_THROW(stockvaluation::CheckReclassSettings(settings_));
    for (const auto& c : cases) {
        TReclassSettings settings = settings_;
        c.clear(settings);
        try {
            stockvaluation::CheckReclassSettings(settings);
            // Reached only when the check did not throw.
            ADD_FAILURE() << c.message;
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
    }
    Kesz().atminuzem = "UZEM01";
    Kesz().atmin12 = 121;
    Kesz().atmin13 = 131;
    Kesz().atminertek = 5;
    Kesz().atminpre12 = "AT      ";
    const TReclassSettings read = TReclassSettings::From(Kesz());
    // The padding must be cut off, because the mask is the beginning of a number: AT is followed
    // by six digits. The prefix that was not set comes out empty, which leaves the receipt to the
    // firm's numbering.
    EXPECT_EQ(read.issueMask, QByteArray("AT"));
    EXPECT_TRUE(read.receiptMask.isEmpty());
    EXPECT_EQ(read.valueIndex, 5);
}

} // namespace
