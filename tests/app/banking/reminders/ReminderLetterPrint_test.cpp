// The graphic reminders and balance letters: what a letter's image holds
// (the invoices' rows, a total row per currency, the two address blocks),
// the masks the demo company gets, and FKV13 opened by its menu code
// printing a saved reminder: the letter filed into the demo's filing book
// and the invoices' counters moved, also when the filing fails; a letter
// only shown or printed without saving changes no record.
#include "app/banking/reminders/ReminderPrint.h"
#include "app/banking/reminders/TFizFelsz.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/notes/Tnoteszlap.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/masks/TMaskFile.h"
#include "engine/btrcall.h"
#include "schema/records/PROFEJ.h"
#include "app/vouchers/ProcessFiling.h"
#include "schema/records/PROTET.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QDir>
#include <QTextEdit>
#include <QToolButton>
#include <QPdfWriter>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using namespace reminders;
using namespace receivables_test;

constexpr uint8_t kReminderLetterPrintCustomer = 0x10;
// Number of the filing book that ReminderPrintWindowTest creates; LastFilingNumber() and
// FiledFiles() look it up by this value.
constexpr int32_t kLetterBook = 1201;

// Begin ignores the job number and returns one writer, so the letters print into a single PDF
// without a printer.
class TReminderLetterPrintPdfJobs : public TPrintJobs {
public:
    explicit TReminderLetterPrintPdfJobs(const QString& file) : writer_(file) {}
    QPagedPaintDevice& Begin(int) override { return writer_; }

private:
    QPdfWriter writer_;
};

class ReminderLetterTest : public ReceivablesTest {
protected:
    // C1 receives the letters and C2 serves as its mailing partner in one test. The masks are put
    // into the data folder before a letter's page has to be drawn.
    void SetUp() override
    {
        LoggedIn();
        Partner("C1", "Emlékeztetett Vevő", kReminderLetterPrintCustomer);
        Partner("C2", "Levelező Központ", kReminderLetterPrintCustomer);
        WriteReminderMasks(QStringLiteral(UGYV_NULL_FOLDER), PrgIni().DataDir);
    }

    // Builds an invoice in memory only, without a voucher record. All of them belong to C1, so
    // grouping gives one document; an empty currency means the home currency, whose currency
    // amounts stay 0.
    static TReminderInvoice Invoice(const char* number, const QString& currency, double amount, double open,
                                    double currencyAmount = 0, double currencyOpen = 0)
    {
        TReminderInvoice invoice;
        invoice.partner = QStringLiteral("C1");
        invoice.number = QString::fromLatin1(number);
        invoice.voucherDate = QDate(2007, 3, 1);
        invoice.fulfilment = QDate(2007, 3, 2);
        invoice.due = QDate(2007, 3, 20);
        invoice.currency = currency;
        invoice.amount = amount, invoice.open = open;
        invoice.currencyAmount = currencyAmount, invoice.currencyOpen = currencyOpen;
        return invoice;
    }

    // Braces fill the fields by position, so the order here follows the struct: 2 is the
    // reminder's number, then comes the period, and last the label of the total rows.
    static TReminderLetterTexts Texts()
    {
        return {QStringLiteral("Kovács Anna"), QStringLiteral("pénzügyi vezető"), QStringLiteral("Nagy Béla"), 2,
                QDate(2007, 1, 1), QDate(2007, 12, 31), QStringLiteral("Összesen:")};
    }

    // Reads the partner first, both to keep its other fields and because a Btrieve update rewrites
    // the record the file is positioned on.
    void SetMailingPartner(const char* code, const char* mailing)
    {
        schema::UGYFEL_Record partner{};
        // Keys are compared over their full width, so the code is filled up to the field's 6
        // characters.
        const QByteArray key = vouchers::ops::FixedCode(code, 6);
        ASSERT_TRUE(vouchers::ops::ReadEqual(man_.Ugyfel(), 0, key.constData(), 6, partner));
        Put(partner.levcim, 6, mailing);
        man_.Ugyfel()->DataLen = sizeof partner;
        uint8_t buffer[engine::kMaxKeyLength] = {};
        std::memcpy(buffer, key.constData(), 6);
        ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, buffer));
    }
};

