// MOBIL over the test company: the invoice and its cost vouchers, the SIM
// card lookup, the marks of the sheet and where it is written, the runs that
// do not start or stop after the invoice, and the cost accounts offered.
#include "app/invoicing/mobile/TMobilSzlaForm.h"

#include "app/invoicing/mobile/rules/MobileInvoiceRun.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/LaterKeys.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/AKESZL.h"
#include "tests/app/invoicing/mobile/MobileFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <array>
#include <vector>

namespace mobiletest {
namespace {

// A file that can't be opened gives an empty array, which never equals a real 32-byte hash, so a
// source that vanished during a run also shows as changed.
QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Column 1 of the written sheet, row by row from the first data row.
QStringList Marks(const QString& path, int rows)
{
    // Read back from disk, so the marks compared are the ones written. Three rows mean sheet rows
    // 6, 7 and 8; an empty string stands for a row that was booked.
    TF1Book6 book;
    book.Read(path);
    QStringList marks;
    for (int row = 6; row < 6 + rows; ++row)
        marks << book.Text(row, 1);
    return marks;
}

// Compares with the values MobileTest::SetUp puts in, padding blanks included, so the two places
// have to change together.
void ExpectNumberingUntouched()
{
    EXPECT_FALSE(Sysr().bizazonmod);
    EXPECT_EQ(Sysr().bizazon[6], QByteArray("K6      "));
    EXPECT_EQ(Sysr().bizazon[2], QByteArray("BE      "));
}

// A record file made from a definition, as an earlier program made it.
void CreateWithSpec(const QString& path, const engine::FileSpec& spec)
{
    std::vector<uint8_t> definition = engine::EncodeFileSpec(spec);
    QByteArray name = QFile::encodeName(path);
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0);
}

class MobilSzlaFormTest : public MobileTest {};

// The rounds meet the limit from both sides: 251 rows fill one cost voucher, 252 give one of 251
// items and one of a single item. The invoice's net, 25100 or 25200, must come back as the sum of
// the cost rows.
TEST_F(MobilSzlaFormTest, CostVouchersHoldAtMost251ItemsAndReferToTheInvoice)
{
    struct Case {
        int rows;
        std::vector<int> items;  // of each cost voucher
    } cases[] = {{251, {251}}, {252, {251, 1}}};
    // Added once, before the loop, because the articles stay in the file for both rounds.
    AddSims(252);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // A tax of 20 on a net of 100 differs from the article's 27 %: for 251 rows the sheet
        // gives 5020, a computed VAT would be 6777, so the check below can tell them apart.
        const QString source = WriteSheet(QStringLiteral("november%1.xlsx").arg(c.rows), Rows(c.rows, 100, 20));
        const QByteArray before = Digest(source);
        // Each round needs its own number, since the first invoice is still stored in the second
        // and a number already taken stops the save.
        const QByteArray number = "MOB" + QByteArray::number(c.rows);
        TMobilSzlaForm* form = OpenWithSheet(source, number.constData());
        ASSERT_NE(form, nullptr);
        // Index 1 relies on the accounts SetUp stores under "52": 521 comes first, 522 second.
        form->MobilKltg->setCurrentIndex(1);  // "522 - Mobil telefon"
        form->BtnFeldolg->click();

        std::vector<vouchers::THeader> invoices = Vouchers(mobile::kInvoiceType);
        ASSERT_FALSE(invoices.empty()) << Boxes();
        // In the second round the list also holds the first round's invoice; the number check
        // below shows whether the right one was taken.
        const vouchers::THeader invoice = invoices.back();
        // The typed number stands: the company numbers its invoices by prefix
        // only when it says so.
        EXPECT_EQ(Text(invoice.bszam, 8), QString::fromLatin1(number));
        EXPECT_EQ(Text(invoice.LBszam, 25), QStringLiteral("MT-2007/11"));
        const std::vector<vouchers::TRow> invoiceRows = RowsOf(invoice);
        ASSERT_EQ(invoiceRows.size(), 2u);
        EXPECT_EQ(Unpacked(invoiceRows[0].kod), kInvoiceMovement);
        EXPECT_EQ(Text(invoiceRows[0].ckod, 8), QStringLiteral("MOBIL"));
        EXPECT_DOUBLE_EQ(invoiceRows[0].ertek, 100.0 * c.rows);
        EXPECT_EQ(Unpacked(invoiceRows[1].kod), kVatMovement);
        EXPECT_DOUBLE_EQ(invoiceRows[1].ertek, 20.0 * c.rows) << "the operator's tax, not 27 %";

        // A cost voucher names its invoice in hszam, compared over all eight bytes, padding
        // included. The filter is needed because the second round sees three cost vouchers, one of
        // them left from the first.
        std::vector<vouchers::THeader> costs;
        for (const vouchers::THeader& cost : Vouchers(mobile::kCostVoucherType))
            if (std::memcmp(cost.hszam, invoice.bszam, 8) == 0)
                costs.push_back(cost);
        ASSERT_EQ(costs.size(), c.items.size());
        double spread = 0;
        for (size_t n = 0; n < costs.size(); ++n) {
            const std::vector<vouchers::TRow> rows = RowsOf(costs[n]);
            EXPECT_EQ(int(rows.size()), c.items[n]);
            EXPECT_TRUE(Text(costs[n].bszam, 8).startsWith(QStringLiteral("@MO"))) << Text(costs[n].bszam, 8).toStdString();
            EXPECT_EQ(Unpacked(costs[n].htip), mobile::kInvoiceType);
            // hdatum has one byte ahead of the year, month and day that bdatum holds, so the
            // comparison starts at its second byte.
            EXPECT_EQ(std::memcmp(costs[n].hdatum + 1, invoice.bdatum, 3), 0);
            EXPECT_EQ(Text(costs[n].ugyf, 6), QString::fromLatin1(kOperator));
            for (const vouchers::TRow& row : rows) {
                EXPECT_EQ(Unpacked(row.kod), kCostMovement);
                // The fixture stores movement 30 without accounts, so both must come from the run:
                // fk1 from the account picked in the list, fk2 from the invoice's side.
                EXPECT_EQ(Text(row.fk1, 8), QStringLiteral("522"));
                EXPECT_EQ(Text(row.fk2, 8), QString::fromLatin1(kClearingAccount));
                spread += row.ertek;
            }
        }
        EXPECT_DOUBLE_EQ(spread, 100.0 * c.rows);
        EXPECT_EQ(Text(RowsOf(costs[0])[0].ckod, 8), QStringLiteral("SIM00001"));

        ExpectNumberingUntouched();
        EXPECT_EQ(Digest(source), before) << "the source stays as it was";
        EXPECT_EQ(form->MarkedFile(), QDir(installation_.CompanyDir()).filePath(QStringLiteral("november%1-result.xlsx").arg(c.rows)));
        EXPECT_EQ(Marks(form->MarkedFile(), c.rows), QStringList(c.rows, QString()));
        EXPECT_TRUE(form->BtnFeldolg->isEnabled());
        // The fixture's form_ is a QPointer and turns null here, so TearDown doesn't delete the
        // window a second time.
        delete form;
    }
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
}

