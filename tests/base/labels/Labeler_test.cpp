/*
 * Tests label printing from the sheet file to the printed page: the geometry, filling a preview
 * through the labeler's callbacks, choosing pages in the print dialog and writing PDF files. The
 * labeler holds a layout of fields for one label, and FillPreview repeats it over the positions of
 * each sheet, asking OnLabelCount and OnLabelValue as it goes. Positions count from 0 and run on
 * from sheet to sheet, 14 to a sheet by default. Printing goes through the printer returned by
 * CurrentPrinter(), so tests that print set its output file first and clear it afterwards. Modal
 * windows block their caller, therefore WhenModal handlers are set up before the call that opens
 * the window.
 */
#include "base/labels/TfrmLabelerPreview.h"
#include "base/labels/TllLabeler.h"
#include "base/ll/TllDM.h"
#include "base/ll/TllIni.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/LabelPrinting.h"
#include "tests/kit/WhenModal.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// The application is declared first because the widgets the tests create need it. Each test gets a
// new labeler with the default sheet: paper 210 wide and labels of 100 by 35.
class LabelerTest : public ::testing::Test {
protected:
    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TllLabeler labeler_;
};

TEST_F(LabelerTest, SheetGeometryOfAnA4SheetOf100By35Labels)
{
    EXPECT_EQ(labeler_.Columns(), 2);
    EXPECT_EQ(labeler_.Rows(), 7);
    EXPECT_EQ(labeler_.LabelsPerSheet(), 14);
    // Positions run across, then down: 3 is column 3 % 2 = 1 and row 3 / 2 = 1. Position 17 is 17
    // - 14 = 3 on the second sheet, so it has the same place on the paper.
    const TllDoublePoint third = labeler_.LabelPosition(3);
    EXPECT_DOUBLE_EQ(third.X, 110);
    EXPECT_DOUBLE_EQ(third.Y, 45);
    const TllDoublePoint next = labeler_.LabelPosition(17);  // the second sheet's fourth
    EXPECT_DOUBLE_EQ(next.X, 110);
    EXPECT_DOUBLE_EQ(next.Y, 45);
}

TEST_F(LabelerTest, PreviewFillsFromTheFirstPositionAndAsksForEachValueField)
{
    TllWSField* text = labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsLabel);
    text->SetText(QStringLiteral("Cikk"));
    TllWSField* name = labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsInputCalculated);
    name->Id = QStringLiteral("nev");
    name->SetLeft(2);
    std::vector<std::pair<int, QString>> asked;
    // Called once with an empty id when a label starts, then once for each field that needs a
    // value. The fixed text field is not asked about, so two entries belong to each label here.
    labeler_.OnLabelValue = [&](TCustomLabeler*, TLabelerIEvents events, TLabelerOEvents&, const QString& id,
                                QString& value) {
        asked.push_back({events, id});
        if (!id.isEmpty())
            value = QStringLiteral("érték %1").arg(asked.size());
    };
    TfrmLabelerPreview preview;
    // Starts at position 5. No label count is given, so the fill stops at the end of that one
    // sheet.
    labeler_.FillPreview(preview, 5, -1);
    ASSERT_EQ(preview.PageCount(), 1);
    EXPECT_EQ(preview.Tabs()->tabText(0), QStringLiteral("Oldal 1."));
    const TllWSFields& fields = preview.Page(0)->Fields();
    ASSERT_EQ(fields.Count(), 9 * 2);  // positions 5 to 13
    EXPECT_EQ(asked.front().first, ieNewLabel | ieFirstData);  // not a sheet's first position
    EXPECT_EQ(asked.at(1), std::make_pair(0, QStringLiteral("nev")));
    // The copied field's Id gets the position after a #, which keeps the copies apart. The value
    // is "érték 2" because the start of the label was the first call and this field the second.
    EXPECT_EQ(fields.Items(1)->Id, QStringLiteral("nev#5"));
    EXPECT_EQ(fields.Items(1)->InputValue(), QStringLiteral("érték 2"));
    const TllDoublePoint fifth = labeler_.LabelPosition(5);
    // A field's place in the layout is relative to its label: position 5 is in the right column at
    // 110, so a field 2 from the label's edge lies at 112.
    EXPECT_DOUBLE_EQ(fields.Items(1)->Left(), fifth.X + 2);
    EXPECT_DOUBLE_EQ(fields.Items(1)->Top(), fifth.Y);
    EXPECT_EQ(asked.at(2).first, ieNewLabel);
}