TEST_F(ReminderLetterTest, TheLetterHoldsARowPerInvoiceAndWithMoreThanOneATotalPerCurrency)
{
    // The two lists are compared line by line; their length is the expected number of print lines,
    // invoices and total rows together.
    struct TCase {
        const char* name;
        std::vector<TReminderInvoice> invoices;
        QStringList firstColumn;          // "+Azonosító" of every print line
        QStringList currencyOpen;         // "+TartozásDev" of every print line
    };
    const QString total = QStringLiteral("Összesen:");
    // In the third case three invoices and one total for each of the two currencies make 5 lines.
    // The EUR total is 10 + 2 = 12, while the home-currency total leaves the currency column
    // empty.
    const std::vector<TCase> cases = {
        {"one invoice, no total row", {Invoice("H1", QString(), 1000, 400)}, {QStringLiteral("H1")}, {QString()}},
        {"one currency: one total row",
         {Invoice("H1", QString(), 1000, 400), Invoice("H2", QString(), 500, 500)},
         {QStringLiteral("H1"), QStringLiteral("H2"), total},
         {QString(), QString(), QString()}},
        {"two currencies: two total rows",
         {Invoice("H1", QString(), 1000, 400), Invoice("E1", QStringLiteral("EUR"), 3000, 3000, 10, 10),
          Invoice("E2", QStringLiteral("EUR"), 1500, 600, 5, 2)},
         {QStringLiteral("H1"), QStringLiteral("E1"), QStringLiteral("E2"), total, total},
         {QString(), QStringLiteral("10,00 EUR"), QStringLiteral("2,00 EUR"), QString(), QStringLiteral("12,00 EUR")}},
    };
    for (const TCase& c : cases) {
        const std::vector<TReminderDocument> documents = GroupReminderDocuments(c.invoices);
        ASSERT_EQ(documents.size(), 1u) << c.name;
        const std::unique_ptr<TBiz> letter = ReminderLetterImage(man_, documents[0], 'F', Texts());
        ASSERT_NE(letter, nullptr) << c.name;
        // Asserted, because the loop below indexes the expected lists by the letter's line count.
        ASSERT_EQ(letter->PrintLineCount, c.firstColumn.size()) << c.name;
        // Print lines count from 1 and the lists from 0. Both sides have no-break spaces turned
        // into plain ones, so the test does not depend on which of them the number format puts in.
        for (int line = 1; line <= letter->PrintLineCount; ++line) {
            EXPECT_EQ(letter->LineText(QStringLiteral("+Azonosító"), line), c.firstColumn[line - 1]) << c.name << line;
            EXPECT_EQ(letter->LineText(QStringLiteral("+TartozásDev"), line).replace(QChar(0xA0), u' '),
                      c.currencyOpen[line - 1].isEmpty() ? QString()
                                                         : QString(c.currencyOpen[line - 1]).replace(QChar(0xA0), u' '))
                << c.name << line;
        }
    }
    // The first invoice's row as the letter prints it: paid = amount - open.
    const std::unique_ptr<TBiz> letter =
        ReminderLetterImage(man_, GroupReminderDocuments({Invoice("H1", QString(), 1000, 400)})[0], 'F', Texts());
    // The voucher date and the due date are printed with a two-digit year, the fulfilment date
    // with four digits.
    EXPECT_EQ(letter->LineText(QStringLiteral("+Dátum"), 1), QStringLiteral("07.03.01"));
    EXPECT_EQ(letter->LineText(QStringLiteral("+Teljesítés dátuma"), 1), QStringLiteral("2007.03.02"));
    EXPECT_EQ(letter->LineText(QStringLiteral("+Fizetési határidő"), 1), QStringLiteral("07.03.20"));
    for (const auto& [token, digits] : std::vector<std::pair<const char*, QString>>{
             {"+Érték", QStringLiteral("1000,00")}, {"+Teljesítve", QStringLiteral("600,00")},
             {"+Tartozás", QStringLiteral("400,00")}}) {
        // fromUtf8 because the tokens hold accented letters in plain char literals.
        QString text = letter->LineText(QString::fromUtf8(token), 1);
        // Leaves digits and the comma, so grouping spaces and a currency sign do not matter: 1
        // 000,00 becomes 1000,00.
        text.remove(QRegularExpression(QStringLiteral("[^0-9,]")));
        EXPECT_EQ(text, digits) << token;
    }
    EXPECT_TRUE(letter->LineText(QStringLiteral("+ÉrtékDev"), 1).isEmpty()) << "a home-currency invoice";
}