// Rows 1 and 3 are one phone written in two ways, and both lead to the foreign code 36301234567.
// They stay two cost rows, 1500 + 300 = 1800, while the invoice carries all three, 1500 + 700 +
// 300 = 2500.
TEST_F(MobilSzlaFormTest, APhoneWrittenWithBracketsAndBlanksFindsItsSimCard)
{
    AddSim("SIMA", "36301234567");
    const QString source = WriteSheet(QStringLiteral("brackets.xlsx"),
                                      {{QStringLiteral("(30) 123 4567"), 1500, 0},
                                       {QStringLiteral("(70) 999 0000"), 700, 0},
                                       {QStringLiteral(" (30)1234567 "), 300, 0}});
    TMobilSzlaForm* form = OpenWithSheet(source);
    ASSERT_NE(form, nullptr);
    form->BtnFeldolg->click();

    const std::vector<vouchers::THeader> costs = Vouchers(mobile::kCostVoucherType);
    ASSERT_EQ(costs.size(), 1u) << Boxes();
    const std::vector<vouchers::TRow> rows = RowsOf(costs[0]);
    ASSERT_EQ(rows.size(), 2u);
    for (const vouchers::TRow& row : rows)
        EXPECT_EQ(Text(row.ckod, 8), QStringLiteral("SIMA"));
    EXPECT_DOUBLE_EQ(rows[0].ertek + rows[1].ertek, 1800);
    // The phone without a SIM card stays on the invoice's accounts.
    EXPECT_DOUBLE_EQ(RowsOf(Vouchers(mobile::kInvoiceType).front())[0].ertek, 2500);
    EXPECT_EQ(Marks(form->MarkedFile(), 3), QStringList({QString(), QStringLiteral("Sim kártya hiányzik"), QString()}));
}

