/*
 * Takes the invoice print form from bare page arithmetic up to finished PDF files. A test writes
 * mask layouts, hands the form documents through BizAdd, either a bare TBiz with a line count or
 * the image TSzamla makes of a stored voucher, and has Prepare succeed before it asks for text,
 * pictures or print jobs. Handlers for modal windows are registered ahead of the call that opens
 * the window, because that call comes back after the window has closed. Sysr() and PrgIni() hold
 * settings shared by the whole program, so several tests put a changed value back at their end.
 */
#include "app/print/TGSzamlaForm.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/notes/Tnoteszlap.h"
#include "app/print/DefaultInvoiceMask.h"
#include "app/print/SzamlaPages.h"
#include "app/print/TGszFontForm.h"
#include "app/print/TSzamla.h"
#include "app/print/TXPrintDialog.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/ALTNEV.h"
#include "schema/records/VEVOKX.h"
#include "tests/app/print/PrintFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QPainter>
#include <QTextEdit>
#include <QDir>
#include <QRegularExpression>
#include <QFileDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace printtest {
namespace {

// A home-currency amount as the print writes it.
QString GSzamlaFormMoney(double value)
{
    return TPrfStdNumbers::FloatToNumStr(value, 2) + u" Ft"_qs;
}

// Without layout 1 the final layout's capacity F divides the lines, rounded up and at least one
// page, so 11 lines at 10 make 2 pages. With layout 1 the earlier pages take R lines each and the
// last takes the rest: 45 lines at R 20 are 20, 20 and 5, three pages.
TEST(SzamlaPages, PaginationOfTheLines)
{
    const struct {
        const char* id;
        // finalLines is the F of the case names, the item rows of layout 0, the last page;
        // otherLines further down is R, the rows of layout 1. F = 0 must not be divided by: all 7
        // lines count as one page.
        int lines, finalLines;
        bool layout1;
        int otherLines;
        bool layout2;
        // The two differ where an extra layout exists: 5 lines with layout 2 are one page of
        // lines, but two pages can be selected.
        int pages, selectable;
    } cases[] = {
        {"F lines without layout 1", 10, 10, false, 0, false, 1, 1},
        {"F + 1 lines without layout 1", 11, 10, false, 0, false, 2, 2},
        {"no lines", 0, 10, false, 0, false, 1, 1},
        {"F = 0", 7, 0, false, 0, false, 1, 1},
        {"25 lines, F 10, R 20", 25, 10, true, 20, false, 2, 2},
        {"45 lines, F 10, R 20", 45, 10, true, 20, false, 3, 3},
        {"layout 1 of 0 lines counts as none", 25, 10, true, 0, false, 3, 3},
        {"extra layout", 5, 10, false, 0, true, 1, 2},
    };
    for (const auto& c : cases) {
        const TSzamlaPages pages = PaginateLines(c.lines, c.finalLines, c.layout1, c.otherLines, c.layout2);
        EXPECT_EQ(pages.pageCount, c.pages) << c.id;
        EXPECT_EQ(pages.SelectablePages(), c.selectable) << c.id;
    }
    const TSzamlaPages pages = PaginateLines(25, 10, true, 20, true);
    int first = 0, last = 0;
    // LinesOf answers through its last two arguments with line numbers counted from 1, both ends
    // included.
    pages.LinesOf(1, 25, first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 20));
    pages.LinesOf(2, 25, first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(21, 25));
    EXPECT_EQ(pages.LayoutOf(1), 1);
    EXPECT_EQ(pages.LayoutOf(2), 0);
    EXPECT_EQ(pages.LayoutOf(3), 2);
}

// The result holds line numbers counted from 1, not indexes. Lines of equal code must keep their
// numeric order: compared as unpadded text, 10, 11 and 12 would come before 2.
TEST(SzamlaPages, LineOrderByArticleCodePadsTheLineNumber)
{
    std::vector<QString> codes(12, u"A"_qs);
    codes[0] = QString();  // no code: last
    codes[3] = u"B"_qs;
    const std::vector<int> order = LineOrder(codes, true);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 4, 1}));
    EXPECT_EQ(LineOrder(codes, false)[9], 10);
}

// Gives each test a mask file of its own in the data folder and short ways to fill it, to make a
// document for it and to read the page shown. A test writes its layouts before Prepare, so that
// the form finds them in the file.
class SzamlaFormTest : public PrintTest {
protected:
    // Qt needs its application object before the first widget or font is made, so it is set up
    // ahead of all tests of the suite.
    static void SetUpTestSuite()
    {
        TestApplication();
    }

    void SetUp() override
    {
        PrintTest::SetUp();
        // Documents name their mask without a folder, as "teszt.wms", so the file has to lie in
        // the data folder under that name. The path is built after the base set-up has run.
        maskPath_ = PrgIni().DataDir + u"teszt.wms"_qs;
        TMaskFile::Create(NullTemplateFolder(), maskPath_);
    }

    // A field given no text repeats its name as text, which is how markers such as "L0" come to
    // print. The test is for a null string, so an empty but non-null text is kept as it is.
    static TMaskField Field(const QString& name, int left, int top, const QString& text = QString())
    {
        TMaskField field;
        field.name = name;
        field.text = text.isNull() ? name : text;
        field.left = left;
        field.top = top;
        field.width = 300;
        field.fontSize = 9;
        return field;
    }

    // A layout marked by a literal, with the line number of each item row.
    void WriteLayout(int page, int items, const std::vector<TMaskField>& more = {})
    {
        TMaskPage layout;
        layout.itemCount = items;
        layout.rowDistance = 20;
        // The marker is field 0 and the line number field 1; the fields of a test follow from
        // index 2, and code that edits the layout later counts on this order. A name with "+"
        // prints once for each item row, one with "*" once for the document.
        layout.fields = {Field(u"L"_qs + QString::number(page), 0, 0), Field(u"+Sor"_qs, 0, 100)};
        layout.fields.insert(layout.fields.end(), more.begin(), more.end());
        TMaskFile(maskPath_).WritePage(u"Teszt"_qs, page, layout);
    }

    // A document without a stored voucher behind it. Its rows carry no texts; PrintLineCount alone
    // decides the pages, and the form supplies the numbers that "+Sor" prints.
    static std::unique_ptr<TBiz> Document(int lines)
    {
        auto biz = std::make_unique<TBiz>();
        biz->MaskName = u"teszt.wms"_qs;
        biz->PrintLineCount = lines;
        biz->SetText(u"*Számlaszám"_qs, u"SZ-1"_qs);
        return biz;
    }

    // The text lines of the shown page.
    static QStringList Shown(const TGSzamlaForm& form)
    {
        QStringList lines = form.PageText();
        // Qt compares a null string equal to an empty one, so this drops all empty lines, and
        // tests can count the rest without regard to the blank space between fields.
        lines.removeAll(QString());
        return lines;
    }

    // Full path, used to write the layouts; a document refers to the same file by its bare name.
    QString maskPath_;
};

TEST_F(SzamlaFormTest, PagesTakeTheirLayoutAndLines)
{
    WriteLayout(0, 10);
    WriteLayout(1, 20);
    // A layout 2 without item rows adds the extra page: pageCount stays 2 while SelectablePages
    // becomes 3.
    WriteLayout(2, 0);
    TGSzamlaForm form;
    form.BizAdd(Document(25), u"SZ-1"_qs);
    ASSERT_TRUE(form.Prepare());
    EXPECT_EQ(form.Pages().pageCount, 2);
    EXPECT_EQ(form.Pages().SelectablePages(), 3);
    // Prepare leaves page 1 shown, so it is read before any SetPage. The marker and 20 line
    // numbers make 21 lines.
    QStringList page1 = Shown(form);
    EXPECT_EQ(page1.size(), 21);
    EXPECT_EQ(page1.front(), u"L1"_qs);
    EXPECT_EQ(page1[1], u"1"_qs);
    EXPECT_EQ(page1.back(), u"20"_qs);
    form.SetPage(2);
    EXPECT_EQ(Shown(form), (QStringList{u"L0"_qs, u"21"_qs, u"22"_qs, u"23"_qs, u"24"_qs, u"25"_qs}));
    // The extra page takes no item lines, so its marker is all that is left.
    form.SetPage(3);
    EXPECT_EQ(Shown(form), QStringList{u"L2"_qs});
}