TEST_F(ReminderLetterTest, TheLetterheadNamesThePartnerItsMailingAddressAndTheLettersData)
{
    std::vector<TReminderInvoice> invoices = {Invoice("H1", QString(), 1000, 400)};
    const TReminderDocument document = GroupReminderDocuments(invoices)[0];
    std::unique_ptr<TBiz> letter = ReminderLetterImage(man_, document, 'F', Texts());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->MaskName, kReminderMask);
    EXPECT_EQ(letter->Text(QStringLiteral("*Vevő neve")), QStringLiteral("Emlékeztetett Vevő"));
    EXPECT_EQ(letter->Text(QStringLiteral("*Levélcím név")), QStringLiteral("Emlékeztetett Vevő"))
        << "without a mailing partner the letter goes to the partner";
    EXPECT_EQ(letter->Text(QStringLiteral("*Felszólítás")), QStringLiteral("2"));
    EXPECT_EQ(letter->Text(QStringLiteral("*Megjegyzés2")), QStringLiteral("2007.01.01 - 2007.12.31"));
    EXPECT_EQ(letter->Text(QStringLiteral("*Ügyintéző")), QStringLiteral("Kovács Anna"));
    EXPECT_EQ(letter->Text(QStringLiteral("*Aláíró")), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(letter->Text(QStringLiteral("*Titulus")), QStringLiteral("pénzügyi vezető"));
    EXPECT_FALSE(letter->Text(QStringLiteral("*Szállító neve")).isEmpty()) << "the own company";

    // levcim now names C2: the mailing block must change to C2 while the buyer's block stays with
    // C1. The image reads the partner anew, so the stored change reaches a document grouped before
    // it.
    SetMailingPartner("C1", "C2");
    // 'E' picks the balance letter's mask where 'F' picked the reminder's; the address tokens are
    // filled alike.
    letter = ReminderLetterImage(man_, document, 'E', Texts());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->MaskName, kBalanceLetterMask);
    EXPECT_EQ(letter->Text(QStringLiteral("*Vevő neve")), QStringLiteral("Emlékeztetett Vevő"));
    EXPECT_EQ(letter->Text(QStringLiteral("*Levélcím név")), QStringLiteral("Levelező Központ"));

    // No partner record has this code; the result is null and not an empty letter, so callers have
    // to test it.
    invoices[0].partner = QStringLiteral("NINCS");
    EXPECT_EQ(ReminderLetterImage(man_, GroupReminderDocuments(invoices)[0], 'F', Texts()), nullptr)
        << "an unknown partner gets no letter";
}

// The masks: every field that names a token names one the
// image fills; a mask already there is kept.
TEST_F(ReminderLetterTest, TheMasksNameOnlyTheImagesTokensAndAnExistingOneIsKept)
{
    for (const QString& name : {kReminderMask, kBalanceLetterMask}) {
        TMaskFile mask(PrgIni().DataDir + name);
        ASSERT_EQ(mask.Forms().size(), 1) << name.toStdString();
        // Each mask has a layout at index 0 and another at 1; both must carry the full invoice
        // row.
        for (int page : {0, 1}) {
            TMaskPage layout;
            ASSERT_TRUE(mask.ReadPage(mask.Forms()[0], page, layout)) << name.toStdString() << page;
            EXPECT_GT(layout.itemCount, 0);
            int rows = 0;
            for (const TMaskField& field : layout.fields) {
                // The first character tells the kind: * is a header token, with one value for the
                // letter, and + a line token, with a value for each print line. A name TBiz does
                // not know would have no value behind it.
                if (field.name.startsWith(u'*')) {
                    EXPECT_TRUE(TBiz::IsHeaderToken(field.name)) << field.name.toStdString();
                }
                if (field.name.startsWith(u'+')) {
                    EXPECT_TRUE(TBiz::IsLineToken(field.name)) << field.name.toStdString();
                    ++rows;
                }
            }
            EXPECT_EQ(rows, 10) << "the ten columns of an invoice row";
        }
    }
    // A separate folder, so the masks in the data folder stay as they are.
    QTemporaryDir folder;
    const QString path = folder.filePath(kReminderMask);
    TMaskFile::Create(QStringLiteral(UGYV_NULL_FOLDER), path);
    TMaskPage own;
    own.fields.push_back(TMaskField{QStringLiteral("*Vevő neve"), QStringLiteral("*Vevő neve"), 40, 40, 300});
    // Stored under a form name of its own, so a rewritten file would show by its list of forms.
    TMaskFile(path).WritePage(QStringLiteral("Saját"), 0, own);
    // Called with one of the two masks present: that one must be skipped and the other still be
    // written.
    WriteReminderMasks(QStringLiteral(UGYV_NULL_FOLDER), folder.path());
    EXPECT_EQ(TMaskFile(path).Forms(), QStringList{QStringLiteral("Saját")}) << "the firm's own mask stays";
    EXPECT_EQ(TMaskFile(folder.filePath(kBalanceLetterMask)).Forms().size(), 1) << "the missing one is written";
}