// Each round breaks one precondition and keeps the others whole. Such a run ends silently, whereas
// a save that fails, as in the next test, has to show a box.
TEST_F(MobilSzlaFormTest, ARunThatCannotStartChangesNothing)
{
    struct Case {
        const char* id;
        const char* number;
        uint16_t movement;
        const char* article;
    } cases[] = {
        {"an empty number", "", kInvoiceMovement, "MOBIL"},
        {"no invoice movement code", "MOB1", 77, "MOBIL"},
        {"no invoice article", "MOB1", kInvoiceMovement, "NINCS"},
    };
    AddSims(2);
    const QString source = WriteSheet(QStringLiteral("start.xlsx"), Rows(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both parameters are set in every round, before the window opens, so a bad value doesn't
        // carry over into the next. The fixture stores no movement 77 and no article NINCS.
        Sysr().mobilatv = c.movement;
        Sysr().mobilcikk = QByteArray(c.article).leftJustified(8, ' ');
        TMobilSzlaForm* form = OpenWithSheet(source, c.number);
        ASSERT_NE(form, nullptr);
        form->BtnFeldolg->click();
        EXPECT_TRUE(Vouchers(mobile::kInvoiceType).empty());
        EXPECT_TRUE(Vouchers(mobile::kCostVoucherType).empty());
        // MarkedFile() gives the target's name once a sheet is read, before any run, so this asks
        // whether the run wrote it.
        EXPECT_FALSE(QFile::exists(form->MarkedFile()));
        ExpectNumberingUntouched();
        EXPECT_TRUE(form->BtnFeldolg->isEnabled());
        delete form;
    }
    EXPECT_TRUE(boxes_.Boxes().empty()) << "without a message: " << Boxes();
}

// The invoice is saved first and a failure there must end the run, or cost vouchers would refer to
// an invoice that was never stored.
TEST_F(MobilSzlaFormTest, AFailedInvoiceSaveWritesNoCostVoucherAndNoSheet)
{
    struct Case {
        const char* id;
        const char* partner;
        bool stored;  // a type-2 voucher of the number and date is stored already
    } cases[] = {
        {"the number exists", kOperator, true},
        {"no such partner", "NINCS", false},
    };
    AddSims(3);
    const QString source = WriteSheet(QStringLiteral("failed.xlsx"), Rows(3));
    const QByteArray before = Digest(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TMobilSzlaForm* form = OpenWithSheet(source, "MOB1");
        ASSERT_NE(form, nullptr);
        // The voucher goes straight into the file, past the form's saver. It is made only after
        // the window is open because its date is taken from the form, to match the one the run
        // will use.
        if (c.stored) {
            vouchers::THeader stored = vouchers::ZeroHeader();
            stored.btip = mobile::kInvoiceType;
            vouchers::SetText(stored.bszam, "MOB1");
            const PackedDate date = form->Bdatum->GetDate();
            stored.bdatum[0] = date.Year;
            stored.bdatum[1] = date.Month;
            stored.bdatum[2] = date.Day;
            stored.stat = 1;
            InsertRecord(man_.Bizfej(), stored);
        }
        form->Ugyfel->SetText(QString::fromLatin1(c.partner));
        // Counted after the insert: the stored voucher remains for the second round too, so the
        // list is not empty and only its size tells whether an invoice was added.
        const size_t invoices = Vouchers(mobile::kInvoiceType).size();
        form->BtnFeldolg->click();
        EXPECT_EQ(Vouchers(mobile::kInvoiceType).size(), invoices);
        EXPECT_TRUE(Vouchers(mobile::kCostVoucherType).empty());
        EXPECT_FALSE(QFile::exists(form->MarkedFile()));
        EXPECT_EQ(Digest(source), before);
        EXPECT_FALSE(boxes_.Boxes().empty()) << "the saver tells why";
        ExpectNumberingUntouched();
        delete form;
    }
}

TEST_F(MobilSzlaFormTest, RowsOfAFailedCostVoucherAreMarkedNotBookedAndTheRunGoesOn)
{
    // The last phone's SIM card is kept in stock, of which there is none, and
    // minus stock stops a save.
    AddSims(251);
    AddSim("SIMSTOCK", "36309990000", true);
    // The stock total exists but its quantity is zero, so taking out a single card already goes
    // below it.
    auto total = Zero<schema::AKESZL_Record>();
    vouchers::SetText(total.raktar, "RAKT01");
    vouchers::SetText(total.cikk, "SIMSTOCK");
    InsertRecord(man_.Akeszl(), total);
    Sysr().minkeszl = true;
    Sysr().minstop = true;
    // The 251 plain rows fill the first cost voucher, which leaves the card kept in stock alone on
    // the second. Its failure therefore marks just the last row, sheet row 257.
    std::vector<TSheetRow> rows = Rows(251);
    rows.push_back({QStringLiteral("(30) 999 0000"), 40, 0});
    const QString source = WriteSheet(QStringLiteral("stock.xlsx"), rows);
    TMobilSzlaForm* form = OpenWithSheet(source);
    ASSERT_NE(form, nullptr);
    form->BtnFeldolg->click();

    // The invoice and the first cost voucher stay stored: a later cost voucher that fails doesn't
    // undo them.
    EXPECT_EQ(Vouchers(mobile::kInvoiceType).size(), 1u);
    const std::vector<vouchers::THeader> costs = Vouchers(mobile::kCostVoucherType);
    ASSERT_EQ(costs.size(), 1u) << Boxes();
    EXPECT_EQ(RowsOf(costs[0]).size(), 251u);
    QStringList expected(251, QString());
    expected << QStringLiteral("Nincs könyvelve");
    EXPECT_EQ(Marks(form->MarkedFile(), 252), expected);
    EXPECT_FALSE(boxes_.Boxes().empty()) << "the saver told the minus stock";
}

TEST_F(MobilSzlaFormTest, TheSecondOperatorsExportIsReadThroughTheOpenDialogAndBooked)
{
    AddSim("SIMP", "36301234567");
    TF1Book6 export_;
    // The second layout has the invoice number on its first sheet and the phones on its third,
    // from row 5. Columns 3 and 4 are added into one net amount, 1000 + 270 = 1270.
    export_.SetNumSheets(3);
    export_.SetSheet(1);
    export_.SetText(2, 3, QStringLiteral("PN-11"));
    export_.SetSheet(3);
    export_.SetText(5, 2, QStringLiteral("301234567"));
    export_.SetNumber(5, 3, 1000);
    export_.SetNumber(5, 4, 270);
    const QString source = QDir(installation_.CompanyDir()).filePath(QStringLiteral("szamla_output.xlsx"));
    export_.Write(source, SheetFileXlsx);

    TMobilSzlaForm* form = OpenWindow();
    ASSERT_NE(form, nullptr);
    // Armed before the click, which doesn't return until the modal dialog closes. The second name
    // filter, index 1, selects the second layout; accept is invoked by name because QFileDialog
    // declares it protected.
    WhenModal<QFileDialog>([source](QFileDialog* dialog) {
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        dialog->selectFile(source);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    form->BtnRead->click();
    EXPECT_EQ(form->IdegenAzon->Text(), QStringLiteral("PN-11"));
    EXPECT_EQ(form->Sheet().Text(6, 4), QStringLiteral("(30)1234567"));
    EXPECT_EQ(form->MarkedFile(), QDir(installation_.CompanyDir()).filePath(QStringLiteral("szamla_result.xlsx")));

    form->Ugyfel->SetText(QString::fromLatin1(kOperator));
    form->Bszam->SetText(QStringLiteral("PN11"));
    form->BtnFeldolg->click();
    const std::vector<vouchers::THeader> invoices = Vouchers(mobile::kInvoiceType);
    ASSERT_EQ(invoices.size(), 1u) << Boxes();
    const std::vector<vouchers::TRow> invoiceRows = RowsOf(invoices[0]);
    ASSERT_EQ(invoiceRows.size(), 2u);
    EXPECT_DOUBLE_EQ(invoiceRows[0].ertek, 1270);
    // 27 % of 1270 is 342.9, and the tolerance of 0.5 also accepts the amount rounded to 343.
    EXPECT_NEAR(invoiceRows[1].ertek, 342.9, 0.5) << "no tax column: the computed VAT stands";
    const std::vector<vouchers::THeader> costs = Vouchers(mobile::kCostVoucherType);
    ASSERT_EQ(costs.size(), 1u) << Boxes();
    EXPECT_EQ(Text(RowsOf(costs[0])[0].ckod, 8), QStringLiteral("SIMP"));
    EXPECT_TRUE(QFile::exists(form->MarkedFile()));
}

// A failed read must also drop the sheet read before it, or the button would book the rows of the
// earlier file.
TEST_F(MobilSzlaFormTest, AnUnreadableExportIsToldAndLeavesNothingToBook)
{
    struct Case {
        const char* id;
        TMobilSzlaForm::TLayout layout;
        // Bytes that contain zeros need their length given: without it the array would stop at the
        // first zero, after 8 of the 10 bytes.
        QByteArray bytes;
        const char* told;
    } cases[] = {
        {"a damaged xls workbook", TMobilSzlaForm::TLayout::First, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10),
         "xls munkafüzet nem olvasható"},
        {"the second layout without its phone sheet", TMobilSzlaForm::TLayout::Second, "a\tb\n", "munkalap"},
    };
    AddSims(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString path = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("rossz.xls"), c.bytes);
        // A sheet read before it.
        TMobilSzlaForm* form = OpenWithSheet(WriteSheet(QStringLiteral("jo.xlsx"), Rows(1)));
        ASSERT_NE(form, nullptr);
        const size_t shown = boxes_.Boxes().size();
        form->ReadSheet(path, c.layout);
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
        EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QString::fromUtf8(c.told))) << Boxes();
        EXPECT_TRUE(form->MarkedFile().isEmpty());
        // Filled in again so that the run stops for want of rows and not because of an empty
        // number.
        form->Ugyfel->SetText(QString::fromLatin1(kOperator));
        form->Bszam->SetText(QStringLiteral("MOB1"));
        form->BtnFeldolg->click();
        EXPECT_TRUE(Vouchers(mobile::kInvoiceType).empty()) << "nothing read, nothing booked";
        delete form;
    }
}

