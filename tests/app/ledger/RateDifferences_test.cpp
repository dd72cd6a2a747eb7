// The exchange-rate differences (ARFDIF) through their window over vouchers
// written by the voucher save: the listing's amounts, the posting from the
// sheet as the user left it, its refusals and numbering, a failed save.
#include "app/ledger/currency/RateDifferencePosting.h"
#include "app/ledger/currency/RateDifferences.h"
#include "app/ledger/currency/TArfDiff.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/ledger/SavedVoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"


#include <cstring>

namespace {

using namespace savedvouchers;
namespace op = engine::op;

// The posting's settings of the customer side, as the window makes them.
ledger::TRateDiffPostingSettings CustomerSide()
{
    // The leading 0 is the customer side, the same index List hands to vsz. The two accounts and
    // the code are read from Sysr() at the moment of the call, so they must be set before this is
    // called.
    return {0, Sysr().arfplus, Sysr().arfminus, Sysr().tckod, vouchers::TVoucherSettings::Current()};
}

// Another workstation posts V2's difference from a sheet of its own.
const bool kOtherWorkstationPosts = otherworkstation::Register("rate-difference-posted", [] {
    // None of the fixture's set-up is relied on here: the period, the ledger mode, the accounts
    // and the code are all assigned again, and this must happen before CustomerSide() reads them
    // below.
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
    PrgIni().StampSiteCode = true;
    Sysr().konyvelmod = true;
    Sysr().arfplus = "976     ";
    Sysr().arfminus = "876     ";
    Sysr().tckod = "SZOLG   ";
    TMessageBoxAnswerer boxes;
    TTopMan man;
    TF1Book6 sheet;
    // The row is typed in by hand rather than listed. It names V2 by type, number, date and
    // partner as the main test saved it; a mismatch would get the row refused.
    sheet.SetText(1, ledger::kColType, QStringLiteral("1"));
    sheet.SetText(1, ledger::kColNumber, QStringLiteral("V2"));
    sheet.SetText(1, ledger::kColDate, QStringLiteral("07.03.02"));
    sheet.SetText(1, ledger::kColPartner, QStringLiteral("VEVO01"));
    // V2 was booked at 300000 and settled with 152500 + 155000 = 307500, which leaves 7500.
    sheet.SetNumber(1, ledger::kColDifference, 7500);
    sheet.SetText(1, ledger::kColLastSettled, QStringLiteral("07.03.20"));
    sheet.SetText(1, ledger::kColFlag, QStringLiteral("x"));
    ledger::TRateDiffPosting posting(CustomerSide(), man);
    // The test expects 0 back, which stands for exactly one row posted.
    return posting.Post(sheet, 1).posted == 1 ? 0 : 1;
});

// Fixture for the tests below. SetUp supplies the files, accounts and settings the window and the
// posting need, the helpers write invoices and run the listing, and Header and FirstItem read
// posted vouchers back from the store instead of trusting the sheet.
class RateDifferencesTest : public SavedVoucherTest {
protected:
    void SetUp() override
    {
        // Must run first: the lines below already write through the inherited installation_ and
        // man_.
        SavedVoucherTest::SetUp();
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA "ArfDif.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        // The shipped Hungarian file is stored under the extension of the language in force, so
        // its name follows Sysr().nyelv and not a fixed "HUN".
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("ArfDif.") + Sysr().nyelv,
                                shipped.readAll());
        // The section names contain accented letters, hence the conversion to code page 1250. They
        // tie 311 to the customer side and 454 to the supplier side, the accounts the test
        // vouchers use.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n"
                                                        "[Szállító folyószámla]\r\n1=454\r\n")));
        // The posting saves with the running program's voucher settings, which read the sales
        // parameters and the currency list.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ERT.INI"), "");
        QFile currencies(QStringLiteral(UGYV_INSTALLATION_DATA "DEVIZA.DAT"));
        ASSERT_TRUE(currencies.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), currencies.readAll());
        // 311 and 454 are the partner accounts of the two sides, 976 takes a gain and 876 a loss.
        // A difference voucher pairs one of the first two with one of the last two.
        for (const char* code : {"311", "454", "976", "876"})
            AddAccount(code, 2);
        // The movement code the differences are posted with.
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = 999;
        InsertRecord(man_.Mozgas(), movement);
        // A second partner, so that a row or an invoice can carry an existing partner other than
        // the default VEVO01.
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, "VEVO02");
        InsertRecord(man_.Ugyfel(), partner);
        // Taken before the assignments below overwrite the settings. TearDown puts them back by
        // index, so the order here and there must stay the same.
        savedArf_ = {Sysr().arfplus, Sysr().arfminus, Sysr().tckod};
        // As the program starts: its saves report what they refuse.
        savedStamp_ = PrgIni().StampSiteCode;
        PrgIni().StampSiteCode = true;
        // Padded with blanks to eight characters, the width at which the tests compare the
        // accounts of a posted item.
        Sysr().arfplus = "976     ";
        Sysr().arfminus = "876     ";
        Sysr().tckod = "SZOLG   ";
    }
    // These settings are global and outlive the fixture, so without the restore a later test would
    // run with this one's accounts and code.
    void TearDown() override
    {
        Sysr().arfplus = savedArf_[0];
        Sysr().arfminus = savedArf_[1];
        Sysr().tckod = savedArf_[2];
        PrgIni().StampSiteCode = savedStamp_;
        SavedVoucherTest::TearDown();
    }

    // 1000 EUR booked at 300, settled by two cash vouchers of 500 EUR at 305 and 310.
    void CustomerInvoiceAtTwoRates(const char* number = "V1", int day = 1, const char* partner = "VEVO01")
    {
        // The amounts follow from the rates: 1000 x 300 = 300000 booked, then 500 x 305 = 152500
        // and 500 x 310 = 155000 settled. Together that is 307500, a gain of 7500.
        Save(1, number, 3, day, {{"311", "911", 300000, 1000.0}}, partner);
        const std::string first = std::string(number) + "a";
        const std::string second = std::string(number) + "b";
        // The last braces refer back to the invoice by type, number, month and day and must repeat
        // what it was saved with. The suffixes "a" and "b" keep the settlement numbers distinct
        // when several invoices are written in one test.
        Save(7, first.c_str(), 3, 10, {{"381", "311", 152500, 500.0}}, partner, {1, number, 3, day});
        Save(7, second.c_str(), 3, 20, {{"381", "311", 155000, 500.0}}, partner, {1, number, 3, day});
    }

    // Side 0 lists customer invoices and 1 supplier invoices; filter runs from 0 to 3. Both are
    // set before Run, so the listing sees them. Callers check the result for null before reading
    // it.
    TF1Book6* List(ledger::TArfDiff& window, int side = 0, int filter = 0)
    {
        window.vsz->SetItemIndex(side);
        window.Ltip->SetItemIndex(filter);
        return Run(window);
    }

    // The sheet rows below the two rows of column heads.
    static std::vector<int> Rows(const TF1Book6& book)
    {
        std::vector<int> rows;
        // The heading is searched for because its row is not fixed here. With the heading in row
        // 4, data would start in row 6. If it is not found, head > 0 fails and the result is
        // empty. Rows with a blank first cell are skipped.
        const int head = FindRow(book, 1, QStringLiteral("Típus"));
        for (int row = head + 2; head > 0 && row <= book.LastRow(); ++row)
            if (!book.Text(row, 1).trimmed().isEmpty())
                rows.push_back(row);
        return rows;
    }

    // Finds a voucher by number and type. Key 1 is searched by number, and since the same number
    // can occur under several types, the type is checked on each record met. The result is a copy,
    // or nullopt if nothing matches.
    std::optional<vouchers::THeader> Header(uint8_t type, const char* number)
    {
        vouchers::THeader header{};
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 8, number);
        TTopFile* file = man_.Bizfej();
        // The call takes the buffer's size from DataLen, so it has to be set before the first
        // read.
        file->DataLen = sizeof header;
        for (bool more = file->btrv(op::kGetEqual, &header, 1, key); more && std::memcmp(header.bszam, key, 8) == 0;
             more = file->btrv(op::kGetNext, &header, 1, key))
            if (header.btip == type)
                return header;
        return std::nullopt;
    }

    // Reads item 1 of a voucher. The key is the header's first 12 bytes followed by the item
    // number, so the header passed in should be one read from the store, as Header returns it.
    schema::BIZTET_Record FirstItem(const vouchers::THeader& header)
    {
        schema::BIZTET_Record item{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        key[12] = 1;
        TTopFile* file = man_.Biztet();
        file->DataLen = sizeof item;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a miss the caller goes on, and its own comparisons run on
        // whatever item holds.
        EXPECT_TRUE(file->btrv(op::kGetEqual, &item, 0, key));
        return item;
    }

    static double Amount(const TF1Book6& book, int row, int col) { return book.Number(row, col); }

    // In this order: arfplus, arfminus, tckod.
    std::array<QByteArray, 3> savedArf_;
    bool savedStamp_ = false;
};