TEST_F(LabelerTest, ANewPageAnswerLeavesTheRestOfTheSheetEmpty)
{
    labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsLabel);
    labeler_.OnLabelCount = [](TCustomLabeler*, int& count) {
        // The count comes in as INT_MAX, meaning no limit, and the handler lowers it.
        EXPECT_EQ(count, INT_MAX);
        count = 30;
    };
    int calls = 0;
    labeler_.OnLabelValue = [&](TCustomLabeler*, TLabelerIEvents events, TLabelerOEvents& answer, const QString&,
                                QString&) {
        // The & binds before the &&, so calls rises only when a label starts and not for each
        // field value asked.
        if (events & ieNewLabel && ++calls == 17)  // position 16, the second sheet's third
            answer = oeNewPage;
    };
    TfrmLabelerPreview preview;
    labeler_.FillPreview(preview, -1, -1);
    EXPECT_EQ(preview.PageCount(), 3);
    // The positions passed over by the new page still use up the count of 30: after 14 and 15 the
    // fill goes on at 28, which leaves only 28 and 29 for the third sheet.
    EXPECT_EQ(preview.Page(1)->Fields().Count(), 2);  // positions 14 and 15
    EXPECT_EQ(preview.Page(2)->Fields().Count(), 2);  // 28 and 29
    // The layout field has no Id, so the copy's Id is just the # and the position.
    EXPECT_EQ(preview.Page(2)->Fields().Items(0)->Id, QStringLiteral("#28"));
}

TEST_F(LabelerTest, SheetFilesWithSizesNoSheetHoldsAreRefused)
{
    // The values fail in different ways: not finite, far out of range, or, as with 2000000000,
    // small enough for a 32-bit int yet no possible paper width. Being readable as a number is
    // therefore not enough for a size to be accepted.
    for (const char* line : {"[LABEL]\r\nHeight=35444444444444", "[LABEL]\r\nWidth=inf", "[LABEL]\r\nHeight=nan",
                             "[LABEL]\r\nDistanceLeft=-1e300", "[LABEL]\r\nDistanceVertical=-inf",
                             "[PAPER]\r\nWidth=2000000000"}) {
        QByteArray text = QByteArray("[LABELER]\r\nVersion=1\r\n") + line + "\r\n";
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        try {
            labeler_.LoadFromStream(stream);
            // ADD_FAILURE records the failure and goes on, so the remaining lines are still tried;
            // FAIL would leave the test at once.
            ADD_FAILURE() << "accepted " << line;
        } catch (const ELabelerException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Nem cimke fájl, vagy rossz verzió!")) << line;
        }
        // A refused file must not leave half of its values behind; the labeler falls back to its
        // default sheet.
        EXPECT_EQ(labeler_.LabelHeight(), 35) << line;  // reset
        EXPECT_EQ(labeler_.PaperWidth, 210) << line;
    }
}

