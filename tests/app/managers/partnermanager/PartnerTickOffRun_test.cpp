// The partner manager's ticking-off run over a company of several years:
// which sheets come out and what each lists, opening invoices of 1 January
// followed back year by year down to the earliest year, the walk ended by a
// line where the referred invoice or the year is missing, a stop during the
// first year, and a header gone while its row is written.
#include "app/managers/partnermanager/PartnerTickOffRun.h"

#include "app/vouchers/VoucherImage.h"
#include "base/containers/TfrmMsg.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QTimer>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Named: the test sources build as one unit.
namespace partnertickofftest {

using vouchers::SetText;
using namespace vouchers::tickoff;

// Runs the ticking-off thread over voucher files built for each case and compares the resulting
// sheets as short strings. MakeYear creates the files of an earlier year, Insert puts vouchers
// into the year they name, Run carries out the run for one customer over the first half of 2007,
// and Describe boils the book down to one line per sheet. Years have to exist before vouchers go
// into them. The last two tests step in while the run is writing, through the change listener of
// the book.
constexpr const char* kTotalLabel = "Végösszeg";

// A voucher of one item on account 311: an invoice debits it, a payment
// (type 7) credits it. The reference (type 0: none) carries a four-digit year.
struct TDoc {
    int year; // two digits
    uint8_t type;
    const char* number;
    int month;
    int day;
    const char* partner;
    double amount;
    uint8_t refType = 0;
    const char* refNumber = "";
    int refYear = 0;
    int refMonth = 0;
    int refDay = 0;
};

// One run from files to sheets. A line such as "2007: SZ07 PT07 = total 60.00" reads: two voucher
// rows, their balance row, then the year's total.
struct TRunCase {
    const char* name;
    // The two-digit years whose files the company has besides 07.
    std::vector<int> earlierYears;
    std::vector<TDoc> docs;
    // Per sheet: its name, the numbers of its voucher rows, "=" for a
    // balance row, "total" with the difference of the year's total, "note"
    // for a line that ends the walk.
    std::vector<std::string> sheets;
    // What the note names, when there is one.
    const char* noted = "";
};

// googletest finds this function by its name and argument type and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const TRunCase& c, std::ostream* out) { *out << c.name; }

// Fills up with a zero to two digits: 6 becomes "06".
QString YearDigits(int year) { return QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0')); }

class PartnerTickOffRunTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        // A calendar business year.
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
    }
    void TearDown() override
    {
        // Put back before the base class takes down its part, in the reverse order of SetUp.
        OwnCompanyRecord() = ownCompany_;
        VoucherTest::TearDown();
    }