class ReminderPrintWindowTest : public ReminderLetterTest {
protected:
    void SetUp() override
    {
        ReminderLetterTest::SetUp();
        // The book must exist and felsziktat must name it for a saved letter to be filed; its
        // pages go to levelek under the data folder.
        auto book = Zero<schema::PROFEJ_Record>();
        book.azon = kLetterBook;
        book.allapot = 1;
        book.autoszam = 1;
        Put(book.celkonyvtar, 80, "levelek");
        InsertRecord(man_.Profej(), book);
        keptBook_ = Sysr().felsziktat;
        Sysr().felsziktat = kLetterBook;
    }
    // felsziktat lives in the global Sysr(), so without this later tests would go on with this
    // book's number.
    void TearDown() override { Sysr().felsziktat = keptBook_; }

    // engjel holds the number of the last reminder, 0 for none. The stored header is read anew, as
    // the caller's copy dates from before the print; the leading bytes of that copy are the key.
    uint8_t Counter(const THeader& invoice)
    {
        THeader header{};
        EXPECT_TRUE(vouchers::ops::ReadEqual(man_.Bizfej(), 0, &invoice, vouchers::kVoucherKeyLength, header));
        return header.engjel;
    }
    // Sets up an invoice as if reminded before. ReadEqual positions the file on the record and
    // fetches its current content, which the update then writes back whole.
    void SetCounter(const THeader& invoice, uint8_t counter)
    {
        THeader header{};
        ASSERT_TRUE(vouchers::ops::ReadEqual(man_.Bizfej(), 0, &invoice, vouchers::kVoucherKeyLength, header));
        header.engjel = counter;
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
        man_.Bizfej()->DataLen = sizeof header;
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
    }
    int32_t LastFilingNumber()
    {
        schema::PROFEJ_Record book{};
        // Key 1 of this file is the book's 4-byte number, the azon given in SetUp.
        EXPECT_TRUE(vouchers::ops::ReadEqual(man_.Profej(), 1, &kLetterBook, 4, book));
        return book.utolso;
    }
    // The files named by the book's document entries.
    QStringList FiledFiles()
    {
        QStringList files;
        uint8_t entry[4096];
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile& protet = *man_.Protet();
        protet.DataLen = sizeof entry;
        for (bool more = protet.btrv(engine::op::kGetFirst, entry, 0, key); more;
             more = protet.btrv(engine::op::kGetNext, entry, 0, key)) {
            const auto& record = *reinterpret_cast<const schema::PROTET_Record*>(entry);
            // DataLen at this point is the length of the entry just read, and ItemFileName is
            // given it along with the entry; the reset to the buffer's size has to wait until
            // after.
            if (record.folyamat == kLetterBook && record.tipus == 1)
                files << QString::fromLocal8Bit(vouchers::ItemFileName(entry, protet.DataLen));
            protet.DataLen = sizeof entry;
        }
        return files;
    }
    TFizFelsz* Open()
    {
        auto* window = Run<TFizFelsz>("FKV13");
        EXPECT_NE(window, nullptr) << "FKV13 opens the payment reminder";
        if (!window)
            return nullptr;
        // The period takes in the March invoices of the tests; the partner narrows the run to C1,
        // so one letter is expected.
        window->tol->SetDate(PackedDate{20, 7, 1, 1});
        window->ig->SetDate(PackedDate{20, 7, 12, 31});
        window->partner->SetText(QStringLiteral("C1"));
        return window;
    }
    // Runs the letters; the form prints them to a PDF unless only shown.
    QStringList PrintLetters(TFizFelsz& window, bool print)
    {
        // Comes back with the mask's name and the first row's invoice number, plus the filing
        // number after a print: three entries when printed, two when only shown. The number is
        // read after PrintDocuments because the filing sets it.
        QStringList shown;
        // Armed first, as Process() stays inside the modal form until the handler rejects it.
        WhenModal<QDialog>([&](QDialog* dialog) {
            auto* form = dynamic_cast<TGSzamlaForm*>(dialog);
            ASSERT_NE(form, nullptr);
            shown << form->Current()->MaskName << form->Current()->LineText(QStringLiteral("+Azonosító"), 1);
            if (print) {
                TReminderLetterPrintPdfJobs jobs(out_.filePath(QStringLiteral("letters.pdf")));
                form->PrintDocuments(jobs, TPrintChoice{});
                shown << form->Current()->Text(QStringLiteral("*Iktatószám"));
            }
            dialog->reject();
        });
        EXPECT_TRUE(window.Process());
        return shown;
    }