TEST_F(SzamlaFormTest, FinalLinesWithoutAnOtherLayoutFitOnePage)
{
    WriteLayout(0, 10);
    TGSzamlaForm form;
    form.BizAdd(Document(10), u"SZ-1"_qs);
    ASSERT_TRUE(form.Prepare());
    EXPECT_EQ(form.Pages().SelectablePages(), 1);
    // The marker and the ten line numbers: a full last page must not start another one.
    EXPECT_EQ(Shown(form).size(), 11);
}

TEST_F(SzamlaFormTest, CopyLabelPageCounterAndNoteBlock)
{
    // With three copies the first is labelled "3/1", and of the field's text "A|B" it takes the
    // part before the bar, which makes "3/1 A".
    Sysr().szamlapld = 3;
    WriteLayout(0, 10, {Field(u"*Példány"_qs, 400, 0, u"A|B"_qs), Field(u"*Oldal"_qs, 400, 40, QString(u""_qs)),
                        Field(u"*Fuvar"_qs, 0, 300), Field(u"*Megjegyzés1"_qs, 0, 600)});
    {
        // Field() has no argument for zeroToNote, so the layout is read back, changed and written
        // again.
        TMaskPage page;
        TMaskFile mask(maskPath_);
        mask.ReadPage(u"Teszt"_qs, 0, page);
        // Index 4 is "*Fuvar", after the marker, "+Sor", "*Példány" and "*Oldal". With the flag
        // set, a document value of "0" is left off the page and the field's mask text goes to the
        // note block.
        page.fields[4].zeroToNote = true;
        page.fields[4].text = u"Fuvar nélkül"_qs;
        mask.WritePage(u"Teszt"_qs, 0, page);
    }
    auto biz = Document(2);
    biz->SetText(u"*Fuvar"_qs, u"0"_qs);
    biz->SetText(u"*Megjegyzés1"_qs, u"Köszönjük"_qs);
    TGSzamlaForm form;
    form.BizAdd(std::move(biz), u"SZ-1"_qs);
    ASSERT_TRUE(form.Prepare());
    const QStringList text = Shown(form);
    // The marker and the copy label both have top 0 and so share the first text line, hence the
    // check of its end only. The page counter at top 40 makes the second line.
    EXPECT_TRUE(text.front().endsWith(u"3/1 A"_qs)) << text.front().toStdString();
    EXPECT_TRUE(text[1].endsWith(u"1/1"_qs)) << text[1].toStdString();
    // The lines are joined by bars so that a line holding just 0 is found; a search for a plain 0
    // would also hit the marker "L0".
    EXPECT_FALSE(text.join(u'|').contains(u"|0|"_qs));  // the zero value is not printed
    EXPECT_EQ(form.NoteBlock().trimmed(), u"Fuvar nélkül"_qs);
    // The note block is put in front of the document's own first remark, on the same line.
    EXPECT_TRUE(text.back().startsWith(u"Fuvar nélkül Köszönjük"_qs)) << text.back().toStdString();

    // The flag is looked at while a page is rendered, so the page must be rendered again. The
    // label then takes the part after the bar and loses its count of copies.
    form.Current()->Correction = true;
    form.RenderPage();
    EXPECT_TRUE(Shown(form).front().endsWith(u"B"_qs));
    EXPECT_FALSE(Shown(form).front().contains(u"3/1"_qs));
}

TEST(SzamlaFormText, ALongTextEndsInDotsOnTheLastLineThatFits)
{
    // This test has no fixture, and font metrics need the application object as well.
    TestApplication();
    QFont font(u"DejaVu Sans"_qs);
    font.setPixelSize(12);
    // The rectangles are measured in line heights of the font itself, so they hold exactly two and
    // three lines whatever height the installed font has.
    const int lineHeight = QFontMetrics(font).height();
    const QRect twoLines(0, 0, 120, 2 * lineHeight);
    const QStringList lines =
        TGSzamlaForm::FieldLines(u"egy kettő három négy öt hat hét nyolc kilenc tíz tizenegy"_qs, font, twoLines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(u"..."_qs));
    EXPECT_TRUE(lines[0].startsWith(u"egy kettő"_qs));
    // A word too wide for the field has no blank to break at. It is cut on the first line and ends
    // in dots, though the rectangle has room for three lines.
    const QStringList word = TGSzamlaForm::FieldLines(u"Megszentségteleníthetetlenségeskedéseitekért"_qs, font,
                                                      QRect(0, 0, 80, 3 * lineHeight));
    ASSERT_EQ(word.size(), 1);
    EXPECT_TRUE(word[0].endsWith(u"..."_qs));
    // A text that fits comes back unchanged, without dots.
    EXPECT_EQ(TGSzamlaForm::FieldLines(u"rövid"_qs, font, twoLines), QStringList{u"rövid"_qs});
}