TEST_F(LabelerTest, ALabelStepOfZeroOrLessFitsNoLabel)
{
    struct Case {
        const char* text;
        int columns, rows;
    };
    // The step from one label to the next is the label's size plus the distance: 100 - 100 = 0 and
    // 100 - 150 = -50 both fit no column. The last case has a tiny positive step, which divided
    // into a 210 wide sheet would give some 200,000 columns, and it too must give none.
    const Case cases[] = {
        {"Width=100\r\nDistanceHorizontal=-100", 0, 7},
        {"Height=35\r\nDistanceVertical=-35", 2, 0},
        {"Width=100\r\nDistanceHorizontal=-150", 0, 7},
        {"Width=0\r\nDistanceHorizontal=0.001", 0, 7},
    };
    for (const Case& c : cases) {
        QByteArray text = QByteArray("[LABELER]\r\nVersion=1\r\n[LABEL]\r\n") + c.text + "\r\n";
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        // Loading such a sheet succeeds; it is FillPreview that refuses it, once no label fits.
        labeler_.LoadFromStream(stream);
        EXPECT_EQ(labeler_.Columns(), c.columns) << c.text;
        EXPECT_EQ(labeler_.Rows(), c.rows) << c.text;
        TfrmLabelerPreview preview;
        try {
            labeler_.FillPreview(preview, -1, -1);
            ADD_FAILURE() << "no refusal: " << c.text;
        } catch (const ELabelerException& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("nem fér el"))) << c.text;
        }
    }
}

TEST_F(LabelerTest, ALabelLargerThanTheSheetIsRefusedWithAMessage)
{
    // 250 is wider than the 210 of the paper. The refusal has to come before any page is added,
    // hence the page count of 0 below.
    labeler_.SetLabelWidth(250);
    TfrmLabelerPreview preview;
    try {
        labeler_.FillPreview(preview, -1, -1);
        FAIL() << "no refusal";
    } catch (const ELabelerException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("nem fér el"))) << error.Message().toStdString();
    }
    EXPECT_EQ(preview.PageCount(), 0);
}

