// FKV14 opened by its menu code after a login: the notes go to the graphic
// print form over the interest masks; printing a note of paid invoices
// charges them and writes the partner's interest invoice, printed after the
// notes; a note only shown charges nothing; without a rate file the window
// says so and closes.
#include "app/banking/reminders/InterestNotePrint.h"
#include "app/banking/reminders/TKamat.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/frames/functions/Openers.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/print/DefaultInvoiceMask.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPdfWriter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using namespace reminders;
using namespace receivables_test;

// Stands in for the printer: each Begin hands out the same PDF writer whatever the job number, so
// a print run ends in one file and needs no device.
class TInterestWindowPdfJobs : public TPrintJobs {
public:
    explicit TInterestWindowPdfJobs(const QString& file) : writer_(file) {}
    QPagedPaintDevice& Begin(int) override { return writer_; }

private:
    QPdfWriter writer_;
};

class InterestWindowTest : public ReceivablesTest {
protected:
    // K1 is 100000 due on March 1 and paid on April 1, 31 days late. The note masks and an invoice
    // mask are written into the data folder, and wszmaszk[1] is pointed at the latter. No rate
    // file is made here, since one test needs the window without it.
    void SetUp() override
    {
        LoggedIn();
        kept_ = {Sysr().kamatcikk, Sysr().kamatbiz, Sysr().kamatmkod};
        Sysr().kamatcikk = "KAMAT";
        Sysr().kamatmkod = 54;
        Sysr().kamatbiz = "KAM";
        for (const char* account : {"311", "976"})
            Account(account);
        Movement(54, "311", "976");
        Article("KAMAT");
        Partner("C1", "Kamatos Vevő", 0x10);
        paid_ = Voucher(1, "K1", "C1", 2, 1, "311", "911", 100000, nullptr, "", nullptr, 0, 4, 3, 1);
        Voucher(7, "P1", "C1", 4, 1, "384", "311", 100000, &paid_);
        WriteInterestNoteMasks(QStringLiteral(UGYV_NULL_FOLDER), PrgIni().DataDir);
        WriteDefaultInvoiceMask(QStringLiteral(UGYV_NULL_FOLDER), PrgIni().DataDir + QStringLiteral("szamla.wms"));
        keptMask_ = Sysr().wszmaszk[1];
        Sysr().wszmaszk[1] = QStringLiteral("szamla.wms");
        // Kept although SetUp does not change it: FileNotesInto() does, and TearDown puts the old
        // value back.
        keptBook_ = Sysr().kamatiktat;
    }
    void TearDown() override
    {
        Sysr().kamatcikk = kept_.article;
        Sysr().kamatbiz = kept_.series;
        Sysr().kamatmkod = kept_.movement;
        Sysr().wszmaszk[1] = keptMask_;
        Sysr().kamatiktat = keptBook_;
        // Removed after each test, so a rate file written by WriteRates() cannot reach the test
        // that expects none; remove() on a missing file merely returns false.
        QFile::remove(PrgIni().DataDir + QStringLiteral("kamat.ini"));
    }
    // The file is flushed and closed when the QFile goes out of scope, so the window can read it
    // as soon as this returns.
    void WriteRates()
    {
        QFile file(PrgIni().DataDir + QStringLiteral("kamat.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2007.01.01=5\r\n");
    }
    // Reads K1's header again by its key, since paid_ is the copy from before the charge. The
    // voucher key is the leading kVoucherKeyLength bytes of the header; bit 0x01 of fejjel marks
    // interest already charged.
    bool Charged()
    {
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &paid_, vouchers::kVoucherKeyLength);
        man_.Bizfej()->DataLen = sizeof header;
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        return header.fejjel & 0x01;
    }
    QStringList InterestInvoices()
    {
        QStringList numbers;
        THeader header = vouchers::ZeroHeader();
        // Type 1 followed by zeros sorts before the vouchers of that type, so the first read lands
        // on the first invoice; the loop ends at the first voucher of another type.
        uint8_t key[engine::kMaxKeyLength] = {1};
        man_.Bizfej()->DataLen = sizeof header;
        for (bool more = man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key); more && header.btip == 1;
             more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key)) {
            if (QByteArray(header.bszam, 3) == "KAM")
                numbers << QString::fromLatin1(header.bszam, 8).trimmed();
            man_.Bizfej()->DataLen = sizeof header;
        }
        return numbers;
    }

    struct {
        QByteArray article, series;
        uint16_t movement;
    } kept_;
    // A filing book of the notes, its pages in "notes" of the data folder.
    void FileNotesInto(int32_t number)
    {
        // Has to run after SetUp, which keeps the old kamatiktat. The book starts with its last
        // number at 0, so the first page filed into it gets 1.
        auto book = Zero<schema::PROFEJ_Record>();
        book.azon = number;
        book.allapot = 1;
        book.autoszam = 1;
        Put(book.celkonyvtar, 80, "notes");
        InsertRecord(man_.Profej(), book);
        Sysr().kamatiktat = number;
    }
    int32_t LastFilingNumber(int32_t number)
    {
        schema::PROFEJ_Record book{};
        EXPECT_TRUE(vouchers::ops::ReadEqual(man_.Profej(), 1, &number, 4, book));
        return book.utolso;
    }
    // Walks the whole file, as entries of other books may be there too, and counts those of this
    // book with tipus 1. The buffer is larger than the record's fixed part, and only that part is
    // looked at through the cast.
    int DocumentEntries(int32_t book)
    {
        int count = 0;
        uint8_t entry[4096];
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile& protet = *man_.Protet();
        protet.DataLen = sizeof entry;
        for (bool more = protet.btrv(engine::op::kGetFirst, entry, 0, key); more;
             more = protet.btrv(engine::op::kGetNext, entry, 0, key)) {
            const auto& record = *reinterpret_cast<const schema::PROTET_Record*>(entry);
            count += record.folyamat == book && record.tipus == 1;
            protet.DataLen = sizeof entry;
        }
        return count;
    }

    QString keptMask_;
    int32_t keptBook_ = 0;
    THeader paid_;
    TMessageBoxAnswerer boxes_;
    QTemporaryDir out_;
};