    // Adds an empty year to the company. How far back a run can go depends on which years were
    // made here: with only 6, a reference to 2005 cannot be followed.
    void MakeYear(int year)
    {
        CreateCompanyTables(installation_, YearDigits(year),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("UGYFEL.BDT")});
    }

    // Writes the header and its single item into the files of the voucher's own year. Callers wrap
    // it in ASSERT_NO_FATAL_FAILURE, since a fatal failure inside a helper ends just that helper
    // and not the test.
    void Insert(const TDoc& doc)
    {
        // Selects the year whose files Bizfej() and Biztet() give below, so it has to come first.
        man_.Year = doc.year;
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = doc.type;
        SetText(header.bszam, doc.number);
        const uint8_t date[3] = {uint8_t(doc.year), uint8_t(doc.month), uint8_t(doc.day)};
        std::memcpy(header.bdatum, date, 3);
        header.htip = doc.refType;
        SetText(header.hszam, doc.refNumber);
        if (doc.refYear != 0) {
            // The reference date has four bytes with the century in front, unlike the three of the
            // voucher date: 1 February 2006 is stored as 20, 6, 2, 1.
            const uint8_t referenced[4] = {uint8_t(doc.refYear / 100), uint8_t(doc.refYear % 100), uint8_t(doc.refMonth),
                                           uint8_t(doc.refDay)};
            std::memcpy(header.hdatum, referenced, 4);
        }
        header.stat = 1;
        header.tetdb = 1;
        SetText(header.ugyf, doc.partner);
        header.kdatum[0] = 20;
        std::memcpy(header.kdatum + 1, date, 3);
        InsertRecord(man_.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // The item starts with the same key bytes as its header, which ties the two together. The
        // copy must therefore follow the filling of type, number and date.
        std::memcpy(&item, &header, vouchers::kVoucherKeyLength);
        item.sor = 1;
        SetText(item.ugyf, doc.partner);
        const bool invoice = doc.type == kCustomerInvoice;
        // The amount is positive for both types; the side on which 311 stands gives the direction.
        // An invoice of 100 and a payment of 40 thus leave 60.
        SetText(item.fk1, invoice ? "311" : "381");
        SetText(item.fk2, invoice ? "911" : "311");
        SetText(item.ckod, "");
        item.ertek = doc.amount;
        InsertRecord(man_.Biztet(), item);
        // Back to the fixture's own year, so that the run does not start in the year of the last
        // voucher inserted.
        man_.ResetYear();
    }

    // The run for the customer over 2007.01.01-2007.06.30 into book;
    // during runs on the window thread at each change of the book.
    bool Run(TF1Book6& book, const std::function<void(TfrmThread&)>& during = {})
    {
        QStringList texts(KipontozTextLines);
        // Of the text lines just the total's label is filled in, because Describe recognises the
        // total row by it.
        texts[9] = QString::fromUtf8(kTotalLabel);
        TKipontozStd engine(texts);
        engine.Account = QByteArray("311").leftJustified(8, ' ');
        TF1Pri pri(book, {}, QStringLiteral("5,12,7,14,14,14,14,10,26"), false);
        pri.SheetName = QStringLiteral("NOT");
        pri.NewPage(false);
        // The test names the first sheet itself; the names of the earlier years' sheets come from
        // the run.
        book.SetSheetName(1, QStringLiteral("2007"));
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, vouchertest::kCustomer);
        TfrmThread form;
        // A failed run shows its lines: they become the test's message.
        QTimer messages;
        // A modal message would hold up the run for good. The timer keeps firing in the message's
        // own event loop, collects its text and closes it.
        messages.setInterval(5);
        QObject::connect(&messages, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<TfrmMsg*>(QApplication::activeModalWidget())) {
                failure_ += box->Text().toStdString();
                box->reject();
            }
        });
        messages.start();
        if (during)
            book.SetChangeListener([&form, during](int) { during(form); });
        const bool completed = form.ExecuteToEnd(new TKipontozThread(engine, pri, partner, man_.DefaultFolder,
                                                                     PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 6, 30}));
        // The listener refers to the local form, while the book belongs to the caller and lives
        // on, so it must be removed before returning.
        book.SetChangeListener({});
        return completed;
    }

    // Joins what the timer collected with the boxes the fixture recorded, as the message of a
    // failed run.
    std::string BoxTexts() const
    {
        std::string texts = failure_;
        for (const auto& box : boxes_.Boxes())
            texts += box.Text.toStdString() + " | ";
        return texts;
    }

    static std::vector<std::string> Describe(TF1Book6& book, QString& note)
    {
        std::vector<std::string> sheets;
        for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
            // Selects the sheet that the row and cell calls below read from.
            book.SetSheet(sheet);
            std::string text = book.SheetName(sheet).toStdString() + ':';
            for (int row = 1; row <= book.LastRow(); ++row) {
                const QString first = book.Text(row, 1).trimmed();
                if (first.isEmpty())
                    continue;
                // The fixed labels are tested first and the number afterwards: a labelled row has
                // no positive number in column 1 and would otherwise end up as a note.
                if (first == QStringLiteral("Bizonylat egyenleg"))
                    text += " =";
                else if (first == QString::fromUtf8(kTotalLabel))
                    text += " total " + QString::number(book.Number(row, 7), 'f', 2).toStdString();
                else if (book.Number(row, 1) > 0)
                    text += ' ' + book.Text(row, 2).trimmed().toStdString();
                else {
                    text += " note";
                    // Keeps the text of the latest note, so the test can check which invoice it
                    // names.
                    note = first;
                }
            }
            sheets.push_back(text);
        }
        return sheets;
    }

    std::string failure_;
    // Filled when the fixture object is constructed, thus before SetUp changes the company record.
    const TOwnCompanyRecord ownCompany_ = OwnCompanyRecord();
};

// A class of its own for the parameterised cases, so that the plain tests below can use the base
// fixture without a parameter.
class PartnerTickOffRunCasesTest : public PartnerTickOffRunTest, public ::testing::WithParamInterface<TRunCase> {};

TEST_P(PartnerTickOffRunCasesTest, ASheetPerYearTheOpeningInvoicesAreFollowedBackTo)
{
    const TRunCase& c = GetParam();
    for (int year : c.earlierYears)
        MakeYear(year);
    for (const TDoc& doc : c.docs)
        ASSERT_NO_FATAL_FAILURE(Insert(doc));
    TF1Book6 book;
    ASSERT_TRUE(Run(book)) << BoxTexts();
    QString note;
    EXPECT_EQ(Describe(book, note), c.sheets);
    EXPECT_TRUE(note.contains(QString::fromLatin1(c.noted))) << note.toStdString();
}