// "52" stands for the accounts below it, so 521 and 522 are offered, but neither 52 itself nor 53,
// which is postable and lies outside it.
TEST_F(MobilSzlaFormTest, TheCostAccountsComeFromTheSystemParameter)
{
    struct Case {
        const char* id;
        const char* mobilkltg;
        QStringList offered;
        bool message;
    } cases[] = {
        {"a collector: its postable accounts", "52", {"521 - Telefon", "522 - Mobil telefon"}, false},
        {"a postable account: itself", "521", {"521 - Telefon"}, false},
        {"no such account", "99", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The window fills its list as it opens, so the parameter has to be set before that.
        Sysr().mobilkltg = QByteArray(c.mobilkltg).leftJustified(8, ' ');
        const size_t shown = boxes_.Boxes().size();
        TMobilSzlaForm* form = OpenWindow();
        ASSERT_NE(form, nullptr);
        QStringList offered;
        for (int i = 0; i < form->MobilKltg->count(); ++i)
            offered << form->MobilKltg->itemText(i).simplified();
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(form->MobilKltg->currentIndex(), c.offered.isEmpty() ? -1 : 0);
        ASSERT_EQ(boxes_.Boxes().size(), shown + (c.message ? 1 : 0)) << Boxes();
        if (c.message) {
            EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QStringLiteral("MobilKltg")));
        }
        delete form;
    }
}