    TMessageBoxAnswerer boxes_;
    QTemporaryDir out_;
    int32_t keptBook_ = 0;
};

// "Elmentve", reminder 2: the letter names the invoice reminded once, its
// print files it into the book named by "felsziktat" (the page in the
// book's folder, the number on the letter) and moves its counter to 2;
// when the page cannot be saved, the filing is told as failed, nothing of
// it is stored, and the counter moves all the same.
TEST_F(ReminderPrintWindowTest, ASavedReminderIsFiledAndMovesTheCountersAlsoWhenTheFilingFails)
{
    struct TCase {
        const char* name;
        bool folderBlocked;
    };
    // The second round finds the traces of the first, so each takes its own invoices and compares
    // with values read at its start.
    for (const TCase& c : {TCase{"filed", false}, TCase{"filing fails", true}}) {
        SCOPED_TRACE(c.name);
        const QString folder = PrgIni().DataDir + QStringLiteral("levelek");
        // The path may be left as a folder or as a plain file; removing both forms gives each
        // round the same start.
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (c.folderBlocked) {
            QFile blocker(folder); // a file where the book's folder should be
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        // Reminder 2 goes to invoices with a counter of 1. ONCE1 stands at 2 after the first
        // round, so the second needs a new invoice.
        const QByteArray once = c.folderBlocked ? "ONCE2" : "ONCE1";
        const THeader reminded = Voucher(1, once.constData(), "C1", 3, 1, "311", "911", 1000);
        const THeader fresh = Voucher(1, c.folderBlocked ? "NEW2" : "NEW1", "C1", 3, 2, "311", "911", 1000);
        // The other invoice keeps 0, and so must be left out of a second reminder.
        SetCounter(reminded, 1);
        const int32_t numberBefore = LastFilingNumber();
        const QStringList filesBefore = FiledFiles();
        const size_t boxesBefore = boxes_.Boxes().size();

        TFizFelsz* window = Open();
        ASSERT_NE(window, nullptr);
        window->RadioGroup1->SetItemIndex(0); // "Elmentve"
        window->felszolitas->setValue(2);
        const QStringList shown = PrintLetters(*window, true);
        delete window;

        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[0], kReminderMask);
        EXPECT_EQ(shown[1], QString::fromLatin1(once)) << "only the invoice reminded once";
        EXPECT_EQ(Counter(reminded), 2);
        EXPECT_EQ(Counter(fresh), 0);
        if (!c.folderBlocked) {
            EXPECT_EQ(LastFilingNumber(), numberBefore + 1);
            // The file is named by the number just used: with 0 before, it is felsz1.jpg.
            const QString file = folder + QStringLiteral("/felsz%1.jpg").arg(numberBefore + 1);
            EXPECT_EQ(shown[2], QString::number(numberBefore + 1)) << "the filing number on the letter";
            EXPECT_EQ(FiledFiles(), filesBefore + QStringList{file});
            // A null image has width 0, so this shows the page can be decoded and not just that
            // the file exists.
            EXPECT_TRUE(QImage(file).width() > 0) << file.toStdString();
            EXPECT_EQ(boxes_.Boxes().size(), boxesBefore);
        } else {
            EXPECT_EQ(LastFilingNumber(), numberBefore) << "the number is not used up";
            EXPECT_EQ(FiledFiles(), filesBefore);
            // Asserted, so that the last box looked at below is one of this round.
            ASSERT_GT(boxes_.Boxes().size(), boxesBefore);
            EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A levél iktatása sikertelen")))
                << boxes_.LastBox().Text.toStdString();
            EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("levelek/felsz")))
                << boxes_.LastBox().Text.toStdString();
        }
        QDir(folder).removeRecursively();
        QFile::remove(folder);
    }
}