TEST_F(RateDifferencesTest, ACustomerInvoiceSettledAtTwoRatesPostsItsGainOnce)
{
    CustomerInvoiceAtTwoRates();
    ledger::TArfDiff window(nullptr);
    TF1Book6* book = List(window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = Rows(*book);
    ASSERT_EQ(rows.size(), 1u);
    const int row = rows[0];
    EXPECT_EQ(book->Text(row, 2).trimmed(), QStringLiteral("V1"));
    EXPECT_EQ(book->Text(row, 5).trimmed(), QStringLiteral("EUR"));
    // Columns 6 and 7 hold the booked amounts in EUR and home currency, 8 and 9 the settled ones.
    // Column 10 is 307500 - 300000 = 7500, and column 13 is what remains to be posted, still the
    // full 7500 here.
    EXPECT_DOUBLE_EQ(Amount(*book, row, 6), 1000);
    EXPECT_DOUBLE_EQ(Amount(*book, row, 7), 300000);
    EXPECT_DOUBLE_EQ(Amount(*book, row, 8), 1000);
    EXPECT_DOUBLE_EQ(Amount(*book, row, 9), 307500);
    EXPECT_DOUBLE_EQ(Amount(*book, row, 10), 7500);
    EXPECT_DOUBLE_EQ(Amount(*book, row, 12), 307500);
    EXPECT_DOUBLE_EQ(Amount(*book, row, 13), 7500);
    // The later of the two settlements, 20 March, not the invoice's own date.
    EXPECT_EQ(book->Text(row, 14).trimmed(), QStringLiteral("07.03.20"));

    book->SetText(row, ledger::kColFlag, QStringLiteral("x"));
    ASSERT_NE(window.KonyvelButton(), nullptr);
    window.KonyvelButton()->click();
    EXPECT_EQ(book->Text(row, ledger::kColFlag), QStringLiteral("ARF00001"));
    // Any message box during this run counts as a failure, and its text is reported to show why.
    for (const auto& box : boxes_.Boxes())
        ADD_FAILURE() << box.Text.toStdString();
    // A customer difference is saved as voucher type 3. Its htip and hszam point back to the
    // invoice, here type 1, number V1.
    const auto posted = Header(3, "ARF00001");
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->htip, 1);
    EXPECT_EQ(std::string(posted->hszam, 8), "V1      ");
    EXPECT_EQ(std::string(posted->ugyf, 6), "VEVO01");
    const schema::BIZTET_Record item = FirstItem(*posted);
    // For a customer gain the receivable 311 is debited and 976 credited, with the positive amount
    // 7500.
    EXPECT_EQ(std::string(item.fk1, 8), "311     ");
    EXPECT_EQ(std::string(item.fk2, 8), "976     ");
    EXPECT_DOUBLE_EQ(item.ertek, 7500);

    // The same sheet again: the row carries its number and posts nothing.
    window.KonyvelButton()->click();
    EXPECT_FALSE(Header(3, "ARF00002").has_value());

    // A listing after the posting has nothing left to post.
    book = List(window);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(Rows(*book).size(), 1u);
    // The invoice is still listed, but the posted voucher now counts against it: 307500 - 300000 -
    // 7500 = 0.
    EXPECT_NEAR(Amount(*book, Rows(*book)[0], 13), 0, 1e-6);
}