TEST_F(SzamlaFormTest, AMissingMaskIsReportedAndTheFormDoesNotOpen)
{
    auto biz = Document(1);
    biz->MaskName = u"nincs.wms"_qs;
    TGSzamlaForm form;
    form.BizAdd(std::move(biz), u"SZ-1"_qs);
    // Prepare itself reports the missing file and returns false; a caller must not go on to show
    // the form then.
    EXPECT_FALSE(form.Prepare());
    // Stops the test when no message came, since LastBox below needs one to look at.
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Az állomány nem található (2) ("_qs + PrgIni().ProgramDir))
        << boxes_.LastBox().Text.toStdString();
}

// The voucher print as the voucher windows run it: the stored voucher, the
// mask the system parameters name, the form shown and left by Esc.
TEST_F(SzamlaFormTest, TheVoucherPrintShowsTheFormOverTheDefaultMask)
{
    WriteDefaultInvoiceMask(NullTemplateFolder(), PrgIni().DataDir + u"szamla.wms"_qs);
    // The mask is looked up by the voucher's type, and the voucher below is stored as type 1.
    Sysr().wszmaszk[1] = u"szamla.wms"_qs;
    const auto header = StoreVoucher(1, "SZ1", TaxedLines(3));
    QStringList shown;
    // The handler is registered now but runs inside AddToPrintForm, once the form is open. It
    // copies the text out before closing, because the form is not there to ask afterwards.
    WhenModal<QDialog>([&](QDialog* window) {
        auto* form = static_cast<TGSzamlaForm*>(window);
        shown = form->PageText();
        form->close();
    });
    TSzamla szamla;
    szamla.SetHeader(header);
    EXPECT_TRUE(szamla.AddToPrintForm(u"SZ1"_qs, true));
    const QString text = shown.join(u'\n');
    EXPECT_TRUE(text.contains(u"Vásárló Bt."_qs)) << text.toStdString();
    // Three lines of 1270 with tax make 3810, the amount expected in words.
    EXPECT_TRUE(text.contains(u"azaz Háromezer-nyolcszáztíz forint"_qs)) << text.toStdString();
}

// The builder's field-code hook: the customer's own code and name of an
// article it lists, ours of another, and a partner's user field.
TEST_F(SzamlaFormTest, TheCustomersArticleCodesAndAPartnersUserField)
{
    auto customer = Zero<schema::VEVOKX_Record>();
    vouchers::SetText(customer.cikk, kArticle);
    vouchers::SetText(customer.vevo, kCustomer);
    vouchers::SetText(customer.szkod, "VK-1");
    // Record texts are bytes of code page 1250, where F5 is "ő" and E9 is "é". A hex escape runs
    // on over hex digits, so a letter from a to f right after it would have to start a new
    // literal.
    vouchers::SetText(customer.sznev, "Vev\xF5i megnevez\xE9s");
    InsertRecord(man_.Vevokx(), customer);
    // "ENG" is the code of a user field here, the one the mask names in brackets; it is not the
    // language "ENG" of the next test.
    InsertFieldDefs({{"UGYFEL", 1, "ENG", 's', 20}});
    {
        TCtkiegx fields(man_.Utkieg(), nullptr);
        // The key is eight bytes filled up with blanks and has no terminator, so the customer's
        // code may be at most eight characters long.
        char key[8];
        std::memset(key, ' ', sizeof key);
        std::memcpy(key, kCustomer, std::strlen(kCustomer));
        fields.ReadRecord(key);
        // The key goes to the start of the buffer before Post, so that the record is filed under
        // this partner.
        std::memcpy(fields.Buffer(), key, sizeof key);
        const QByteArray permit = "NEB-77/2007";
        // The value is stored with its length in front: a byte of 11, then the 11 characters of
        // the permit.
        fields.SetFieldValue(char(permit.size()) + permit, 1);
        ASSERT_TRUE(fields.Post());
    }
    Sysr().ugyffield = true;
    WriteLayout(0, 10, {Field(u"+VevőCikk-kód"_qs, 100, 100), Field(u"+VevőCikknév"_qs, 300, 100),
                        Field(u"*[XYZ]"_qs, 0, 60, u"marad"_qs), Field(u"*Engedély [ENG]"_qs, 0, 80)});
    Sysr().wszmaszk[1] = u"teszt.wms"_qs;
    // The first line leaves its article at the default, the one the customer lists under "VK-1";
    // "CIKK2" has no such entry and must fall back to our code and name.
    const auto header = StoreVoucher(1, "SZ1", {{1000, 1}, {500, 1, 2, 27, "CIKK2"}});
    QStringList shown;
    WhenModal<QDialog>([&](QDialog* window) {
        shown = Shown(*static_cast<TGSzamlaForm*>(window));
        window->close();
    });
    TSzamla szamla;
    szamla.SetHeader(header);
    ASSERT_TRUE(szamla.AddToPrintForm(u"SZ1"_qs, true));
    const QString text = shown.join(u'\n');
    EXPECT_TRUE(text.contains(u"VK-1"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Vevői megnevezés"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"CIKK2"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Áru CIKK2"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"marad"_qs)) << "no field of that code: the mask's text";
    EXPECT_TRUE(text.contains(u"NEB-77/2007"_qs)) << text.toStdString();
    Sysr().ugyffield = false;
}

// A field of a mask in another language prints the article's name in that
// language where the names list has one.
TEST_F(SzamlaFormTest, ALanguageFieldPrintsTheArticlesNameInThatLanguage)
{
    // The names list is a table file of its own and has to exist before the record goes in.
    CreateCompanyTables(installation_, u"07"_qs, {u"ALTNEV.BDT"_qs});
    auto name = Zero<schema::ALTNEV_Record>();
    name.tipus = 2;
    // Code and language are copied without a terminator; the rest of each field stays as Zero left
    // it.
    std::memcpy(name.kod, kArticle, std::strlen(kArticle));
    std::memcpy(name.nyelv, "ENG", 3);
    vouchers::SetText(name.nev, "Steel screw");
    InsertRecord(man_.Altnev(), name);
    TMaskField english = Field(u"+Cikknév"_qs, 100, 100);
    // The language belongs to the single field, not to the whole mask. The second article has no
    // record in the list and shows the fallback.
    english.language = u"ENG"_qs;
    WriteLayout(0, 10, {english});
    Sysr().wszmaszk[1] = u"teszt.wms"_qs;
    const auto header = StoreVoucher(1, "SZ1", {{1000, 1}, {500, 1, 2, 27, "CIKK2"}});
    QStringList shown;
    WhenModal<QDialog>([&](QDialog* window) {
        shown = Shown(*static_cast<TGSzamlaForm*>(window));
        window->close();
    });
    TSzamla szamla;
    szamla.SetHeader(header);
    ASSERT_TRUE(szamla.AddToPrintForm(u"SZ1"_qs, true));
    const QString text = shown.join(u'\n');
    EXPECT_TRUE(text.contains(u"Steel screw"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Áru CIKK2"_qs)) << "no name in that language: ours";
}

// "Megjegyzés" of the print form opens the voucher's notes page on the
// stored header.
TEST_F(SzamlaFormTest, TheNoteCommandOpensTheVouchersNotesPage)
{
    WriteLayout(0, 10);
    Sysr().wszmaszk[1] = u"teszt.wms"_qs;
    const auto header = StoreVoucher(1, "SZ1", {{1000, 1}});
    QByteArray owner;
    QString title;
    WhenModal<QDialog>([&](QDialog* window) {
        auto* form = static_cast<TGSzamlaForm*>(window);
        // Registered while the print form is already open and before the command is triggered,
        // since trigger() does not return until the notes page is left.
        WhenModal<Tnoteszlap>([&](Tnoteszlap* page) {
            title = page->windowTitle();
            // Title and owner are copied while the page exists; the checks run after both windows
            // are gone.
            owner = page->Page.Owner;
            page->reject();
        });
        QAction* note = nullptr;
        for (QAction* action : form->findChildren<QAction*>())
            if (action->text() == u"Megjegyzés"_qs)
                note = action;
        ASSERT_NE(note, nullptr);
        note->trigger();
        form->close();
    });
    PrintShownVoucher(nullptr, header);
    EXPECT_TRUE(title.startsWith(u"Feljegyzések"_qs)) << title.toStdString();
    // The owner is handed over as the bytes of a whole header. Its size must match in full, but
    // just the leading key bytes are compared, as they tell which voucher it is.
    ASSERT_EQ(owner.size(), qsizetype(sizeof header));
    EXPECT_EQ(std::memcmp(owner.constData(), &header, vouchers::kVoucherKeyLength), 0);
}

// A printer stand-in: each job a PDF file of its own, its tray and its
// pages recorded.
class TRecordingJobs : public TPrintJobs {
public:
    struct TJob {
        int tray;
        int pages;
    };
    explicit TRecordingJobs(const QString& folder) : folder_(folder) {}
    // Each call starts a new job with a file of its own and replaces the writer before it, which
    // ends that writer's file. The device returned by an earlier call must not be used after this.
    QPagedPaintDevice& Begin(int tray) override
    {
        // The entry goes in first, because the writer keeps a reference to its page count and the
        // file name takes the new size: the first job is "job1.pdf". Pages start at 1, since a PDF
        // writer opens on its first page without a call of newPage.
        jobs.push_back({tray, 1});
        writer_ = std::make_unique<TWriter>(folder_ + u"/job"_qs + QString::number(jobs.size()) + u".pdf"_qs,
                                            jobs.back().pages);
        return *writer_;
    }
    std::vector<TJob> jobs;

private:
    class TWriter : public QPdfWriter {
    public:
        // The count belongs to the entry in jobs, so it can still be read after the writer is
        // gone. The reference holds until the next Begin, whose push_back may move the entries.
        TWriter(const QString& file, int& pages) : QPdfWriter(file), pages_(pages) {}
        bool newPage() override
        {
            // Counts the page breaks asked for; with the 1 set in Begin this gives the pages of
            // the job.
            ++pages_;
            return QPdfWriter::newPage();
        }

    private:
        int& pages_;
    };
    QString folder_;
    std::unique_ptr<TWriter> writer_;
};

TEST_F(SzamlaFormTest, TheIssuerIsTheSignatoryOrElseTheUserLoggedIn)
{
    WriteLayout(0, 10, {Field(u"*Kiállító"_qs, 0, 300)});
    PrgIni().UserNumber = 3;
    TGSzamlaForm form;
    // The first document leaves the issuer unset and so takes the name of user 3; the second
    // brings a text of its own, which wins.
    form.BizAdd(Document(1), u"SZ-1"_qs);
    auto signed_ = Document(1);
    signed_->SetText(u"*Kiállító"_qs, u"Nagy Béla"_qs);
    form.BizAdd(std::move(signed_), u"SZ-2"_qs);
    ASSERT_TRUE(form.Prepare());
    EXPECT_TRUE(form.PageText().contains(u"Kiss Anna"_qs)) << form.PageText().join(u'|').toStdString();
    // Choosing a row of the list changes the current document and renders it at once, without a
    // call of RenderPage.
    form.findChild<QListWidget*>(u"BizList"_qs)->setCurrentRow(1);
    EXPECT_TRUE(form.PageText().contains(u"Nagy Béla"_qs)) << form.PageText().join(u'|').toStdString();
    PrgIni().UserNumber = 0;
}

// A bar-code field draws bars in place of its text and leaves the line
// printer's text without it; a text the symbology cannot hold prints as
// text.
TEST_F(SzamlaFormTest, BarCodeFields)
{
    // Puts the code's text at x 100, 50 pixels high; the pixel checks below are worked out from
    // these two numbers.
    auto code = [](const QString& text, int type, int top) {
        TMaskField field = Field(text, 100, top);
        field.barcode = uint8_t(type);
        field.height = 50;
        return field;
    };
    // Types 15 EAN-13, 12 POSTNET (its half bars), 13 Codabar.
    WriteLayout(0, 10, {code(u"5901234123457"_qs, 15, 400), code(u"59O1"_qs, 15, 500), code(u"12345"_qs, 12, 600),
                        code(u"12x"_qs, 13, 700)});
    TGSzamlaForm form;
    form.BizAdd(Document(1), u"SZ-1"_qs);
    ASSERT_TRUE(form.Prepare());
    const QString text = form.PageText().join(u'\n');
    // The first and third code are drawn as bars and vanish from the text. "59O1" has a letter O,
    // which EAN-13 cannot hold, and "12x" a letter outside Codabar's set, so both stay readable.
    EXPECT_FALSE(text.contains(u"5901234123457"_qs));
    EXPECT_FALSE(text.contains(u"12345"_qs));
    EXPECT_TRUE(text.contains(u"59O1"_qs));
    EXPECT_TRUE(text.contains(u"12x"_qs));
    // The image is not filled beforehand, so the white pixels expected below have to come from the
    // picture itself.
    QImage page(form.Picture().boundingRect().size(), QImage::Format_RGB32);
    QPainter painter(&page);
    painter.drawPicture(0, 0, form.Picture());
    painter.end();
    // Module 2: the guard's bar, its space, its bar; 80 % of the height.
    EXPECT_EQ(page.pixelColor(100, 410), QColor(Qt::black));
    // Each module is two pixels wide from x 100 on: 100 and 101 are the first bar, 102 and 103 the
    // space, 104 and 105 the second bar.
    EXPECT_EQ(page.pixelColor(101, 410), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(102, 410), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(104, 410), QColor(Qt::black));
    // Of the field's 50 pixels the bars take 40, from 400 to 439, so y 445 is already below them.
    EXPECT_EQ(page.pixelColor(100, 445), QColor(Qt::white));
    // POSTNET: a full bar, then digit 1 starts with a half bar in the lower
    // two fifths of its 40 pixels.
    EXPECT_EQ(page.pixelColor(100, 605), QColor(Qt::black));
    // The second bar starts six pixels on, at 106. Two fifths of 40 are 16, so it covers 624 to
    // 639: y 605 is above it and y 635 inside it.
    EXPECT_NE(page.pixelColor(106, 605), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(106, 635), QColor(Qt::black));
}

TEST_F(SzamlaFormTest, TraysOfTheSummaryPage)
{
    WriteLayout(0, 10);
    WriteLayout(1, 10);
    TGSzamlaForm form;
    form.BizAdd(Document(25), u"SZ-1"_qs);  // three pages
    ASSERT_TRUE(form.Prepare());
    // Where the two trays differ, each page becomes a job of its own, as the tray is set when a
    // job begins. The second tray takes the last page of the document.
    struct TCase {
        const char* name;
        // A second tray of -1 stands for none, and one equal to the default changes nothing
        // either: both cases end in a single job.
        int defaultTray, secondTray;
        // When set, the second tray serves the last page of the first copy alone, so the second
        // copy's last page goes back to tray 1: 1, 1, 2, then 1, 1, 1.
        bool firstCopyOnly;
        // Pages count from 1, and a "to" of 0 means up to the last page.
        int from, to;
        std::vector<int> trays;  // of the jobs; one job of six pages when one tray
    } cases[] = {
        {"one tray", 0, -1, false, 1, 0, {0}},
        {"two trays", 1, 2, false, 1, 0, {1, 1, 2, 1, 1, 2}},
        {"cheque", 1, 2, true, 1, 0, {1, 1, 2, 1, 1, 1}},
        {"cheque with equal trays", 1, 1, true, 1, 0, {1}},
        {"two trays from page 2", 1, 2, false, 2, 3, {1, 2, 1, 2}},
    };
    for (const TCase& c : cases) {
        TRecordingJobs jobs(installation_.RootDir());
        TPrintChoice choice;
        choice.copies = 2;
        choice.defaultTray = c.defaultTray;
        choice.secondTray = c.secondTray;
        choice.firstCopyOnly = c.firstCopyOnly;
        choice.from = c.from;
        choice.to = c.to;
        // The same prepared form prints all the cases in turn, so a run must leave nothing behind
        // that alters the next one.
        form.PrintDocuments(jobs, choice);
        std::vector<int> trays;
        int pages = 0;
        for (const auto& job : jobs.jobs) {
            trays.push_back(job.tray);
            pages += job.pages;
        }
        EXPECT_EQ(trays, c.trays) << c.name;
        // Two copies of the three pages make 6; pages 2 to 3 are 3 - 2 + 1 = 2 for each copy, 4 in
        // all.
        EXPECT_EQ(pages, 2 * (c.to == 0 ? 3 : c.to - c.from + 1)) << c.name;
    }
}

TEST_F(SzamlaFormTest, EachPrintedDocumentIsHandedOnAfterItsPages)
{
    WriteLayout(0, 10);
    WriteLayout(1, 10);
    TGSzamlaForm form;
    form.BizAdd(Document(25), u"SZ-1"_qs); // three pages
    form.BizAdd(Document(5), u"SZ-2"_qs);  // one page
    ASSERT_TRUE(form.Prepare());
    TRecordingJobs jobs(installation_.RootDir());
    std::vector<std::pair<TBiz*, int>> handed; // the document, pages printed by then
    // Runs inside PrintDocuments, so jobs holds just the pages sent so far: 3 after the first
    // document, 3 + 1 = 4 after the second.
    form.OnDocumentPrinted = [&](TGSzamlaForm& printing, TBiz& printed) {
        EXPECT_EQ(printing.Current(), &printed);
        EXPECT_FALSE(printing.Picture().isNull()) << "its page is still rendered";
        int pages = 0;
        for (const auto& job : jobs.jobs)
            pages += job.pages;
        handed.emplace_back(&printed, pages);
    };
    TPrintChoice choice;
    choice.copies = 1;
    form.PrintDocuments(jobs, choice);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_NE(handed[0].first, handed[1].first);
    EXPECT_EQ(handed[0].second, 3);
    EXPECT_EQ(handed[1].second, 4);
}

TEST_F(SzamlaFormTest, LinePrinterTextOfEveryPageAndItsSettings)
{
    WriteLayout(0, 10);
    WriteLayout(1, 10);
    {
        TGSzamlaForm form;
        form.BizAdd(Document(25), u"SZ-1"_qs);
        ASSERT_TRUE(form.Prepare());
        QTextEdit memo;
        // Each call adds its page to the memo and keeps what is there. The 25 lines at ten a page
        // make two pages on layout 1 and the last on layout 0, which the marker counts below rely
        // on.
        for (int page = 1; page <= 3; ++page) {
            form.SetPage(page);
            form.TextSzlaPrint(&memo);
        }
        const QStringList lines = memo.toPlainText().split(u'\n');
        EXPECT_EQ(lines.count(u"L1"_qs), 2);
        EXPECT_EQ(lines.count(u"L0"_qs), 1);
        EXPECT_TRUE(lines.contains(u"25"_qs));
        // Wrapping or a proportional font would break the columns, so TextSzlaPrint sets both on
        // the memo it is given.
        EXPECT_EQ(memo.lineWrapMode(), QTextEdit::NoWrap);
        EXPECT_EQ(memo.font().family(), form.LineFont);
        EXPECT_FALSE(form.LineFont.isEmpty());  // a fixed-pitch font until one is chosen

        // "Sornyomtató beállításai...": "&Pardon" keeps, "&Rendben" takes the choice.
        QAction* settings = nullptr;
        for (QAction* action : form.findChildren<QAction*>())
            if (action->text() == u"Sornyomtató beállításai..."_qs)
                settings = action;
        ASSERT_NE(settings, nullptr);
        const QString before = form.LineFont;
        // A handler serves one opening of the dialog, so the second trigger further down gets its
        // own.
        WhenModal<TGszFontForm>([](TGszFontForm* dialog) { dialog->reject(); });
        settings->trigger();
        EXPECT_EQ(form.LineFont, before);
        QString chosen;
        WhenModal<TGszFontForm>([&](TGszFontForm* dialog) {
            EXPECT_GT(dialog->Fontok->count(), 0);
            for (int n = 0; n < dialog->Fontok->count(); ++n)
                EXPECT_TRUE(QFontDatabase::isFixedPitch(dialog->Fontok->itemText(n)));
            dialog->Fontok->setCurrentIndex(dialog->Fontok->count() - 1);
            chosen = dialog->FontName();
            dialog->accept();
        });
        settings->trigger();
        // The form keeps at most 30 characters of the font's name; a longer one is cut.
        EXPECT_EQ(form.LineFont, chosen.left(30));
        form.LinePrinter = u"Mátrix"_qs;
        // Leaving the form is what stores the settings, and the block ends here so that the next
        // form reads them afresh.
        form.reject();  // a way out of the form
    }
    TGSzamlaForm again;  // the placement keeps the settings
    EXPECT_FALSE(again.LineFont.isEmpty());
    EXPECT_EQ(again.LinePrinter, u"Mátrix"_qs);
}

TEST_F(SzamlaFormTest, PrintingOnTheLinePrinterPrintsTheTextOfThePage)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty())
        GTEST_SKIP() << "pdftotext is missing: scripts/install-deps.sh installs poppler-utils";
    WriteLayout(0, 10, {Field(u"Összesen"_qs, 200, 60)});
    TGSzamlaForm form;
    form.BizAdd(Document(3), u"SZ-1"_qs);
    ASSERT_TRUE(form.Prepare());
    const QString pdf = installation_.RootDir() + u"sor.pdf"_qs;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Takes the printer directly, without the print dialog; the text is read back from the PDF it
    // writes.
    form.PrintLines(printer, TPrintChoice{});
    QProcess process;
    // The "-" sends the text to standard output, where it is read below; "-layout" keeps the
    // columns in place.
    process.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(u"L0"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Összesen"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"3"_qs));
}

// A background beside the mask sets the page's size and is drawn under the
// fields: a drawing (SVG) or a picture (PNG); a missing one is said once.
TEST_F(SzamlaFormTest, PageBackgrounds)
{
    installation_.WriteFile(PrgIni().DataDir + u"lap.svg"_qs,
                            "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='600'>"
                            "<rect x='0' y='0' width='400' height='600' fill='#ffffff'/>"
                            "<rect x='300' y='500' width='100' height='100' fill='#ff0000'/></svg>");
    QImage png(300, 200, QImage::Format_RGB32);
    png.fill(Qt::blue);
    ASSERT_TRUE(png.save(PrgIni().DataDir + u"lap.png"_qs));
    struct TCase {
        const char* file;
        QSize size;
        // The spot lies far from the one field at the top left. In the drawing it falls inside the
        // red square from 300, 500 to 400, 600, so a background drawn at the wrong size or place
        // is noticed.
        QPoint spot;
        QColor colour;
    } cases[] = {
        {"lap.svg", {400, 600}, {350, 550}, Qt::red},
        {"lap.png", {300, 200}, {250, 150}, Qt::blue},
        {"nincs.png", {794, 1123}, {700, 1000}, Qt::white},
    };
    for (const TCase& c : cases) {
        TMaskPage layout;
        layout.background = QString::fromLatin1(c.file);
        layout.itemCount = 10;
        layout.fields = {Field(u"L0"_qs, 0, 0)};
        TMaskFile(maskPath_).WritePage(u"Teszt"_qs, 0, layout);
        TGSzamlaForm form;
        form.BizAdd(Document(1), u"SZ-1"_qs);
        // The boxes add up over the cases, so each case compares with the count taken just before
        // its own Prepare.
        const size_t boxes = boxes_.Boxes().size();
        ASSERT_TRUE(form.Prepare()) << c.file;
        // The page takes the size of its background; for the missing file it falls back to 794 by
        // 1123 and stays white.
        EXPECT_EQ(form.Picture().boundingRect().size(), c.size) << c.file;
        QImage page(c.size, QImage::Format_RGB32);
        QPainter painter(&page);
        painter.drawPicture(0, 0, form.Picture());
        painter.end();
        EXPECT_EQ(page.pixelColor(c.spot), c.colour) << c.file;
        // Made a std::string because comparing two char pointers would compare addresses.
        const bool missing = std::string(c.file) == "nincs.png";
        ASSERT_EQ(boxes_.Boxes().size(), boxes + (missing ? 1 : 0)) << c.file;
        if (missing) {
            EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Az állomány nem található (2)"_qs));
            form.RenderPage();  // not said again
            EXPECT_EQ(boxes_.Boxes().size(), boxes + 1);
        }
    }
}

// Prints through Qt's PDF writer and reads the pages back with pdftotext.
class PdfPrintTest : public SzamlaFormTest {
protected:
    // Every case prints over the default invoice mask and reads the PDF back.
    void SetUp() override
    {
        SzamlaFormTest::SetUp();
        // A skip raised during set-up keeps the test body from running, so the tests need no check
        // of their own.
        if (QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty())
            GTEST_SKIP() << "pdftotext is missing: scripts/install-deps.sh installs poppler-utils";
        WriteDefaultInvoiceMask(NullTemplateFolder(), PrgIni().DataDir + u"szamla.wms"_qs);
        Sysr().wszmaszk[1] = u"szamla.wms"_qs;
    }
    // Prints the ticked documents of a prepared form without any dialog. Repeated calls write the
    // same file anew, and it is read while the printer still exists, so PrintDocuments must have
    // completed the file when it returns.
    QStringList PdfPages(TGSzamlaForm& form, int copies)
    {
        const QString pdf = installation_.RootDir() + u"szamla.pdf"_qs;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        TPrinterJobs jobs(printer);
        TPrintChoice choice;
        choice.copies = copies;
        form.PrintDocuments(jobs, choice);
        return PdfFilePages(pdf);
    }
    // The pages of a PDF file as pdftotext reads them.
    static QStringList PdfFilePages(const QString& pdf)
    {
        QProcess process;
        process.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
        EXPECT_TRUE(process.waitForFinished(60000));
        // pdftotext ends each page with a form feed, so three pages split into four pieces, the
        // last one empty. Just that piece is dropped; a blank page before it still counts.
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    // Prints the voucher as Ctrl+F4 does, through the print dialog's PDF
    // writer into the file; the printers the dialog offered.
    static QString PrintThroughTheDialog(const vouchers::THeader& header, const QString& pdf, int copies)
    {
        QString printers;
        // Three windows open out of each other: form, print dialog, file dialog. Each handler
        // registers the next one before the step that opens it, and all have run when
        // PrintShownVoucher returns, so the reference to printers stays valid.
        WhenModal<QDialog>([&printers, pdf, copies](QDialog* window) {
            auto* form = static_cast<TGSzamlaForm*>(window);
            WhenModal<TXPrintDialog>([&printers, pdf, copies](TXPrintDialog* dialog) {
                for (int i = 0; i < dialog->SioPrinters->count(); ++i)
                    printers += dialog->SioPrinters->itemText(i) + u'|';
                // The PDF writer is the last entry whatever printers the machine has.
                dialog->SioPrinters->setCurrentIndex(dialog->SioPrinters->count() - 1);
                dialog->SetCopies(copies);
                WhenModal<QFileDialog>([pdf](QFileDialog* files) {
                    files->selectFile(pdf);
                    // accept() is protected in QFileDialog, so it is called by name as a slot.
                    QMetaObject::invokeMethod(files, "accept");
                });
                dialog->accept();
            });
            // Returns after the print dialog has closed and the file is written; only then is the
            // form closed.
            Command(*form, u"Nyomt&atás"_qs)->trigger();
            form->close();
        });
        PrintShownVoucher(nullptr, header);
        return printers;
    }
    // The caption must match letter for letter, including an "&" that marks the shortcut key. An
    // unknown one is recorded as a failure and gives null.
    static QAction* Command(TGSzamlaForm& form, const QString& caption)
    {
        for (QAction* action : form.findChildren<QAction*>())
            if (action->text() == caption)
                return action;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
};

TEST_F(PdfPrintTest, AThreePageInvoiceOverTheDefaultMask)
{
    Sysr().szamlapld = 1;
    const auto header = StoreVoucher(1, "SZ1", TaxedLines(45));
    TGSzamlaForm form;
    TSzamla szamla;
    szamla.SetHeader(header);
    form.BizAdd(szamla.MakeImage(), u"SZ1"_qs);
    ASSERT_TRUE(form.Prepare());

    const QStringList pages = PdfPages(form, 1);
    ASSERT_EQ(pages.size(), 3);
    // Carried over the pages, so a line lost or repeated at a page break shows up as a gap in the
    // numbers.
    int lastLine = 0;
    for (int n = 0; n < 3; ++n) {
        const QString& page = pages[n];
        // The counter writes the total first: "3/1", "3/2", "3/3".
        EXPECT_TRUE(page.contains(u"3/"_qs + QString::number(n + 1))) << n;
        EXPECT_TRUE(page.contains(u"BORVIKA dorezozei rendszer"_qs)) << n;
        // The amount in words and the sum to pay belong to the last page and must be missing from
        // the other two.
        EXPECT_EQ(page.contains(u"azaz "_qs), n == 2) << n;
        EXPECT_EQ(page.contains(u"Fizetendő:"_qs), n == 2) << n;
        // The item lines in order, continuing from the page before.
        for (const QString& line : page.split(u'\n')) {
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            // An item row is known by its second word, the start of the article's name; the first
            // word is then its line number.
            if (words.size() > 2 && words[1] == u"Áru") {
                EXPECT_EQ(words[0].toInt(), lastLine + 1) << line.toStdString();
                lastLine = words[0].toInt();
            }
        }
    }
    // Needed because the loop above checks nothing if no row is recognised.
    EXPECT_EQ(lastLine, 45);
    // Compares just the first ten characters, "azaz Ötven"; the full sum is 45 times 1270, 57150.
    EXPECT_TRUE(pages[2].contains(u"azaz Ötvenhétezer-száz"_qs.left(10)));

    const QStringList copies = PdfPages(form, 2);
    ASSERT_EQ(copies.size(), 6);
    // The copies come one after the other, all three pages of the first before the second. The
    // page counters start with "3/", so they cannot be taken for the labels "2/1" and "2/2".
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(copies[n].contains(n < 3 ? u"2/1"_qs : u"2/2"_qs)) << n;
}

// The print dialog ends its printers with Qt's PDF writer, chosen when no
// printer is installed; the file it asks for is named after the voucher.
TEST_F(PdfPrintTest, ThePrintDialogPrintsToAPdfFileNamedAfterTheVoucher)
{
    Sysr().szamlapld = 1;
    const auto header = StoreVoucher(1, "SZ/7", TaxedLines(2));
    const QString pdf = installation_.RootDir() + u"kimenet.pdf"_qs;
    QString offered, suffix;
    // The file dialog offers the voucher's name before the test names the file.
    WhenModal<QFileDialog>([&](QFileDialog* files) {
        // This handler reads and leaves the dialog open; the one PrintThroughTheDialog registers
        // later selects the file and accepts. "fileNameEdit" is the name of the input line in Qt's
        // own file dialog.
        offered = files->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text();
        suffix = files->defaultSuffix();
    });
    const QString printers = PrintThroughTheDialog(header, pdf, 2);
    EXPECT_TRUE(printers.endsWith(u"PDF állomány|"_qs)) << printers.toStdString();
    // The slash of the voucher's number cannot stand in a file name and becomes an underscore.
    EXPECT_EQ(offered, u"SZ_7"_qs);
    EXPECT_EQ(suffix, u"pdf"_qs);
    const QStringList pages = PdfFilePages(pdf);
    ASSERT_EQ(pages.size(), 2);  // two copies of one page
    EXPECT_TRUE(pages[0].contains(u"Vásárló Bt."_qs)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"2/1"_qs));
    EXPECT_TRUE(pages[1].contains(u"2/2"_qs));
}

// "Nyomtatás állományba" offers PDF beside the pictures and the text: every
// page of the document as it prints; the text file's columns keep apart.
TEST_F(PdfPrintTest, SavingToAFileOffersPdfAndText)
{
    Sysr().szamlapld = 1;
    TGSzamlaForm form;
    TSzamla szamla;
    szamla.SetHeader(StoreVoucher(1, "SZ1", TaxedLines(45)));
    form.BizAdd(szamla.MakeImage(), u"SZ1"_qs);
    ASSERT_TRUE(form.Prepare());
    const QString pdf = installation_.RootDir() + u"SZ1.pdf"_qs;
    QStringList filters;
    WhenModal<QFileDialog>([&](QFileDialog* files) {
        filters = files->nameFilters();
        // The filter chosen decides the format to be written, so it is selected before the dialog
        // is accepted.
        files->selectNameFilter(u"PDF (*.pdf)"_qs);
        files->selectFile(pdf);
        QMetaObject::invokeMethod(files, "accept");
    });
    Command(form, u"Nyomtatás állományba"_qs)->trigger();
    EXPECT_EQ(filters, (QStringList{u"JPEG (*.jpg)"_qs, u"Bitmap (*.bmp)"_qs, u"Text (*.txt)"_qs, u"PDF (*.pdf)"_qs}));
    const QStringList pages = PdfFilePages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains(u"azaz "_qs));
    // Saving goes through all pages, but the form must show the page it was on before.
    EXPECT_EQ(form.Page(), 1);

    const QString text = installation_.RootDir() + u"SZ1.txt"_qs;
    ASSERT_TRUE(form.SavePage(text, TGSzamlaForm::SaveText));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text file is written in code page 1250, not UTF-8.
    const QString lines = FromCp1250(file.readAll());
    // Amounts and their neighbours must keep a blank between them. Each line is 2 pieces at 500,
    // net 1000, which with 27% tax makes the 1270 behind the totals in these tests.
    EXPECT_TRUE(lines.contains(TPrfStdNumbers::FloatToNumStr(2, 2) + u" db"_qs)) << lines.toStdString();
    EXPECT_TRUE(lines.contains(TPrfStdNumbers::FloatToNumStr(500, 2) + u" ÁFA 27%"_qs)) << lines.toStdString();
    EXPECT_TRUE(lines.contains(u"Egységár ÁFA"_qs)) << lines.toStdString();
}

// A subtotal article prints the sum of the rows above it in the look of
// "$SpecPanel2", and the guarantee retained on the invoice follows its rows,
// deducted.
TEST_F(PdfPrintTest, ASubtotalLineAndAGuaranteeVoucherPrintToPdf)
{
    Sysr().szamlapld = 1;
    // The print language of the manager window names the section.
    QWidget main;
    // The manager is given main, which is declared first and so outlives it.
    TManagerForm manager(&main);
    manager.Language->addItem(u"HUN"_qs);
    // The entry is added first, since a combo box that cannot be edited takes by setCurrentText
    // just a text it already lists.
    manager.Language->setCurrentText(u"HUN"_qs);
    // Each key is an article code; its value gives the kind of sum and the title to print in place
    // of the article's name. The section ends in the print language, HUN.
    installation_.WriteFile(PrgIni().DataDir + u"PARAM.INI"_qs,
                            ToCp1250(u"[TOTAL/HUN]\r\nRESZ=subtotal|Részösszeg\r\nMIND=total|Mindösszesen\r\n"
                                     u"[END]\r\n"_qs));
    const auto invoice = StoreVoucher(1, "SZ1", {{1000, 1}, {500, 1, 2, 27, "CIKK2"}, {0, 0, 2, 27, "RESZ"},
                                                 {200, 1, 2, 27, "CIKK3"}, {0, 0, 2, 27, "RESZ"},
                                                 {0, 0, 2, 27, "MIND"}});
    // A guarantee voucher referring to the invoice, and another voucher that does not.
    auto guarantee = StoreVoucher(5, "GAR1", {{100, 1, 2, 27, "CIKK4"}});
    auto plain = StoreVoucher(5, "MAS1", {{77, 1, 2, 27, "CIKK4"}});
    // Both vouchers get the invoice's type, number and date as their reference. What sets them
    // apart is etip: 19 makes the first one a guarantee to deduct, 0 leaves the second out.
    for (vouchers::THeader* other : {&guarantee, &plain}) {
        UpdateHeader(*other, [&](vouchers::THeader& stored) {
            stored.htip = invoice.btip;
            std::memcpy(stored.hszam, invoice.bszam, sizeof stored.hszam);
            // The referring date has one byte more than the invoice's own: 20 in front, then the
            // three date bytes.
            stored.hdatum[0] = 20;
            std::memcpy(stored.hdatum + 1, invoice.bdatum, 3);
            stored.etip = other == &guarantee ? 19 : 0;
        });
    }

    TSzamla szamla;
    szamla.SetHeader(invoice);
    const auto biz = szamla.MakeImage();
    // Six rows of the invoice and one added for the guarantee.
    ASSERT_EQ(biz->PrintLineCount, 7);
    EXPECT_EQ(biz->LineText(u"+Cikknév"_qs, 3), u"Részösszeg"_qs);
    // 1000 + 500. The subtotal in row 5 starts again after this one, while the total in row 6
    // takes all articles, 1500 + 200 = 1700, and counts no subtotal twice.
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 3), GSzamlaFormMoney(1500));
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 5), GSzamlaFormMoney(200));  // since the subtotal before
    EXPECT_EQ(biz->LineText(u"+Cikknév"_qs, 6), u"Mindösszesen"_qs);
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 6), GSzamlaFormMoney(1700));
    EXPECT_EQ(biz->LineText(u"+AFA"_qs, 3), QString());
    // LineStyle counts from 0 and LineText from 1, so index 2 is row 3. A subtotal has style 2,
    // the total style 1.
    EXPECT_EQ(biz->LineStyle[2], 2);
    EXPECT_EQ(biz->LineStyle[5], 1);
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 7), GSzamlaFormMoney(-100));  // the guarantee, deducted
    // The guarantee lowers the net value too: 1700 - 100.
    EXPECT_EQ(biz->Text(u"*Számlaérték Netto"_qs), GSzamlaFormMoney(1600));

    const QString pdf = installation_.RootDir() + u"reszosszeg.pdf"_qs;
    PrintThroughTheDialog(invoice, pdf, 1);
    const QStringList pages = PdfFilePages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The PDF's text has plain blanks where the amounts group by no-break ones.
    const auto plainBlanks = [](QString text) { return text.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' '); };
    const QStringList lines = plainBlanks(pages[0]).split(u'\n');
    // Gives the first line with the text, or an empty one, in which no amount is found. Searching
    // within a line proves that the amount stands beside its title; for the subtotal it is the
    // first, 1500.
    const auto lineWith = [&lines](const QString& text) {
        for (const QString& line : lines)
            if (line.contains(text))
                return line;
        return QString();
    };
    EXPECT_TRUE(lineWith(u"Részösszeg"_qs).contains(plainBlanks(GSzamlaFormMoney(1500)))) << pages[0].toStdString();
    EXPECT_TRUE(lineWith(u"Mindösszesen"_qs).contains(plainBlanks(GSzamlaFormMoney(1700)))) << pages[0].toStdString();
    EXPECT_TRUE(lineWith(u"Áru CIKK4"_qs).contains(plainBlanks(GSzamlaFormMoney(-100)))) << pages[0].toStdString();
    EXPECT_FALSE(plainBlanks(pages[0]).contains(plainBlanks(GSzamlaFormMoney(77))));
}