TEST_F(LabelerTest, PageListsGiveTheirPagesAscendingAndOnce)
{
    struct Case {
        const char* text;
        QList<int> pages;
    };
    // The second argument is the last page, 20 here. A backward range gives nothing when another
    // entry follows, as in 3-1;5, but gives its first number when it ends the list. A range
    // starting at 0 gives only its end.
    const Case cases[] = {
        {"5-12;3;3", {3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"3-1;5", {5}},
        {"3-1", {3}},
        {"0", {}},
        {"0-3", {3}},
        {" 1;3;5-7 ", {1, 3, 5, 6, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePageList(QLatin1String(c.text), 20), c.pages) << c.text;
    // An empty entry, or a range lacking one of its numbers, makes the whole list invalid; no
    // partial result is returned.
    for (const char* bad : {";3", "-3", "5-", "1;;2"})
        EXPECT_THROW(ParsePageList(QLatin1String(bad), 20), EPageListException) << bad;
}

TEST_F(LabelerTest, PageListsEndAtTheLastPageAndRefuseWhatIsNoNumber)
{
    struct Case {
        const char* text;
        QList<int> pages;
    };
    // With three pages, ranges are cut at 3, which also spares a loop from running up to the
    // largest int. A single number past the end is dropped, not refused. Blanks may stand around
    // numbers and dashes.
    const Case cases[] = {
        {"1-999999999", {1, 2, 3}},
        {"2-2147483647", {2, 3}},
        {"2147483647", {}},
        {"3 - 5 ; 1", {1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePageList(QLatin1String(c.text), 3), c.pages) << c.text;
    // 2147483648 no longer fits an int, so it counts as no number, while one less is accepted
    // above. The literal is split so that the digits after the hex escape are not taken into it.
    for (const char* bad : {"5- 2B\xE2\x80\xA6" "100", "1 2", "2147483648", "1x"})
        EXPECT_THROW(ParsePageList(QString::fromUtf8(bad), 3), EPageListException) << bad;
}

// Qt's PDF writer is the print dialog's last printer, so labels print
// where no printer is installed; its file is asked at "&Rendben".
TEST_F(LabelerTest, ThePdfPrinterAsksForItsFileAndAPardonThereKeepsThePrintDialogOpen)
{
    TfrmLabelerPrinter dialog(2);
    QComboBox* printers = dialog.PrinterBox();
    ASSERT_EQ(printers->itemText(printers->count() - 1), QStringLiteral("PDF állomány"));
    printers->setCurrentIndex(printers->count() - 1);
    QString asked;
    // Must be set before accept(), which opens the file dialog and does not return until that is
    // closed.
    WhenModal<QFileDialog>([&asked](QFileDialog* files) {
        asked = files->windowTitle();
        QMetaObject::invokeMethod(files, "reject");
    });
    dialog.accept();
    EXPECT_EQ(asked, QStringLiteral("Nyomtatás állományba"));
    // Giving up the file choice must not count as accepting the print dialog.
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lap.pdf"));
    // The same dialog is accepted again, this time with a file, which shows that the cancelled
    // attempt left it usable.
    AcceptWithFile(&dialog, pdf);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(CurrentPrinter().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(CurrentPrinter().outputFileName(), pdf);
    // The folder goes away with this test, so the printer must not keep a file name inside it.
    CurrentPrinter().setOutputFileName(QString());
}

TEST_F(LabelerTest, AMalformedPageListKeepsThePrintDialogOpen)
{
    TMessageBoxAnswerer answerer;
    TfrmLabelerPrinter dialog(5);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nyomtatás"));
    EXPECT_TRUE(dialog.AllPages()->isChecked());
    dialog.ListedPages()->setChecked(true);
    dialog.PageList()->setText(QStringLiteral("5-"));
    dialog.accept();
    // Rejected is also the result a dialog has before it is closed, so this shows that accept()
    // did not go through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("1;3;5-12")));
    dialog.PageList()->setText(QStringLiteral("2;1"));
    QTemporaryDir dir;
    AcceptWithFile(&dialog, dir.filePath(QStringLiteral("lap.pdf")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The choice holds the parsed list, ascending, and not the order in which it was typed.
    EXPECT_EQ(dialog.Choice().Pages, (QList<int>{1, 2}));
    EXPECT_EQ(dialog.Choice().Range, TLabelPrintChoice::prPages);
}

TEST_F(LabelerTest, LabelSheetFilesRoundTripAndRoundLabelSizesToEven)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("polc.scs"));
    labeler_.AutoCreate = true;
    // AutoCreate is what turns a missing file into a new one here.
    labeler_.SetFileName(file);  // missing: written with the default layout, then loaded
    EXPECT_EQ(labeler_.FileName(), file);
    EXPECT_TRUE(QFile::exists(file));

    TllWSField* field = labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsBarcode);
    field->Id = QStringLiteral("kod");
    labeler_.PaperWidth = 200;
    labeler_.DistanceTop = 7.5;
    labeler_.SaveToFile(file);
    // A second labeler reads the file, so the values found can only have come from it and not from
    // memory.
    TllLabeler loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.PaperWidth, 200);
    EXPECT_DOUBLE_EQ(loaded.DistanceTop, 7.5);
    ASSERT_EQ(loaded.Layout().Fields().Count(), 1);
    EXPECT_EQ(loaded.Layout().Fields().Items(0)->Id, QStringLiteral("kod"));

    struct Size {
        const char* width;
        int mm;
    };
    // Halves go to the even neighbour: 100.5 becomes 100 and 101,5 becomes 102, while 99.4 is
    // simply rounded to 99. Both a point and a comma are read as the decimal sign.
    for (const Size size : {Size{"100.5", 100}, Size{"101,5", 102}, Size{"99.4", 99}}) {
        QByteArray text = "[LABELER]\r\nVersion=1\r\n[LABEL]\r\nWidth=";
        text += size.width;
        text += "\r\n";
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        loaded.LoadFromStream(stream);
        EXPECT_EQ(loaded.LabelWidth(), size.mm) << size.width;
        // The text names only a width, so the height takes its default.
        EXPECT_EQ(loaded.LabelHeight(), 35);
    }
    for (const QByteArray& wrong : {QByteArray("[LABELER]\r\nVersion=2\r\n"), QByteArray("\x89PNG not a label")}) {
        // QBuffer needs an array it may write to, so the constant case is copied.
        QByteArray text = wrong;
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        try {
            loaded.LoadFromStream(stream);
            FAIL() << "accepted";
        } catch (const ELabelerException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Nem cimke fájl, vagy rossz verzió!"));
        }
        // After a refusal neither fields nor a file name remain, the same reset as for impossible
        // sizes.
        EXPECT_EQ(loaded.Layout().Fields().Count(), 0);  // reset
        EXPECT_TRUE(loaded.FileName().isEmpty());
    }
}

// Runs a command line tool and returns what it wrote to standard output. It waits up to 60
// seconds, and a tool that cannot be started or does not finish in time is recorded as a failure.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Twenty labels of an EAN-13 and a Code 128 bar code printed through the
// preview and its print dialog, as a user does: two sheets, two print jobs,
// every caption in the text and every bar code read back from the pages.
TEST_F(LabelerTest, PrintedLabelsScanBackToTheirData)
{
    // The outside programs extract the text, render the pages and read the bar codes. Without any
    // one of them the test is skipped, not failed.
    for (const char* tool : {"pdftotext", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " missing";
    TllWSPage& layout = labeler_.Layout();
    TllWSField* ean = layout.Fields().Add(TllWSFieldStyle::wsfsBarcode);
    ean->Id = QStringLiteral("ean");
    ean->SetBarcodeType(TBarcodeType::bcCodeEAN13);
    ean->SetBarcodeSize(2);
    ean->SetLeft(5);
    ean->SetTop(3);
    ean->SetWidth(50);
    ean->SetHeight(14);
    // The second bar code lies below the first, from 19 to 32 in a label 35 high, while the first
    // ends at 3 + 14 = 17. Overlapping bars could not be scanned.
    TllWSField* code = layout.Fields().Add(TllWSFieldStyle::wsfsBarcode);
    code->Id = QStringLiteral("kod");
    code->SetBarcodeType(TBarcodeType::bcCode128B);
    code->SetLeft(5);
    code->SetTop(19);
    code->SetWidth(60);
    code->SetHeight(13);

    std::set<QString> expected;
    labeler_.OnLabelCount = [](TCustomLabeler*, int& count) { count = 20; };
    int label = -1;
    labeler_.OnLabelValue = [&](TCustomLabeler*, TLabelerIEvents events, TLabelerOEvents&, const QString& id,
                                QString& value) {
        // The start of a label only moves the counter on, from -1 to 0 for the first; the values
        // asked after it belong to that label.
        if (events & ieNewLabel) {
            ++label;
            return;
        }
        if (id == u"ean") {
            // 599 and nine padded digits make the 12 that the check digit is worked out from. For
            // label 0 that is 599000000000: 5 + 3 * 9 + 9 = 41, so the check digit is 9 and the
            // code 5990000000009.
            const QString digits = QStringLiteral("599%1").arg(label, 9, 10, QChar(u'0'));
            value = digits + QString::number(TllBarcode::CheckDigit(digits));
        } else {
            value = QStringLiteral("CIKK-%1").arg(label, 4, 10, QChar(u'0'));
        }
        expected.insert(value);
    };

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cimkek.pdf"));
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    bool printed = false;
    // The handlers are nested as the windows are: PrintClick opens the print dialog and waits for
    // it, so the inner handler has to be ready before it. The final reject closes the preview and
    // lets labeler_.Preview return.
    WhenModal<TfrmLabelerPreview>([&](TfrmLabelerPreview* preview) {
        EXPECT_EQ(preview->PageCount(), 2);
        WhenModal<TfrmLabelerPrinter>([&](TfrmLabelerPrinter* dialog) {
            printed = true;
            AcceptWithFile(dialog, pdf);
        });
        preview->PrintClick();
        preview->reject();
    });
    labeler_.Preview(-1, -1);
    printer.setOutputFileName(QString());
    ASSERT_TRUE(printed);
    // Twenty labels with two different values each. Had the labels been filled a second time, the
    // counter would have gone past 19 and the set past 40.
    ASSERT_EQ(expected.size(), 40u);

    const QString second = dir.filePath(QStringLiteral("cimkek-2.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_TRUE(QFile::exists(second));  // one job per sheet
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cimkek-3.pdf"))));
    // Twenty labels at 14 to a sheet make two files, so the captions of both are joined before
    // searching.
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}) +
                         RunTool(QStringLiteral("pdftotext"), {second, QStringLiteral("-")});
    std::set<QString> scanned;
    for (const QString& file : {pdf, second}) {
        // The prefix is the path without ".pdf". With -singlefile pdftoppm adds only ".png" to it
        // and no page number, so the name passed to zbarimg below is known beforehand.
        const QString prefix = file.chopped(4);
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), file, prefix});
        // With --raw zbarimg prints the bare data, one code to a line, without the name of the
        // code type, so a line can be compared with the value directly.
        for (const QString& line : RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                                   prefix + QStringLiteral(".png")})
                                       .split(u'\n', Qt::SkipEmptyParts))
            scanned.insert(line.trimmed());
    }
    for (const QString& value : expected) {
        EXPECT_TRUE(text.contains(value)) << "caption " << value.toStdString();
        EXPECT_TRUE(scanned.count(value)) << "bar code " << value.toStdString();
    }
    // Equal sizes, after each value was found, mean that nothing was scanned that was not printed.
    EXPECT_EQ(scanned.size(), expected.size());
}

TEST_F(LabelerTest, ThePreviewShowsThePointerOnThePaperInTheDisplayLocalesForm)
{
    // A default QLocale is a copy of the current default, kept here so that it can be put back. It
    // is restored before the check, so a failure cannot carry the Hungarian format into other
    // tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsLabel)->SetText(QStringLiteral("x"));
    TfrmLabelerPreview preview;
    labeler_.FillPreview(preview, -1, -1);
    TllWSPage* page = preview.Page(0);
    // The page's handler is called directly, so no real mouse movement is needed.
    page->OnMouseMoveInPaper(page, TllDoublePoint{12.5, 3});
    const QString shown = preview.findChild<QStatusBar*>()->currentMessage();
    QLocale::setDefault(before);
    // Both coordinates have two decimals and a comma, and are padded with blanks on the left so
    // that they line up.
    EXPECT_EQ(shown, QStringLiteral("Oldal 1.:    12,50:     3,00"));
}

TEST_F(LabelerTest, ListedSheetsPastTheLastAreSkipped)
{
    labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsLabel)->SetText(QStringLiteral("x"));
    // Fifteen labels are one more than a sheet holds, which gives the smallest preview with two
    // sheets.
    labeler_.OnLabelCount = [](TCustomLabeler*, int& count) { count = 15; };
    TfrmLabelerPreview preview;
    labeler_.FillPreview(preview, -1, -1);
    ASSERT_EQ(preview.PageCount(), 2);
    QTemporaryDir dir;
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("lap.pdf")));
    TLabelPrintChoice choice;
    choice.Range = TLabelPrintChoice::prPages;
    // Sheet 5 does not exist and is passed over without an error. Sheet 2 is printed twice, each
    // copy into its own file, the second with -2 in its name.
    choice.Pages = {2, 5};
    choice.Copies = 2;
    choice.Collate = false;
    preview.PrintChosen(choice);
    printer.setOutputFileName(QString());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("lap.pdf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("lap-2.pdf"))));  // the second copy
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lap-3.pdf"))));
    // Printing must leave the preview as it was: the first tab in front, and the printed page at
    // its screen zoom.
    EXPECT_EQ(preview.Tabs()->currentIndex(), 0);
    EXPECT_EQ(preview.Page(1)->Zoom(), 100);
}

}  // namespace