TEST_F(RateDifferencesTest, ASupplierInvoiceDebitsTheLossAccount)
{
    // The mirror of the customer case: a debt of 300000 is paid with 152500 + 155000 = 307500. The
    // same positive 7500 is a loss on this side.
    Save(2, "S1", 3, 1, {{"911", "454", 300000, 1000.0}});
    Save(8, "K1", 3, 10, {{"454", "384", 152500, 500.0}}, "VEVO01", {2, "S1", 3, 1});
    Save(8, "K2", 3, 20, {{"454", "384", 155000, 500.0}}, "VEVO01", {2, "S1", 3, 1});
    ledger::TArfDiff window(nullptr);
    TF1Book6* book = List(window, 1);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(Rows(*book).size(), 1u);
    const int row = Rows(*book)[0];
    EXPECT_DOUBLE_EQ(Amount(*book, row, 13), 7500);
    book->SetText(row, ledger::kColFlag, QStringLiteral("x"));
    window.KonyvelButton()->click();
    // Supplier differences are saved as type 4. The sides swap as well: 876 is debited and 454
    // credited.
    const auto posted = Header(4, "ARF00001");
    ASSERT_TRUE(posted.has_value()) << LastText().toStdString();
    const schema::BIZTET_Record item = FirstItem(*posted);
    EXPECT_EQ(std::string(item.fk1, 8), "876     ");
    EXPECT_EQ(std::string(item.fk2, 8), "454     ");
    EXPECT_DOUBLE_EQ(item.ertek, 7500);
}