// Cash vouchers print three to a sheet, the thirds filled in turn across
// the documents of a run; "p.biz.lap" gives each its own sheet.
TEST_F(PdfPrintTest, ThreeCashVouchersShareASheet)
{
    TGSzamlaForm form;
    for (const char* number : {"PT1", "PT2", "PT3", "PT4"}) {
        TSzamla szamla;
        szamla.SetHeader(StoreVoucher(1, number, {{1000, 1}}));
        auto biz = szamla.MakeImage();
        // The vouchers are ordinary invoices; setting the kind by hand sends them through the cash
        // voucher print.
        biz->PrintKind = TBiz::CashVoucherPrint;
        form.BizAdd(std::move(biz), QString::fromLatin1(number));
    }
    ASSERT_TRUE(form.Prepare());
    Sysr().pbizlap = false;
    const QStringList sheets = PdfPages(form, 1);
    // Three of the four fill the first sheet and the fourth starts the second.
    ASSERT_EQ(sheets.size(), 2);
    const qsizetype first = sheets[0].indexOf(u"PT1"_qs), second = sheets[0].indexOf(u"PT2"_qs),
                    third = sheets[0].indexOf(u"PT3"_qs);
    // indexOf gives -1 for a text not found, so with the first at 0 or more the rising order also
    // proves the other two present.
    EXPECT_TRUE(first >= 0 && first < second && second < third) << sheets[0].toStdString();
    EXPECT_FALSE(sheets[0].contains(u"PT4"_qs));
    EXPECT_TRUE(sheets[1].contains(u"PT4"_qs));
    EXPECT_FALSE(sheets[0].contains(u"BORVIKA dorezozei rendszer"_qs));  // no footer line

    // The setting is looked at while printing, so the prepared form needs no second Prepare: now
    // four vouchers make four sheets.
    Sysr().pbizlap = true;
    EXPECT_EQ(PdfPages(form, 1).size(), 4);
    Sysr().pbizlap = false;
}