TEST_F(InterestWindowTest, APrintedNoteChargesItsInvoiceAndPrintsTheInterestInvoice)
{
    WriteRates();
    auto* window = Run<TKamat>("FKV14");
    ASSERT_NE(window, nullptr) << "FKV14 opens the interest window";
    ASSERT_GE(window->KamatTabla->count(), 1);
    EXPECT_EQ(window->KamatTabla->itemData(0).toString(), PrgIni().DataDir + QStringLiteral("kamat.ini"))
        << window->KamatTabla->itemData(1).toString().toStdString();
    EXPECT_TRUE(window->CBKamatSzamla->isEnabled()) << "per partner by default";
    window->CBKamatSzamla->setChecked(true);
    window->SIODatum->SetDate(PackedDate{20, 7, 6, 30});
    std::vector<QStringList> shown;
    // A std::function, because the handler arms itself again by name from inside: the first call
    // checks and prints the notes, the second only records the interest invoice's form and closes
    // it.
    std::function<void(QDialog*)> onForm = [&](QDialog* dialog) {
        auto* form = dynamic_cast<TGSzamlaForm*>(dialog);
        ASSERT_NE(form, nullptr);
        shown.push_back(form->FormNames());
        if (shown.size() == 1) {
            EXPECT_EQ(form->Current()->MaskName, kPartnerNoteMask);
            EXPECT_TRUE(form->Current()->LineText(QStringLiteral("+Érték"), 1).startsWith(u"849"))
                << form->Current()->LineText(QStringLiteral("+Érték"), 1).toStdString();
            // The partner note's appendix: a row per period of the paid part and the total.
            ASSERT_NE(form->Current()->AttachmentSheet, nullptr);
            const TF1Book6& appendix = form->Current()->AttachmentSheet->F1Book();
            int period = 0, total = 0;
            // The first period row is kept and the last total row wins; 0 stands for not found, as
            // sheet rows count from 1. Spaces are removed from the invoice's name before the
            // compare.
            for (int r = 1; r <= appendix.LastRow(); ++r) {
                if (appendix.Text(r, 1).remove(u' ').startsWith(u"1-K1-"))
                    period = period ? period : r;
                if (appendix.Text(r, 1).trimmed() == u"Kamat összesen")
                    total = r;
            }
            // The two cells are joined so that the title may stand in either column, with the
            // other one empty.
            EXPECT_EQ(appendix.Text(2, 1).trimmed() + appendix.Text(2, 4).trimmed(), QStringLiteral("MELLÉKLET"))
                << "the title row";
            ASSERT_GT(period, 0);
            EXPECT_EQ(appendix.Number(period, 2), 100000) << "the settlement";
            EXPECT_EQ(appendix.Number(period, 5), 31) << "days";
            EXPECT_DOUBLE_EQ(appendix.Number(period, 6), 10.00) << "twice the table's 5";
            EXPECT_EQ(appendix.Number(period, 7), 849) << "849.32 in whole units";
            // The total right under the first period row proves there is exactly one period.
            ASSERT_EQ(total, period + 1);
            EXPECT_EQ(appendix.Number(total, 7), 849);
            WhenModal<QDialog>(onForm); // the interest invoice's own form follows the print
            TInterestWindowPdfJobs jobs(out_.filePath(QStringLiteral("notes.pdf")));
            form->PrintDocuments(jobs, TPrintChoice{});
        }
        dialog->reject();
    };
    // Armed before Process(), which does not return until its modal form is closed by the handler.
    WhenModal<QDialog>(onForm);
    EXPECT_TRUE(window->Process());
    EXPECT_EQ(shown.size(), 2u) << "the notes, then the interest invoice; "
                                << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    EXPECT_TRUE(Charged());
    EXPECT_EQ(InterestInvoices().size(), 1);

    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    // K1 was the only invoice to charge, so no note is left and Process() reports false.
    EXPECT_FALSE(window->Process()) << "a charged invoice is not charged again";
    // No form came: the waiting hand must not close the next test's window.
    qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly));
    delete window;
}