TEST_F(RateDifferencesTest, VoidAndUnsettledInvoicesAreNotListedAndTheFilterChoosesRows)
{
    CustomerInvoiceAtTwoRates("V1", 1);
    Save(1, "V2", 3, 2, {{"311", "911", 61000, 200.0}}); // never settled
    CustomerInvoiceAtTwoRates("V3", 3);
    Void(Save(1, "V4", 3, 4, {{"311", "911", 30000, 100.0}}));
    // V4 has a settlement of its own, so its absence from the lists comes from being void and not
    // from being unsettled like V2.
    Save(7, "V4a", 3, 10, {{"381", "311", 31000, 100.0}}, "VEVO01", {1, "V4", 3, 4});
    // V5: half settled in EUR at the booked rate.
    Save(1, "V5", 3, 5, {{"311", "911", 60000, 200.0}});
    // Both V5 vouchers are at 300 (60000 / 200 and 30000 / 100), so no rate difference arises, yet
    // 100 EUR stay open. That keeps it out of filter 1 and puts it into filter 2; filter 3 is
    // expected to show it too.
    Save(7, "V5a", 3, 10, {{"381", "311", 30000, 100.0}}, "VEVO01", {1, "V5", 3, 5});
    struct TCase {
        int filter;
        std::vector<QString> numbers;
    };
    const TCase cases[] = {
        {0, {"V1", "V3", "V5"}}, // every listed invoice
        {1, {"V1", "V3"}},       // settled in its currency, home amounts differ
        {2, {"V5"}},             // foreign amounts differ
        {3, {"V1", "V3", "V5"}}, // something to post
    };
    for (const TCase& c : cases) {
        ledger::TArfDiff window(nullptr);
        TF1Book6* book = List(window, 0, c.filter);
        ASSERT_NE(book, nullptr);
        std::vector<QString> listed;
        for (int row : Rows(*book))
            listed.push_back(book->Text(row, 2).trimmed());
        // The vectors are compared whole, so the order of the listed invoices is checked along
        // with the selection.
        EXPECT_EQ(listed, c.numbers) << "filter " << c.filter;
    }
}