// The document list's pop-up menu decides which documents print: all, none,
// or the selected ones ticked or cleared. The tool bar's buttons are the
// menu's commands.
TEST_F(PdfPrintTest, TheListsPopUpMenuTicksTheDocumentsThatPrintAndTheToolBarRunsTheMenusCommands)
{
    Sysr().szamlapld = 1;
    TGSzamlaForm form;
    for (const char* number : {"SZL1", "SZL2", "SZL3"}) {
        TSzamla szamla;
        szamla.SetHeader(StoreVoucher(1, number, {{1000, 1}}));
        form.BizAdd(szamla.MakeImage(), QString::fromLatin1(number));
    }
    ASSERT_TRUE(form.Prepare());
    auto* list = form.findChild<QListWidget*>(u"BizList"_qs);
    ASSERT_NE(list, nullptr);
    // Looks an action up by its object name, so a new caption does not matter here. The cast of
    // the null gives both returns the same type, which the lambda needs.
    const auto command = [list](const char* name) {
        for (QAction* action : list->actions())
            if (action->objectName() == QString::fromLatin1(name))
                return action;
        ADD_FAILURE() << name;
        return static_cast<QAction*>(nullptr);
    };
    // Prints for real and names the documents found on the pages, in page order, so the ticks are
    // judged by what comes out.
    const auto printed = [&] {
        QString numbers;
        for (const QString& page : PdfPages(form, 1))
            for (const char* number : {"SZL1", "SZL2", "SZL3"})
                if (page.contains(QString::fromLatin1(number)))
                    numbers += QString::fromLatin1(number) + u' ';
        return numbers.trimmed();
    };
    EXPECT_EQ(printed(), u"SZL1 SZL2 SZL3"_qs);

    command("mnuSemelyik")->trigger();
    // Selecting a row does not tick it; the menu command carries the selection over to the ticks.
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    command("mnuMindenKijelolt")->trigger();
    EXPECT_EQ(printed(), u"SZL1 SZL3"_qs);

    // Row 2 stays selected, so clearing the selected ones takes away its tick, and row 0 keeps the
    // one it got before.
    list->item(0)->setSelected(false);
    command("mnuSemelyikKijelolt")->trigger();
    EXPECT_EQ(printed(), u"SZL1"_qs);

    command("mnuMindegyik")->trigger();
    EXPECT_EQ(printed(), u"SZL1 SZL2 SZL3"_qs);

    auto* bar = form.findChild<QToolBar*>(u"ToolBar1"_qs);
    ASSERT_NE(bar, nullptr);
    QStringList buttons;
    for (QAction* action : bar->actions())
        buttons << action->objectName();
    EXPECT_EQ(buttons.join(u' '), u"mnuNyomtatas mnuEmail mnuKicsinyites mnuNagyitas mnuMegjegyzes"_qs);
    const int zoom = form.Zoom();
    // The button at index 3 is "mnuNagyitas"; clicking it must enlarge the page as the menu
    // command does.
    qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions()[3]))->click();
    EXPECT_GT(form.Zoom(), zoom);
}

