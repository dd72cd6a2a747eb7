// Posting a statement: the vouchers its rows make and their numbers, the
// currency-transfer and advance side effects, and the refusals that leave
// every table as it was.
#include "tests/app/banking/statements/rules/StatementFixture.h"

#include "app/banking/statements/rules/StatementPosting.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace bankingtest {
namespace {

using vouchers::SetText;

QByteArray Number(const THeader& header)
{
    // The full eight bytes are taken, padding included, since the field need not end in a zero.
    return QByteArray(header.bszam, 8);
}

class StatementPostingTest : public StatementTest {
protected:
    bool Post(const std::vector<TStatementRow>& rows, int number = 12)
    {
        // A new poster is made for every call, while the saver is shared, so changes a test makes
        // to saver_->Settings take effect here. The reason for a refusal stays in error_.
        banking::TStatementPoster poster(man_, *saver_);
        return poster.Post(Header(number), rows, error_);
    }
    // Moves the stored invoice's posting date to 07.<month>.10.
    void SetPostingMonth(const char* number, uint8_t month)
    {
        vouchers::TItems items;
        // Stored reads the record that matches the built header and so makes it the current one;
        // the update below rewrites the current record, so no other read of this table may come
        // between.
        THeader stored = Stored(Invoice(number, {}, items));
        // kdatum is a four-byte date of century, year, month and day, so index 2 is the month.
        stored.kdatum[2] = month;
        uint8_t key[255] = {};
        man_.Bizfej()->DataLen = sizeof stored;
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    }
    QString error_;
};

TEST_F(StatementPostingTest, RowsGroupIntoVouchersNumberedFromTheStatement)
{
    StoredInvoice("SZ1", 100000);
    StoredInvoice("SZ2", 50000);
    struct Case {
        const char* name;
        std::vector<TStatementRow> rows;
        std::vector<QByteArray> numbers;
        std::vector<int> items;
    };
    // This row has the same invoice reference as its partner in the case below and differs in
    // currency, which alone must split the voucher.
    TStatementRow euro = Row(3, "SZ1", 400);
    SetText(euro.deviza, "EUR");
    // A voucher holds at most 255 items, so 256 equal rows without a reference fill one and leave
    // a single item for a second.
    std::vector<TStatementRow> many(256, Row(5, "", 1));
    std::vector<Case> cases = {
        {"two invoices of one partner", {Row(3, "SZ1", 70000), Row(3, "SZ2", 50000)},
         {"!A012001", "!A012002"}, {1, 1}},
        {"one reference, two rows", {Row(3, "SZ1", 1000), Row(3, "SZ1", 2000)}, {"!A012001"}, {2}},
        {"one reference in two currencies", {Row(3, "SZ1", 1000), euro}, {"!A012001", "!A012002"}, {1, 1}},
        {"a 256th row starts a voucher", many, {"!A012001", "!A012002"}, {255, 1}},
    };
    // A statement number can be posted once, so the cases run as statements 13 to 16. The expected
    // numbers are written for 12, and just their last three digits are used: "!A012002" becomes
    // "!A014002" in the second case's numbering.
    int number = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++number;
        ASSERT_TRUE(Post(c.rows, number)) << error_.toStdString();
        const QByteArray prefix = banking::StatementPrefix('!', 'A', number, 3);
        const std::vector<THeader> stored = StoredWithPrefix(prefix);
        ASSERT_EQ(stored.size(), c.numbers.size());
        for (size_t v = 0; v < stored.size(); ++v) {
            EXPECT_EQ(Number(stored[v]), prefix + c.numbers[v].mid(5));
            EXPECT_EQ(stored[v].tetdb, c.items[v]);
            EXPECT_EQ(stored[v].stat, 1);
            EXPECT_EQ(stored[v].bdatum[2], 20) << "dated by the statement";
        }
    }
    // The first case was posted as statement 13; its two vouchers follow the order of the rows,
    // each referring to its own invoice.
    const std::vector<THeader> first = StoredWithPrefix("!A013");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(QByteArray(first[0].hszam, 8), QByteArray("SZ1     "));
    EXPECT_EQ(first[0].htip, 1);
    EXPECT_EQ(QByteArray(first[1].hszam, 8), QByteArray("SZ2     "));
}