// The customer's own invoices of 2007: one part-paid, one past the period.
const TDoc kPartPaid{7, 1, "SZ07", 3, 10, "VEVO01", 100};
// Refers to SZ07, so both stand under one balance: 100 - 40 = 60.
const TDoc kPayment{7, 7, "PT07", 3, 20, "VEVO01", 40, 1, "SZ07", 2007, 3, 10};
// Dated 1 August, after the end of the run's period on 30 June, so the 2007 sheet must not list
// it.
const TDoc kLate{7, 1, "SZ07K", 8, 1, "VEVO01", 30};
// The opening invoice of 2007 refers to the 2006 invoice of another partner.
const TDoc kOpening07{7, 1, "NY07", 1, 1, "VEVO01", 80, 1, "SZ06", 2006, 2, 1};
// Belongs to VEVO02, so following NY07 back also changes the partner whose vouchers the 2006 sheet
// lists.
const TDoc kReferred06{6, 1, "SZ06", 2, 1, "VEVO02", 80};
// Dated 30 November and still expected on the 2006 sheet: the end in June limits 2007 alone, and
// the total there is 80 + 20 = 100.
const TDoc kLate06{6, 1, "SZ06K", 11, 30, "VEVO02", 20};
// A 2006 invoice of the customer the run was started for. It must stay off the 2006 sheet, which
// lists VEVO02. In the case without SZ06 it is the year's one voucher and does not stand in for
// the missing invoice.
const TDoc kOther06{6, 1, "SZ06M", 5, 5, "VEVO01", 70};
// The second link of the chain: it leads from VEVO02 in 2006 to VEVO03 in 2005. When 2005 has no
// files, the note on the 2006 sheet names this invoice, not the SZ05 it refers to.
const TDoc kOpening06{6, 1, "NY06", 1, 1, "VEVO02", 15, 1, "SZ05", 2005, 5, 5};
const TDoc kReferred05{5, 1, "SZ05", 5, 5, "VEVO03", 15};

INSTANTIATE_TEST_SUITE_P(
    Years, PartnerTickOffRunCasesTest,
    ::testing::Values(
        TRunCase{"no opening invoice: one sheet ending in the total",
                 {6},
                 {kPartPaid, kPayment, kLate, kReferred06},
                 {"2007: SZ07 PT07 = total 60.00"}},
        TRunCase{"an opening invoice: the referred partner over the whole year before",
                 {6},
                 {kPartPaid, kPayment, kOpening07, kReferred06, kLate06, kOther06},
                 {"2007: NY07 = SZ07 PT07 = total 140.00", "2006: SZ06 = SZ06K = total 100.00"}},
        TRunCase{"an opening invoice in that year too: one more year back",
                 {6, 5},
                 {kOpening07, kReferred06, kOpening06, kReferred05},
                 {"2007: NY07 = total 80.00", "2006: NY06 = SZ06 = total 95.00", "2005: SZ05 = total 15.00"}},
        TRunCase{"the year referred to is older than the company: a line ends the walk",
                 {6},
                 {kOpening07, kReferred06, kOpening06},
                 {"2007: NY07 = total 80.00", "2006: NY06 = SZ06 = total 95.00 note"},
                 "NY06"},
        TRunCase{"the referred invoice is missing: a line naming it ends the walk",
                 {6},
                 {kOpening07, kOther06},
                 {"2007: NY07 = total 80.00 note"},
                 "SZ06"},
        TRunCase{"a 1 January invoice referring to its own year is no opening invoice",
                 {6},
                 {TDoc{7, 1, "NY07", 1, 1, "VEVO01", 80, 1, "SZ07", 2007, 3, 10}, kReferred06},
                 {"2007: NY07 = total 80.00"}}));

// NY07 would lead on to 2006, whose files and invoice exist, so the single sheet is due to the
// stop alone.
TEST_F(PartnerTickOffRunTest, AStopDuringTheFirstYearStartsNoEarlierOne)
{
    MakeYear(6);
    for (const TDoc& doc : {kOpening07, kPartPaid, kReferred06})
        ASSERT_NO_FATAL_FAILURE(Insert(doc));
    TF1Book6 book;
    bool pressed = false;
    EXPECT_FALSE(Run(book, [&pressed](TfrmThread& form) {
        // The listener is called at each change of the book; exchange() lets the first call press
        // the button and the later ones pass.
        if (!std::exchange(pressed, true))
            form.btnCancel->click();
    }));
    EXPECT_EQ(book.NumSheets(), 1);
}

// The row is already being written when the header disappears, so NY07 stays on the sheet with its
// 80. Unlike a missing referred invoice, this ends the walk without a note.
TEST_F(PartnerTickOffRunTest, AnOpeningInvoiceWhoseHeaderWentWhileItsRowWasWrittenIsNotFollowed)
{
    MakeYear(6);
    for (const TDoc& doc : {kOpening07, kReferred06})
        ASSERT_NO_FATAL_FAILURE(Insert(doc));
    TF1Book6 book;
    bool deleted = false;
    ASSERT_TRUE(Run(book, [this, &deleted](TfrmThread&) {
        if (deleted)
            return;
        // Set before the lookups, so a failed one is not tried again at the next change; an ASSERT
        // in here leaves the lambda only.
        deleted = true;
        schema::BIZFEJ_Record header{};
        // The header's key: type, number filled up with blanks to 8 bytes, then year, month and
        // day, which makes 12 bytes in use.
        uint8_t key[255] = {kCustomerInvoice, 'N', 'Y', '0', '7', ' ', ' ', ' ', ' ', 7, 1, 1};
        TTopFile& file = *man_.Bizfej();
        // Delete works on the current record of the file, so the header has to be found first.
        ASSERT_TRUE(file.btrv(engine::op::kGetEqual, &header, 0, key));
        ASSERT_TRUE(file.btrv(engine::op::kDelete, &header, 0, key));
    })) << BoxTexts();
    QString note;
    EXPECT_EQ(Describe(book, note), std::vector<std::string>{"2007: NY07 = total 80.00"});
}

} // namespace partnertickofftest