// "priclose" and the type's digit: a voucher printed from its print form
// moves on to its printed state; a look at it, or another state, changes nothing.
TEST_F(PdfPrintTest, APrintedVoucherOfATypeClosedAfterPrintMovesOn)
{
    Sysr().priclose[1] = true;
    vouchers::THeader invoice = StoreVoucher(1, "SZ1", {{1000, 1}});
    vouchers::THeader other = StoreVoucher(1, "SZ2", {{1000, 1}});
    UpdateHeader(other, [](vouchers::THeader& stored) { stored.stat = 5; });
    // Works on a copy of the header. UpdateHeader with an empty change is used to read the stored
    // record back into it, as the caller's own header does not follow what printing stores.
    const auto stateOf = [this](vouchers::THeader header) {
        UpdateHeader(header, [](vouchers::THeader&) {});
        return int(header.stat);
    };
    // The form is opened and closed without printing, which must leave the state at 1.
    WhenModal<QDialog>([](QDialog* window) { window->close(); });
    PrintShownVoucher(nullptr, invoice);
    EXPECT_EQ(stateOf(invoice), 1);  // only looked at

    PrintThroughTheDialog(invoice, installation_.RootDir() + u"a.pdf"_qs, 1);
    // Printing moves a voucher in state 1 on to state 3; the other voucher, in state 5, stays
    // where it is.
    EXPECT_EQ(stateOf(invoice), 3);
    PrintThroughTheDialog(other, installation_.RootDir() + u"b.pdf"_qs, 1);
    EXPECT_EQ(stateOf(other), 5);
    Sysr().priclose[1] = false;
}