TEST_F(MobilSzlaFormTest, AnArticleFileMadeBeforeTheForeignCodeKeyGainsIt)
{
    const schema::TableDef* table = schema::FindTable("CTORZS.BDT");
    ASSERT_NE(table, nullptr);
    engine::FileSpec earlier = table->fileSpec;
    ASSERT_GT(earlier.keys.size(), 8u);
    ASSERT_FALSE(earlier.keys[8].segments.empty());
    // Only the segments go; the key keeps its place in the list, so the other keys keep their
    // numbers.
    earlier.keys[8].segments.clear();
    // SetUp has written to the article file through man_, so it is closed before being deleted and
    // made again.
    man_.CloseAll();
    const QString path = installation_.CompanyDir() + QStringLiteral("CTORZS07.BDT");
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
    CreateWithSpec(path, earlier);
    // The card is stored while the key is still missing, so the key added later must also cover
    // records already in the file. The lookup at the end of the test depends on it.
    AddSim("SIMA", "36301234567");
    man_.CloseAll();

    EXPECT_EQ(AddLaterKeys(installation_.CompanyDir()), QStringList({QStringLiteral("CTORZS07.BDT")}));
    // MOBIL and AFA went with the deleted file, and a run doesn't start without the invoice
    // article.
    AddInvoiceArticles();
    const QString source = WriteSheet(QStringLiteral("laterkey.xlsx"), {{QStringLiteral("(30) 123 4567"), 10, 0}});
    TMobilSzlaForm* form = OpenWithSheet(source);
    ASSERT_NE(form, nullptr);
    form->BtnFeldolg->click();
    const std::vector<vouchers::THeader> costs = Vouchers(mobile::kCostVoucherType);
    ASSERT_EQ(costs.size(), 1u) << Boxes();
    EXPECT_EQ(Text(RowsOf(costs[0])[0].ckod, 8), QStringLiteral("SIMA"));
}

} // namespace
} // namespace mobiletest