TEST_F(StatementPostingTest, ATransferTextAddsATildeVoucherReferringToTheNamedVoucher)
{
    // The transfer depends on these settings: the switch, the movement code that the row also
    // carries, and the article for the added voucher. They are set before posting, and tear-down
    // resets Sysr().
    Sysr().devatvezet = true;
    Sysr().tfkv = kBankCode;
    saver_->Settings.tckod = QByteArray(kBankArticle).leftJustified(8, ' ');
    const THeader invoice = StoredInvoice("SZ1", 100000);
    TStatementRow row = Row(5, "", 4000);
    // The text begins with the invoice's own identifier, by which the transfer finds the voucher
    // to refer to. Record fields hold code page 1250 bytes, so the text is converted first.
    const QByteArray text = ToCp1250(BizIdText(&invoice, u'b') + QStringLiteral(" |10.5| EUR"));
    SetText(row.szoveg, text.constData());
    ASSERT_TRUE(Post({row})) << error_.toStdString() << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    const std::vector<THeader> transfers = StoredWithPrefix("~A012");
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(Number(transfers[0]), QByteArray("~A012001"));
    EXPECT_EQ(transfers[0].btip, 3);
    EXPECT_EQ(QByteArray(transfers[0].hszam, 8), QByteArray("SZ1     "));
    EXPECT_EQ(transfers[0].htip, 1);
    // The row's ordinary voucher is still made; the tilde voucher comes in addition to it.
    EXPECT_EQ(StoredWithPrefix("!A012").size(), 1u);
}

TEST_F(StatementPostingTest, AnAdvancePaymentReducesOrVoidsTheAdvanceInvoice)
{
    // Article codes arrive padded to eight characters, so the comparison needs the two blanks
    // after ELOLEG.
    saver_->Settings.isAdvanceItem = [](int, const QByteArray& article, int) { return article == "ELOLEG  "; };
    auto advance = Zero<schema::CTORZS_Record>();
    SetText(advance.ckod, "ELOLEG");
    SetText(advance.mee, "db");
    InsertRecord(man_.Ctorzs(), advance);
    struct Case {
        double paid;
        double item, vat, valueLower;
        int status;
    };
    // The advance row of 80 000 and its VAT row of 21 600: a part payment
    // lowers both and the value, a whole one voids the invoice.
    const Case cases[] = {{40000, 40000, 10800, 40000, 1}, {80000, 80000, 21600, 0, 0}};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        // The number gives each case its own invoice, EL1 or EL2, and its own statement, 21 or 22,
        // so the second does not meet what the first left.
        ++number;
        vouchers::TItems items;
        const QByteArray invoiceNumber = "EL" + QByteArray::number(number);
        THeader invoice = Invoice(invoiceNumber.constData(), {{80000, 0}, {21600, 0}}, items);
        SetText(items[0].ckod, "ELOLEG");
        // Row type 3 makes the second item the VAT row of the advance above it.
        items[1].tettip = 3;
        ASSERT_TRUE(SaveNew(*saver_, invoice, items, 2)) << boxes_.LastBox().Text.toStdString();
        invoice = Stored(invoice);
        TStatementRow row = Row(3, invoiceNumber.constData(), c.paid);
        SetText(row.ckod, "ELOLEG");
        const QByteArray text = ToCp1250(BizIdText(&invoice, u'b'));
        SetText(row.szoveg, text.constData());
        ASSERT_TRUE(Post({row}, 20 + number)) << error_.toStdString();
        const THeader after = Stored(invoice);
        EXPECT_EQ(after.stat, c.status);
        EXPECT_DOUBLE_EQ(after.ertek, invoice.ertek - c.valueLower);
        vouchers::TRow line{};
        uint8_t key[255] = {};
        // The key is built for row 1 at the start of a longer buffer, as the engine call expects;
        // the cast gives RowKeyOf the array size it requires. Byte 12 holds the row number, so
        // changing it to 2 below reaches the VAT row.
        vouchers::RowKeyOf(after, 1, reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &line, 0, key));
        EXPECT_DOUBLE_EQ(line.ertek, c.item);
        key[12] = 2;
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &line, 0, key));
        EXPECT_DOUBLE_EQ(line.ertek, c.vat);
    }
}