// With "szamladir" every printed page of every copy is also kept there as
// a JPEG named after the voucher, the page, the copy and the moment.
TEST_F(PdfPrintTest, PrintedPagesAreKeptAsPicturesInTheVoucherFolder)
{
    const QString folder = installation_.RootDir() + u"szamlak"_qs;
    ASSERT_TRUE(QDir().mkpath(folder));
    Sysr().szamladir = folder;
    TGSzamlaForm form;
    TSzamla szamla;
    szamla.SetHeader(StoreVoucher(1, "SZ/1", TaxedLines(45)));
    form.BizAdd(szamla.MakeImage(), u"SZ/1"_qs);
    ASSERT_TRUE(form.Prepare());
    // Printed for the pictures it leaves behind; the PDF's pages are not looked at.
    PdfPages(form, 2);
    // Cleared ahead of the checks, so a failed ASSERT cannot leave the folder set for later tests.
    Sysr().szamladir.clear();
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Three pages in two copies.
    ASSERT_EQ(files.size(), 6) << files.join(u' ').toStdString();
    // The voucher's slash turns into an underscore, then come page, copy and twelve digits for the
    // moment: a name starting "SZ_1_2_1_" is page 2 of copy 1.
    const QRegularExpression name(u"^SZ_1_([1-3])_([12])_\\d{12}\\.JPG$"_qs);
    for (const QString& file : files) {
        EXPECT_TRUE(name.match(file).hasMatch()) << file.toStdString();
        // An image that cannot be read loads as null, so this shows that the file holds a real
        // picture.
        EXPECT_FALSE(QImage(QDir(folder).filePath(file)).isNull()) << file.toStdString();
    }
}

