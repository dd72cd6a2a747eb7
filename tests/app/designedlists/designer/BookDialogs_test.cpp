// The style, alignment and auto-format dialogs over the test installation.
#include "app/designedlists/designer/TfrmAutoForm.h"
#include "app/designedlists/designer/TfrmBookAlign.h"
#include "app/designedlists/designer/TfrmBookStyle.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace designedlists;

namespace {

// Gives every test an application object and an installation of its own, since GoogleTest builds a
// new fixture for each test: a file one test installs is not there for the next. The tests drive
// the dialogs through their widgets and methods and check the result in the style catalogue or in
// the cell styles of a book. Refusals are caught as exceptions and compared by their text.
class BookDialogsTest : public ::testing::Test {
protected:
    BookDialogsTest() { TestApplication(); }
    // Returns a null string when nothing is thrown, so comparing with a refusal text also proves
    // that the exception came. Exceptions of other types pass through and fail the test.
    static QString Message(const std::function<void()>& act)
    {
        try {
            act();
        } catch (const EBorvikaException& e) {
            return e.Message();
        }
        return QString();
    }
    void InstallAutoForm()
    {
        QFile file(QStringLiteral(UGYV_AUTOFORM_FILE));
        // ASSERT_TRUE returns from this helper only. The calling test is marked failed but runs
        // on.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("autoform.vts"), file.readAll());
    }