namespace {

TEST_F(LabelerTest, AHugeRangeInThePrintDialogPrintsTheSheetsThereAre)
{
    labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsLabel)->SetText(QStringLiteral("x"));
    labeler_.OnLabelCount = [](TCustomLabeler*, int& count) { count = 15; };
    TfrmLabelerPreview preview;
    labeler_.FillPreview(preview, -1, -1);
    ASSERT_EQ(preview.PageCount(), 2);
    QTemporaryDir dir;
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("lap.pdf")));
    QList<int> chosen;
    // The list is typed into the real dialog, which knows the number of sheets and so cuts the
    // range to 1 and 2. The choice is copied out inside the handler, while the dialog still
    // exists.
    WhenModal<TfrmLabelerPrinter>([&chosen](TfrmLabelerPrinter* dialog) {
        dialog->ListedPages()->setChecked(true);
        dialog->PageList()->setText(QStringLiteral("1-999999999"));
        dialog->CollateBox()->setChecked(true);
        AcceptWithFile(dialog, CurrentPrinter().outputFileName());
        chosen = dialog->Choice().Pages;
    });
    preview.PrintClick();
    printer.setOutputFileName(QString());
    EXPECT_EQ(chosen, (QList<int>{1, 2}));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("lap-2.pdf"))));
    // A third file would mean that the range had run past the last sheet.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lap-3.pdf"))));
}