// A letter of more invoices than its first page holds is filed whole: one
// file of the book, its pages one below the other, the rows of the second
// page on the lower one.
TEST_F(ReminderPrintWindowTest, ALetterOfTwoPagesIsFiledWholeInItsOneFile)
{
    // TP01 to TP30, all with counter 0, so a first reminder takes them together.
    for (int n = 1; n <= 30; ++n)
        Voucher(1, QStringLiteral("TP%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C1", 3, 1, "311",
                "911", 1000);
    const QString folder = PrgIni().DataDir + QStringLiteral("levelek");
    QDir(folder).removeRecursively();
    const int32_t numberBefore = LastFilingNumber();
    const QStringList filesBefore = FiledFiles();

    TFizFelsz* window = Open();
    ASSERT_NE(window, nullptr);
    window->RadioGroup1->SetItemIndex(0); // "Elmentve"
    int pages = 0, pageHeight = 0;
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* form = dynamic_cast<TGSzamlaForm*>(dialog);
        ASSERT_NE(form, nullptr);
        pages = form->Pages().SelectablePages();
        // The height of one page as drawn, taken before the print for the compare with the filed
        // image.
        pageHeight = form->Picture().boundingRect().height();
        TReminderLetterPrintPdfJobs jobs(out_.filePath(QStringLiteral("letters.pdf")));
        form->PrintDocuments(jobs, TPrintChoice{});
        dialog->reject();
    });
    EXPECT_TRUE(window->Process());
    delete window;

    ASSERT_EQ(pages, 2) << "30 invoices take two pages";
    const QString file = folder + QStringLiteral("/felsz%1.jpg").arg(numberBefore + 1);
    EXPECT_EQ(LastFilingNumber(), numberBefore + 1) << "one number for the letter";
    EXPECT_EQ(FiledFiles(), filesBefore + QStringList{file});
    const QImage filed(file);
    ASSERT_EQ(filed.height(), 2 * pageHeight) << file.toStdString();
    // Height alone would also fit a blank lower half, so the dark pixels below the first page are
    // counted. Gray under 128 passes over the light smudges JPEG leaves around text.
    int inkBelow = 0;
    for (int y = pageHeight; y < filed.height(); ++y)
        for (int x = 0; x < filed.width(); ++x)
            inkBelow += qGray(filed.pixel(x, y)) < 128;
    EXPECT_GT(inkBelow, 100) << "the second page's rows are in the file";
    QDir(folder).removeRecursively();
}

// A reminder by its menu code over an invoice carried over from 2006: the
// letter's row shows the earlier invoice, the counter moves on the
// carried-over one.
TEST_F(ReminderPrintWindowTest, TheLetterShowsACarriedOverInvoiceAsTheEarlierOne)
{
    // The 2006 files carry the year in their name and are reached through a second TTopMan with
    // Year 6; they are created before it uses them.
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZFEJ06.BDT"));
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("UGYFEL06.BDT"));
    TTopMan year06;
    year06.Year = 6;
    THeader earlier = vouchers::ZeroHeader();
    earlier.btip = 1;
    Put(earlier.bszam, 8, "E06");
    // bdatum is year, month and day in three bytes, while the reference date further down has the
    // century in front: both mean 2006.11.05 and must agree for the link.
    earlier.bdatum[0] = 6, earlier.bdatum[1] = 11, earlier.bdatum[2] = 5;
    Put(earlier.ugyf, 6, "C1");
    Put(earlier.hszam, 8, "");
    Put(earlier.LBszam, 25, "");
    earlier.stat = 1;
    InsertRecord(year06.Bizfej(), earlier);
    THeader carried = Voucher(1, "CO1", "C1", 3, 1, "311", "911", 1000);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &carried, vouchers::kVoucherKeyLength);
    // Turns the plain invoice into a carried-over one: htip, hszam and hdatum name the type,
    // number and date of E06. These fields are not part of the voucher's own key, so Counter()
    // still finds it by this copy.
    carried.etip = 250;
    carried.htip = 1;
    Put(carried.hszam, 8, "E06");
    const uint8_t referenceDate[4] = {20, 6, 11, 5};
    std::memcpy(carried.hdatum, referenceDate, 4);
    man_.Bizfej()->DataLen = sizeof carried;
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &carried, 0, key));

    TFizFelsz* window = Open();
    ASSERT_NE(window, nullptr);
    window->RadioGroup1->SetItemIndex(0); // "Elmentve"
    const QStringList shown = PrintLetters(*window, true);
    delete window;
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("E06"));
    // Open() does not set the reminder's number, so the window's default applies and the counter
    // goes from 0 to 1.
    EXPECT_EQ(Counter(carried), 1);
    THeader stored{};
    ASSERT_TRUE(vouchers::ops::ReadEqual(year06.Bizfej(), 0, &earlier, vouchers::kVoucherKeyLength, stored));
    EXPECT_EQ(stored.engjel, 0) << "the earlier invoice is only read";
    QDir(PrgIni().DataDir + QStringLiteral("levelek")).removeRecursively();
}