// "Nyomtatás sornyomtatóra" on the PDF writer asks for the file as well and
// prints the page's text lines into it.
TEST_F(PdfPrintTest, TheLinePrinterTextGoesToAPdfFileToo)
{
    Sysr().szamlapld = 1;
    TGSzamlaForm form;
    TSzamla szamla;
    szamla.SetHeader(StoreVoucher(1, "SZ1", TaxedLines(2)));
    form.BizAdd(szamla.MakeImage(), u"SZ1"_qs);
    ASSERT_TRUE(form.Prepare());
    const QString pdf = installation_.RootDir() + u"sorok.pdf"_qs;
    WhenModal<TXPrintDialog>([pdf](TXPrintDialog* dialog) {
        // The last entry is the PDF writer, and accepting with it opens the file dialog, whose
        // handler therefore has to be registered in between.
        dialog->SioPrinters->setCurrentIndex(dialog->SioPrinters->count() - 1);
        WhenModal<QFileDialog>([pdf](QFileDialog* files) {
            files->selectFile(pdf);
            QMetaObject::invokeMethod(files, "accept");
        });
        dialog->accept();
    });
    Command(form, u"Nyomtatás sornyomtatóra"_qs)->trigger();
    const QStringList pages = PdfFilePages(pdf);
    // The two item lines fit on one page, so the file has a single one.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"Vásárló Bt."_qs)) << pages[0].toStdString();
}

} // namespace
} // namespace printtest