    TTestInstallation installation_;
};

TEST_F(BookDialogsTest, TheNormalStyleIsSelectedWithItsAspectsAndCannotBeRenamedOrDeleted)
{
    TBookStyles styles;
    styles.LoadFromFile();
    TfrmBookStyle dialog(styles);
    EXPECT_EQ(dialog.ioNames->currentText(), QStringLiteral("Normál"));
    for (QCheckBox* box : dialog.aspectBoxes)
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    // Aspect 1 is the font, as the unticking of its box in the next test shows, and aspect 4 the
    // alignment.
    EXPECT_EQ(dialog.aspectLabels[1]->text(), QStringLiteral("Arial 10"));
    EXPECT_EQ(dialog.aspectLabels[4]->text(), QStringLiteral("Vízsz:Általános Függ:Alulra"));
    EXPECT_EQ(Message([&] { dialog.RenameStyle(QStringLiteral("Más")); }),
              QStringLiteral("A Normál stílus nem nevezhető át"));
    EXPECT_EQ(Message([&] { dialog.DeleteStyle(); }), QStringLiteral("A Normál stílus nem törölhető"));
    // A fresh installation gives a catalogue with this one style, and the refused deletion left it
    // in place.
    EXPECT_EQ(styles.Count(), 1);
}

TEST_F(BookDialogsTest, NamesAlreadyInTheCatalogueAreRefused)
{
    TBookStyles styles;
    styles.LoadFromFile();
    TfrmBookStyle dialog(styles);
    dialog.NewStyle(QStringLiteral("Fejléc"));
    EXPECT_EQ(dialog.ioNames->currentText(), QStringLiteral("Fejléc"));
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* refused;
    };
    // Names are compared without regard to case, accented letters included, and the style's own
    // current name counts as taken too. "Fejléc" is the selected style in all three cases. The
    // message quotes the name as it was typed, so "normál" is expected there and not "Normál".
    const Case cases[] = {
        {"new, differing in case", [&] { dialog.NewStyle(QStringLiteral("normál")); }, "normál"},
        {"rename to its own name", [&] { dialog.RenameStyle(QStringLiteral("Fejléc")); }, "Fejléc"},
        {"rename to another's name in other case", [&] { dialog.RenameStyle(QStringLiteral("FEJLÉC")); }, "FEJLÉC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Message(c.act), QStringLiteral("Ilyen néven már létezik stílus (%1)").arg(QString::fromUtf8(c.refused)));
        // Normál and Fejléc: a refused name must neither add a style nor drop one.
        EXPECT_EQ(styles.Count(), 2);
    }
    dialog.RenameStyle(QStringLiteral("Cím"));
    // The new style got id 1, and renaming keeps that id.
    EXPECT_EQ(styles.ReadStyle(1).Name, QStringLiteral("Cím"));
    // Unticking an aspect stores the style at once.
    dialog.aspectBoxes[1]->setChecked(false);
    EXPECT_FALSE(styles.ReadStyle(1).HasFont);
    EXPECT_FALSE(dialog.aspectButtons[1]->isEnabled());
    dialog.DeleteStyle();
    EXPECT_FALSE(styles.StyleExists(1));
    // After a deletion the selection falls back to the Normal style.
    EXPECT_EQ(dialog.ioNames->currentText(), QStringLiteral("Normál"));
}

TEST_F(BookDialogsTest, AlignmentCodesShowAndReadBack)
{
    // The word wrap has no read-back field because it must come back as it was given.
    struct Case {
        int horizontal, vertical, wordWrap;
        const char* shown;
        int readHorizontal, readVertical;
    };
    // Codes the dialog does not offer are replaced: horizontal 6 shows as general and reads back
    // as 1, vertical 0 reads back as 1. The text of code 7 ends in two spaces, which the exact
    // comparison needs.
    const Case cases[] = {
        {6, 3, 0, "Általános", 1, 3},  // justified is not offered
        {7, 1, -1, "Középre cellákon keresztül  ", 7, 1},
        {4, 2, 0, "Jobbra", 4, 2},
        {5, 0, 0, "Kizárva", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TfrmBookAlign dialog;
        dialog.ShowCodes(c.horizontal, c.vertical, c.wordWrap);
        EXPECT_EQ(dialog.ioHorizontal->currentText(), QString::fromUtf8(c.shown));
        int horizontal = 0, vertical = 0, wordWrap = 0;
        dialog.ReadCodes(horizontal, vertical, wordWrap);
        EXPECT_EQ(horizontal, c.readHorizontal);
        EXPECT_EQ(vertical, c.readVertical);
        EXPECT_EQ(wordWrap, c.wordWrap);
    }
}

TEST_F(BookDialogsTest, ConfirmingTheAlignmentOfAJustifiedCellMakesItGeneral)
{
    TF1Book6 book;
    book.SetActiveCell(2, 2);
    book.SetSelection(2, 2, 3, 3);
    book.SetAlignment(SheetHAlignJustify, 1, SheetVAlignTop, -1);
    // The handler is set up first, because EditBookAlignment does not return until the dialog is
    // closed. It confirms without touching a field, so any change comes from showing and reading
    // back the codes.
    WhenModal<TfrmBookAlign>([](TfrmBookAlign* dialog) { dialog->BtnRendben->click(); });
    EditBookAlignment(book);
    // Cell (3,3) is the far corner of the selection and not the active cell, so this shows that
    // the whole range was written.
    EXPECT_EQ(book.CellStyle(3, 3).HAlign, SheetHAlignGeneral);
    EXPECT_EQ(book.CellStyle(3, 3).VAlign, SheetVAlignTop);
    EXPECT_TRUE(book.CellStyle(3, 3).WordWrap);
}

// A sample sheet whose body rows of samples 0, 12 and 14 carry patterns 3, 4, 5.
void FillPatternedSamples(TF1Book6& samples)
{
    // Each sample takes seven rows: title, header, three body rows, total and one left untouched.
    // Sample 12 has its title in row 85, header in 86, body in 87 to 89 and total in 90. All 15
    // samples get the same patterns, so a pattern found later tells which body row it was taken
    // from.
    for (int k = 0; k < 15; ++k) {
        samples.SetText(7 * k + 1, 1, QStringLiteral("Minta %1").arg(k));
        for (int v = 0; v < 3; ++v) {
            samples.SetSelection(7 * k + 3 + v, 1, 7 * k + 3 + v, 5);
            samples.SetPattern(3 + v, 0, 0xFFFFFF);
        }
        samples.SetSelection(7 * k + 2, 1, 7 * k + 2, 5);
        samples.SetFontBold(true);
        samples.SetSelection(7 * k + 6, 1, 7 * k + 6, 5);
        samples.SetNumberFormat(QStringLiteral("0.00"));
    }
}

TEST_F(BookDialogsTest, BodyRowsTakeTheSampleRowsOfTheirSample)
{
    struct Case {
        int sample;
        int rows;
        std::vector<int> patterns;  // of the body rows
    };
    // The row count includes header and total, so 7 rows leave five body rows. Sample 0 alternates
    // its first two body rows. Sample 12 uses the first twice, then the third twice, and starts
    // again. Sample 14 keeps its first and third for the ends and repeats the second between them;
    // with a single body row the third wins, hence {5}.
    const Case cases[] = {
        {0, 7, {3, 4, 3, 4, 3}},
        {12, 7, {3, 3, 5, 5, 3}},
        {14, 7, {3, 4, 4, 4, 5}},
        {14, 5, {3, 4, 5}},
        {14, 3, {5}},
    };
    TF1Book6 samples;
    FillPatternedSamples(samples);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sample " << c.sample << ", " << c.rows << " rows");
        TF1Book6 book;
        book.SetSelection(1, 1, c.rows, 4);
        ApplyAutoFormat(samples, c.sample, book, {});
        std::vector<int> patterns;
        for (int row = 2; row < c.rows; ++row)
            patterns.push_back(book.CellStyle(row, 3).Pattern);
        EXPECT_EQ(patterns, c.patterns);
        EXPECT_TRUE(book.CellStyle(1, 4).Bold);
        EXPECT_EQ(book.CellStyle(c.rows, 1).NumberFormat, QStringLiteral("0.00"));
        int r1, c1, r2, c2;
        // Formatting must leave the user's selection as it found it.
        book.GetSelection(0, r1, c1, r2, c2);
        EXPECT_EQ((std::vector<int>{r1, c1, r2, c2}), (std::vector<int>{1, 1, c.rows, 4}));
    }
}

TEST_F(BookDialogsTest, TwoByTwoFormatsItsHeaderAndTotalRowOnlyAndOnlyTheTickedAspects)
{
    TF1Book6 samples;
    FillPatternedSamples(samples);
    TF1Book6 book;
    // Two rows are just a header and a total, so no body pattern may turn up in row 4.
    book.SetSelection(3, 3, 4, 4);
    EXPECT_TRUE(AutoFormatAvailable(book));
    ApplyAutoFormat(samples, 0, book, {});
    EXPECT_TRUE(book.CellStyle(3, 3).Bold);
    EXPECT_TRUE(book.CellStyle(3, 4).Bold);
    EXPECT_EQ(book.CellStyle(4, 4).NumberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(book.CellStyle(4, 4).Pattern, 0);
    // The neighbours above, below, right and left of the range must keep the default style.
    for (auto [row, col] : {std::pair{2, 3}, {5, 3}, {3, 5}, {3, 2}})
        EXPECT_EQ(book.CellStyle(row, col), TSheetStyle{}) << row << "," << col;

    // The first flag is the number format. Comparing whole styles below shows that neither the
    // header's bold nor a body pattern slips in with it.
    TAutoFormatAspects numberOnly{true, false, false, false, false};
    TF1Book6 other;
    other.SetSelection(1, 1, 5, 3);
    ApplyAutoFormat(samples, 0, other, numberOnly);
    TSheetStyle total;
    total.NumberFormat = QStringLiteral("0.00");
    for (int col = 1; col <= 3; ++col) {
        EXPECT_EQ(other.CellStyle(1, col), TSheetStyle{});
        EXPECT_EQ(other.CellStyle(3, col), TSheetStyle{});
        EXPECT_EQ(other.CellStyle(5, col), total);
    }

    TF1Book6 narrow;
    // A single row is too little however wide it is, while two by two is enough.
    narrow.SetSelection(1, 1, 1, 4);
    EXPECT_FALSE(AutoFormatAvailable(narrow));
}

TEST_F(BookDialogsTest, TooLargeARangeIsRefusedBeforeTheDialog)
{
    // With the samples in place, a missing file cannot be the cause of the refusal.
    InstallAutoForm();
    TF1Book6 book;
    book.SetSelection(1, 1, 1002, 3);
    EXPECT_EQ(Message([&] { AutoFormatSelection(book); }),
              QStringLiteral("Túl nagy a kiválasztott tartomány a művelet elvégzéséhez"));
}

TEST_F(BookDialogsTest, TheInstalledSamplesFormatTheSelection)
{
    // Without the file the dialog is refused.
    TF1Book6 book;
    // Row 2 becomes the header, rows 3 to 5 the body and row 6 the total; column 7 lies just
    // outside.
    book.SetSelection(2, 2, 6, 6);
    EXPECT_EQ(Message([&] { AutoFormatSelection(book); }),
              QStringLiteral("Nem található az automatikus formázásokat tartalmazó autoform.vts állomány"));
    InstallAutoForm();
    int samples = 0;
    WhenModal<TfrmAutoForm>([&samples](TfrmAutoForm* dialog) {
        samples = dialog->SampleCount();
        dialog->SetSample(4);
        dialog->BtnRendben->click();
    });
    AutoFormatSelection(book);
    EXPECT_EQ(samples, 15);
    EXPECT_TRUE(book.CellStyle(2, 4).Bold);                 // the header row
    EXPECT_FALSE(book.CellStyle(4, 4).NumberFormat.isEmpty());  // a body row's money format
    EXPECT_EQ(book.CellStyle(2, 7), TSheetStyle{});
}

} // namespace