// The print form's "Megjegyzés" opens the notes page; what it holds, on
// one line, becomes the letter's note; a cancelled page changes nothing.
TEST_F(ReminderPrintWindowTest, TheNoteOfTheLetterIsWrittenOnItsNotesPage)
{
    Voucher(1, "NOTE", "C1", 3, 1, "311", "911", 1000);
    TFizFelsz* window = Open();
    ASSERT_NE(window, nullptr);
    QStringList notes;
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* form = dynamic_cast<TGSzamlaForm*>(dialog);
        ASSERT_NE(form, nullptr);
        auto* note = form->findChild<QAction*>(QStringLiteral("mnuMegjegyzes"));
        ASSERT_NE(note, nullptr);
        // Accepting comes first, so that the cancelled round has a note to lose.
        for (const bool accept : {true, false}) {
            // A second handler inside the first: the notes page is itself modal, so it has to be
            // armed before trigger() opens it.
            WhenModal<Tnoteszlap>([accept](Tnoteszlap* page) {
                page->RichEdit1->setPlainText(accept ? QStringLiteral("Kérjük, sürgősen\nrendezzék.")
                                                     : QStringLiteral("elvetett"));
                (accept ? page->rendben : page->pardon)->click();
            });
            note->trigger();
            notes << form->Current()->Text(QStringLiteral("*Megjegyzés1"));
        }
        // The token alone does not show that the mask has a field for the note; the page's own
        // text does.
        notes << form->PageText().join(u'\n');
        dialog->reject();
    });
    EXPECT_TRUE(window->Process());
    delete window;
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes[0], QStringLiteral("Kérjük, sürgősen rendezzék."));
    EXPECT_EQ(notes[1], notes[0]) << "the cancelled page keeps the note";
    EXPECT_TRUE(notes[2].contains(QStringLiteral("sürgősen rendezzék"))) << "the mask prints the note";
}

// "Mentés nélkül", or a saved letter only shown: no record changes.
TEST_F(ReminderPrintWindowTest, ALetterNotSavedOrNotPrintedChangesNoRecord)
{
    Voucher(1, "KEEP", "C1", 3, 1, "311", "911", 1000);
    // Saving and printing are both needed for a change; each round leaves one of them out. The
    // first round leaves the counter at 0, so KEEP is offered again in the second.
    for (const auto& [saved, print] : {std::pair{false, true}, std::pair{true, false}}) {
        // The record files of both folders are compared, so a stray write to a file unrelated to
        // reminders would show too.
        const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir, PrgIni().ProgramDir});
        TFizFelsz* window = Open();
        ASSERT_NE(window, nullptr);
        window->RadioGroup1->SetItemIndex(saved ? 0 : 1);
        const QStringList shown = PrintLetters(*window, print);
        delete window;
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown[1], QStringLiteral("KEEP"));
        const TStoreCopy after = CopyOfEveryRecordFile({PrgIni().DataDir, PrgIni().ProgramDir});
        EXPECT_TRUE(before == after) << saved << print << ChangedFiles(before, after).toStdString();
    }
}

} // namespace