TEST_F(RateDifferencesTest, TheStopEndsTheListing)
{
    // One invoice that would be listed, so that zero rows can be put down to the stop.
    CustomerInvoiceAtTwoRates();
    TTopFile& bizfej = *man_.Bizfej();
    // Set between the two Bizfej() calls so that the second gives a separate handle on the same
    // file, with a position of its own.
    man_.ForceNew = true;
    TTopFile& references = *man_.Bizfej();
    int rows = 0;
    // The stop callback answers true from the first time it is asked. The listing must then return
    // false and hand over no row.
    EXPECT_FALSE(ledger::CollectRateDifferences({}, {bizfej, references, *man_.Biztet(), *man_.Bizdev()},
                                                [] { return true; }, {},
                                                [&rows](const ledger::TRateDiffRow&) { ++rows; }));
    EXPECT_EQ(rows, 0);
}

TEST_F(RateDifferencesTest, FlaggedRowsAreCheckedAgainstTheirInvoiceBeforePosting)
{
    CustomerInvoiceAtTwoRates("V1", 1);
    CustomerInvoiceAtTwoRates("V2", 2);
    CustomerInvoiceAtTwoRates("V3", 3);
    CustomerInvoiceAtTwoRates("V4", 4, "VEVO02");
    // A real supplier invoice dated 5 March. The third case points its row at it, so the lookup
    // succeeds and the refusal is about the type.
    Save(2, "S1", 3, 5, {{"911", "454", 100, 1.0}});
    ledger::TArfDiff window(nullptr);
    TF1Book6* book = List(window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = Rows(*book);
    ASSERT_EQ(rows.size(), 4u);
    struct TCase {
        const char* what;
        int row;
        std::function<void(int)> edit;
        QString told; // empty: posted
    };
    // The cases stand in sheet order because the messages are matched to them by index. The zero
    // amount comes last: it produces no message, so the first three indexes still line up.
    const TCase cases[] = {
        {"missing invoice", rows[0], [&](int r) { book->SetText(r, 2, QStringLiteral("NINCS")); },
         QStringLiteral("A bizonylat nem található")},
        {"another partner's invoice", rows[1], [&](int r) { book->SetText(r, 4, QStringLiteral("VEVO02")); },
         QStringLiteral("A számla partnere nem a sor partnere")},
        {"a supplier invoice on the customer side", rows[2],
         [&](int r) {
             // Type, number and date are changed together, since all three are needed to find S1.
             book->SetText(r, 1, QStringLiteral("2"));
             book->SetText(r, 2, QStringLiteral("S1"));
             book->SetText(r, 3, QStringLiteral("07.03.05"));
         },
         QStringLiteral("A számla nem a választott számla típusú")},
        {"zero amount", rows[3], [&](int r) { book->SetNumber(r, 13, 0); }, QString()},
    };
    // All rows are edited and flagged before a single posting, which also shows that a refused row
    // does not stop the rows after it.
    for (const TCase& c : cases) {
        c.edit(c.row);
        book->SetText(c.row, ledger::kColFlag, QStringLiteral("x"));
    }
    const size_t boxesBefore = boxes_.Boxes().size();
    window.KonyvelButton()->click();
    std::vector<QString> told;
    for (size_t i = boxesBefore; i < boxes_.Boxes().size(); ++i)
        told.push_back(boxes_.Boxes()[i].Text);
    // Three messages for four flagged rows: the zero amount is passed over silently.
    ASSERT_EQ(told.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(told[i].contains(cases[i].told)) << cases[i].what << ": " << told[i].toStdString();
    EXPECT_FALSE(Header(3, "ARF00001").has_value()) << "nothing was posted";

    // A void invoice, and one a live difference voucher settles already.
    Void(*Header(1, "V2"));
    // Listing again also replaces the cells edited above, so again[0] is V1 with its true number
    // and partner.
    book = List(window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> again = Rows(*book);
    ASSERT_EQ(again.size(), 3u) << "the void invoice is no longer listed";
    ledger::TArfDiff other(nullptr);
    // Must be listed before the first window posts; otherwise this sheet would already show V1
    // with nothing left to post.
    TF1Book6* stale = List(other);
    ASSERT_NE(stale, nullptr);
    book->SetText(again[0], ledger::kColFlag, QStringLiteral("x"));
    window.KonyvelButton()->click();
    ASSERT_TRUE(Header(3, "ARF00001").has_value());
    // The second sheet still shows V1 with its difference.
    const std::vector<int> staleRows = Rows(*stale);
    stale->SetText(staleRows[0], ledger::kColFlag, QStringLiteral("x"));
    other.KonyvelButton()->click();
    EXPECT_TRUE(LastText().contains(QStringLiteral("már le van könyvelve"))) << LastText().toStdString();
    // The refused row used up no number and saved no voucher.
    EXPECT_FALSE(Header(3, "ARF00002").has_value());
}

TEST_F(RateDifferencesTest, ARowAnotherWorkstationPostedMeanwhileIsNamedAndTheNumbersRunOnFromItsVoucher)
{
    CustomerInvoiceAtTwoRates("V1", 1);
    CustomerInvoiceAtTwoRates("V2", 2);
    CustomerInvoiceAtTwoRates("V3", 3);
    ledger::TArfDiff window(nullptr);
    TF1Book6* book = List(window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = Rows(*book);
    ASSERT_EQ(rows.size(), 3u);
    // V1's row is refused: the other workstation posts while that is told.
    book->SetText(rows[0], 4, QStringLiteral("VEVO02"));
    for (int row : rows)
        book->SetText(row, ledger::kColFlag, QStringLiteral("x"));
    ledger::TRateDiffPosting posting(CustomerSide(), man_);
    QStringList told;
    int other = -1;
    posting.Tell = [&](const QString& text, const QString& detail) {
        // Text and detail are kept together, as the checks below look for both the reason and the
        // invoice number.
        told << text + u' ' + detail;
        // The starting value -1 limits this to the first message. V2's refusal calls Tell again
        // and must not start a second posting.
        if (other < 0)
            other = otherworkstation::Run("rate-difference-posted");
    };
    const ledger::TRateDiffPostingResult result = posting.Post(*book, rows[0]);
    // Checked first, because the results below mean something only if the other workstation did
    // post V2.
    ASSERT_EQ(other, 0);

    // Of three flagged rows V1 is refused for its partner and V2 because it is posted already, so
    // V3 alone is counted and two messages are told.
    EXPECT_EQ(result.posted, 1);
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[1].contains(QStringLiteral("már le van könyvelve")) && told[1].contains(QStringLiteral("V2")))
        << told[1].toStdString();
    // The other workstation took ARF00001 while this posting was under way. The number therefore
    // has to come from the store as it stands at V3's turn.
    EXPECT_EQ(book->Text(rows[2], ledger::kColFlag), QStringLiteral("ARF00002")) << "numbered after the other's";
    ASSERT_TRUE(Header(3, "ARF00001").has_value());
    EXPECT_EQ(std::string(Header(3, "ARF00001")->hszam, 8), "V2      ");
    EXPECT_TRUE(Header(3, "ARF00002").has_value());
}

TEST_F(RateDifferencesTest, NumbersFollowTheHighestAndStopBeforeSixDigits)
{
    CustomerInvoiceAtTwoRates("V1", 1);
    CustomerInvoiceAtTwoRates("V2", 2);
    CustomerInvoiceAtTwoRates("V3", 3);
    ledger::TArfDiff window(nullptr);
    TF1Book6* book = List(window);
    ASSERT_NE(book, nullptr);
    std::vector<int> rows = Rows(*book);
    ASSERT_EQ(rows.size(), 3u);
    book->SetText(rows[0], ledger::kColFlag, QStringLiteral("x"));
    book->SetText(rows[1], ledger::kColFlag, QStringLiteral("x"));
    window.KonyvelButton()->click();
    EXPECT_EQ(book->Text(rows[0], ledger::kColFlag), QStringLiteral("ARF00001"));
    EXPECT_EQ(book->Text(rows[1], ledger::kColFlag), QStringLiteral("ARF00002"));
    // The counter is the numeric part of the highest number in use, so ARF00002 gives 2.
    EXPECT_EQ(ledger::TRateDiffPosting::LastCounter(man_), 2);

    // An unrelated voucher numbered at the top of the range.
    Save(3, "ARF99999", 3, 25, {{"381", "911", 1}});
    book->SetText(rows[2], ledger::kColFlag, QStringLiteral("x"));
    window.KonyvelButton()->click();
    EXPECT_TRUE(LastText().contains(QStringLiteral("A bizonylatszám-sorozat betelt"))) << LastText().toStdString();
    // The flag is left as the user set it and not replaced by a number, so the row still reads as
    // unposted.
    EXPECT_EQ(book->Text(rows[2], ledger::kColFlag), QStringLiteral("x"));
}

TEST_F(RateDifferencesTest, AFailedSaveStopsThePostingAndLeavesTheStoreAsItWas)
{
    CustomerInvoiceAtTwoRates("V1", 1);
    CustomerInvoiceAtTwoRates("V2", 2);
    ledger::TArfDiff window(nullptr);
    TF1Book6* book = List(window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = Rows(*book);
    ASSERT_EQ(rows.size(), 2u);
    for (int row : rows)
        book->SetText(row, ledger::kColFlag, QStringLiteral("x"));
    // A voucher numbered by hand after one the counter would make: the
    // counter reads "ARF0000A" as none, and ARF00001 of that day exists.
    Save(3, "ARF00001", 3, 20, {{"381", "911", 1}});
    Save(3, "ARF0000A", 3, 25, {{"381", "911", 1}});
    const QStringList folders = {installation_.CompanyDir(), installation_.ProgramDir()};
    // Copied after the two vouchers above are saved, so a change found later can come only from
    // the posting.
    const TStoreCopy before = CopyOfEveryRecordFile(folders);
    const size_t boxesBefore = boxes_.Boxes().size();
    window.KonyvelButton()->click();
    const TStoreCopy after = CopyOfEveryRecordFile(folders);
    EXPECT_EQ(after, before) << ChangedFiles(before, after).toStdString();
    // The save's own message comes first and the count of posted rows last, which is why one is
    // read at boxesBefore and the other through LastText.
    ASSERT_GE(boxes_.Boxes().size(), boxesBefore + 2) << "the save's message and the count posted: " << LastText().toStdString();
    EXPECT_TRUE(boxes_.Boxes()[boxesBefore].Text.contains(QStringLiteral("ARF00001")))
        << boxes_.Boxes()[boxesBefore].Text.toStdString();
    EXPECT_TRUE(LastText().contains(QStringLiteral("Lekönyvelt sorok száma"))) << LastText().toStdString();
    // V1 failed and V2 was not tried; neither flag may have turned into a number.
    for (int row : rows)
        EXPECT_EQ(book->Text(row, ledger::kColFlag), QStringLiteral("x")) << "the posting stopped at the failure";
}

TEST_F(RateDifferencesTest, TheToleranceIsKeptForTheNextUseOfTheWindow)
{
    {
        // The inner block makes sure the first window is closed and destroyed before the second is
        // built, so the value must have been kept outside the window object.
        ledger::TArfDiff window(nullptr);
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.Diff->Text()), 0);
        window.Diff->SetText(QStringLiteral("12.5"));
        window.close();
    }
    ledger::TArfDiff again(nullptr);
    // Compared as a number, so the way the field formats 12.5 does not matter.
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(again.Diff->Text()), 12.5) << again.Diff->Text().toStdString();
}

} // namespace