TEST_F(InterestWindowTest, ANoteOnlyShownOrOfAnotherHandlingChargesNothing)
{
    WriteRates();
    auto* window = Run<TKamat>("FKV14");
    ASSERT_NE(window, nullptr);
    window->CBKamatSzamla->setChecked(true);
    // Each round leaves out one condition of a charge: item 0 is shown but not printed, item 1 is
    // printed but is another handling. K1 stays unflagged after the first, so the second round
    // still has a note.
    for (int handling : {0, 1}) {
        window->Teljesites->SetItemIndex(handling);
        WhenModal<QDialog>([&](QDialog* dialog) {
            auto* form = dynamic_cast<TGSzamlaForm*>(dialog);
            ASSERT_NE(form, nullptr);
            if (handling == 1) {
                TInterestWindowPdfJobs jobs(out_.filePath(QStringLiteral("notes.pdf")));
                form->PrintDocuments(jobs, TPrintChoice{});
            }
            dialog->reject();
        });
        EXPECT_TRUE(window->Process()) << handling;
        EXPECT_FALSE(Charged()) << handling;
        EXPECT_TRUE(InterestInvoices().isEmpty()) << handling;
    }
    delete window;
}

// With "kamatiktat" a printed note is filed inside its charge: the page in
// the book's folder and a document entry naming it, or, when the charge is
// refused (no interest article), neither, the book's number not used up
// and the invoice not flagged.
TEST_F(InterestWindowTest, APrintedNoteIsFiledWithItsChargeOrNotAtAll)
{
    WriteRates();
    constexpr int32_t kNotes = 1301;
    FileNotesInto(kNotes);
    // The book is new, so its first number is 1 and the page is kamat1.jpg.
    const QString page = PrgIni().DataDir + QStringLiteral("notes/kamat1.jpg");
    struct TCase {
        const char* name;
        QByteArray article;
        bool filed;
    };
    // The refused case must come first: once K1 is charged, no further note would be made for it.
    // The second case also gets number 1 only if the refusal used none up.
    for (const TCase& c : {TCase{"no interest article", "NINCS", false}, TCase{"charged", "KAMAT", true}}) {
        SCOPED_TRACE(c.name);
        Sysr().kamatcikk = c.article;
        auto* window = Run<TKamat>("FKV14");
        ASSERT_NE(window, nullptr);
        window->CBKamatSzamla->setChecked(true);
        window->SIODatum->SetDate(PackedDate{20, 7, 6, 30});
        QString filingNumber;
        WhenModal<QDialog>([&](QDialog* dialog) {
            auto* form = dynamic_cast<TGSzamlaForm*>(dialog);
            ASSERT_NE(form, nullptr);
            // The interest invoice's form follows only a charge that succeeded; armed in the
            // refused case, the handler would stay waiting for some later dialog.
            if (c.filed)
                WhenModal<QDialog>([](QDialog* invoice) { invoice->reject(); });
            TInterestWindowPdfJobs jobs(out_.filePath(QStringLiteral("notes.pdf")));
            form->PrintDocuments(jobs, TPrintChoice{});
            // Read after the print, because the number is put on the page while the note is filed.
            filingNumber = form->Current()->Text(QStringLiteral("*Iktatószám"));
            dialog->reject();
        });
        // True in both cases: a refused charge is told in a message box and does not fail the run.
        EXPECT_TRUE(window->Process());
        delete window;
        EXPECT_EQ(Charged(), c.filed);
        EXPECT_EQ(QFile::exists(page), c.filed);
        EXPECT_EQ(DocumentEntries(kNotes), c.filed ? 1 : 0);
        EXPECT_EQ(LastFilingNumber(kNotes), c.filed ? 1 : 0);
        if (c.filed)
            EXPECT_EQ(filingNumber, QStringLiteral("1"));
        else
            EXPECT_TRUE(!boxes_.Boxes().empty() && boxes_.LastBox().Text.startsWith(u"Kamat cikk nem létezik"));
    }
}