TEST_F(LabelerTest, APrintThatCannotStartIsReportedAndThePreviewStays)
{
    // Answers the error box, which would otherwise wait for a click.
    TMessageBoxAnswerer answerer;
    labeler_.Layout().Fields().Add(TllWSFieldStyle::wsfsLabel)->SetText(QStringLiteral("x"));
    TfrmLabelerPreview preview;
    labeler_.FillPreview(preview, -1, -1);
    // A file named below a plain file cannot be made, whoever runs the test.
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("sima"));
    // The temporary QFile closes at once and leaves an empty file behind, which then stands where
    // the output path needs a folder.
    QFile(plain).open(QIODevice::WriteOnly);
    WhenModal<TfrmLabelerPrinter>([plain](TfrmLabelerPrinter* dialog) {
        AcceptWithFile(dialog, plain + QStringLiteral("/cimke.pdf"));
    });
    preview.PrintClick();
    CurrentPrinter().setOutputFileName(QString());
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_TRUE(answerer.LastBox().Text.startsWith(QStringLiteral("A nyomtatás nem indítható")))
        << answerer.LastBox().Text.toStdString();
    // A failed start has to restore the page just as a finished print does, or the preview would
    // stay in the printer's zoom and units.
    EXPECT_EQ(preview.Page(0)->Zoom(), 100);
    EXPECT_EQ(preview.Page(0)->Units().Mode(), TllUnits::umScreen);
}

TEST_F(LabelerTest, ThePreviewsPrintButtonShowsTheLibrarysPrintImage)
{
    const std::vector<QImage>& images = LlDM().WS16x16();
    ASSERT_EQ(images.size(), size_t(TllDM::ImageCount));
    for (const QImage& image : images)
        EXPECT_EQ(image.size(), QSize(16, 16));
    // Comparing the addresses of two calls shows that both return the same object and not equal
    // copies.
    EXPECT_EQ(&LlDM(), &LlDM()) << "one data module";
    TfrmLabelerPreview preview;
    QPushButton* print = nullptr;
    // The button is looked for by its caption, so renaming it makes the check for null below fail.
    for (QPushButton* button : preview.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Nyomtatás"))
            print = button;
    ASSERT_NE(print, nullptr);
    ASSERT_FALSE(print->icon().isNull());
    // QImage compares the pixel format as well as the pixels, so the icon's picture is first
    // converted to a fixed format.
    EXPECT_EQ(print->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              images[TllDM::imPrint]);
}

}  // namespace