TEST_F(StatementPostingTest, RefusalsLeaveEveryTableAsItWas)
{
    StoredInvoice("SZ1", 100000);
    StoredInvoice("SZ2", 50000);
    StoredInvoice("SZ3", 50000);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<TStatementRow> rows;
        QString message;
    };
    // Two vouchers come before this one in its case, so the refusal arrives when they have already
    // been through the saver and must be undone.
    TStatementRow refused = Row(3, "SZ3", 1000);
    refused.kod = 999;  // no such movement code: the saver refuses the voucher
    // The order matters: the first two cases store nothing and leave statement 12 free, while the
    // last one posts it through another poster and so uses the number up.
    const std::vector<Case> cases = {
        {"the saver refuses the third voucher", [] {},
         {Row(3, "SZ1", 1000), Row(3, "SZ2", 1000), refused}, QString()},
        {"a no to the fulfilment-date question",
         [this] {
             Sysr().vevszlabnk = true;
             // April 10 is later than the statement's March 20, which is what raises the question;
             // the answer is queued before posting.
             SetPostingMonth("SZ1", 4);
             boxes_.Answer(mrNo);
         },
         {Row(3, "SZ1", 1000)}, QStringLiteral("A megadott dátummal a bankkivonat nem rögzíthető")},
        {"the statement posted meanwhile elsewhere",
         [this] {
             banking::TStatementPoster other(man_, *saver_);
             QString error;
             ASSERT_TRUE(other.Post(Header(), {Row(5, "", 10)}, error));
         },
         {Row(3, "SZ1", 1000)},
         QStringLiteral("Ez a bankkivonat rögzítve lett vagy nincs kitöltve a kivonatszám")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The copy is taken after arrange, so what the preparation itself writes does not count as
        // a change.
        const TStoreCopy before = CopyOfStore();
        EXPECT_FALSE(Post(c.rows));
        // The saver's refusal is reported in a message box instead of a fixed text in error_, so
        // an empty expected message means that the box is checked.
        if (!c.message.isEmpty())
            EXPECT_EQ(error_, c.message);
        else
            EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("!A012003"))) << "the saver names the voucher";
        EXPECT_EQ(ChangedFiles(before, CopyOfStore()), QString());
        // SZ1 keeps its April date after the second case; with the switch off again, the last case
        // is not asked about it.
        Sysr().vevszlabnk = false;
    }
}

TEST_F(StatementPostingTest, AYesToTheFulfilmentDateQuestionMovesTheInvoiceDate)
{
    Sysr().vevszlabnk = true;
    const THeader invoice = StoredInvoice("SZ1", 100000);
    // Posted after the statement date.
    SetPostingMonth("SZ1", 4);
    boxes_.Answer(mrYes);
    ASSERT_TRUE(Post({Row(3, "SZ1", 1000)})) << error_.toStdString();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.Boxes()[0].Text.contains(QStringLiteral("A pénzügyi teljesítés a számla teljesítésénél korábbi")));
    const THeader moved = Stored(invoice);
    // The posting date moves back from April 10 to the statement's March 20.
    EXPECT_EQ(moved.kdatum[2], 3);
    EXPECT_EQ(moved.kdatum[3], 20);
}

} // namespace
} // namespace bankingtest