// "&Lista" (F6) serves "Partner:": the partner list opens at the typed
// code and its choice lands in the field with the partner's name.
TEST_F(InterestWindowTest, TheListOfThePartnerFieldPutsTheChosenPartnerIntoIt)
{
    WriteRates();
    auto* window = Run<TKamat>("FKV14");
    ASSERT_NE(window, nullptr);
    // Focus only moves inside an active window, hence activateWindow() and the waits before the
    // checks.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->CBKamatSzamla->setChecked(true); // "Számla dátum" takes the focus only with an invoice
    window->SIODatum->Activate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->SIODatum->hasFocus(); }));
    EXPECT_FALSE(window->BtnLista->isEnabled()) << "only for the partner";
    window->partner->Activate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->BtnLista->isEnabled(); }));
    window->partner->SetText(QStringLiteral("C"));
    window->BtnLista->click();
    // The list is a child of the window and is driven directly, without WhenModal, since click()
    // has already returned here.
    auto* list = window->findChild<TUgyfLis*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    // The typed C is not a full code; the list stands on C1, which begins with it.
    EXPECT_EQ(list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed(), QStringLiteral("C1"));
    list->BtnRendben->click();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->partner->Text() == QStringLiteral("C1"); }))
        << window->partner->Text().toStdString();
    EXPECT_EQ(window->PartnerName->text(), QStringLiteral("Kamatos Vevő"));
    delete window;
}

TEST_F(InterestWindowTest, WithoutARateFileTheWindowSaysSoAndCloses)
{
    boxes_.Answer(1);
    // Rate files are looked for in the data folder and in the program folder; with one present in
    // either, the message would not come.
    QFile::remove(PrgIni().ProgramDir + QStringLiteral("KAMAT.INI")); // the installation's own table
    // Made by the factory without showing it, so HasRateFiles() can be asked first. The QPointer
    // turns null if the window is deleted on closing; deleting that null pointer at the end does
    // nothing.
    QPointer<TKamat> window = qobject_cast<TKamat*>(FunctionFactory(QStringLiteral("FKV14"))(nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HasRateFiles()) << window->KamatTabla->itemData(0).toString().toStdString();
    window->show();
    // The message and the close need the event loop; it is turned at most 20 times, and no more
    // once the window is gone.
    for (int n = 0; n < 20 && window; ++n)
        QCoreApplication::processEvents();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nem létezik: kamat*.ini"));
    EXPECT_TRUE(!window || !window->isVisible());
    delete window.data();
}

} // namespace
