/*
 * Builds sheet windows under a named owner widget and checks what they store, save, ask and show.
 * The owner's name forms part of the key under which a window's placement is kept, so a second
 * window under the same owner finds what the first one left. Save dialog and customise hook are
 * static and are swapped for lambdas, while message boxes are answered and recorded by the
 * fixture. An answer or a hook therefore has to be in place before the call that needs it.
 */
#include "base/sheetform/TF1Form.h"

#include "base/sheetform/F1FormPlacement.h"
#include "base/sheetform/PrintF1Book.h"

#include "base/report/ReportContext.h"
#include "base/report/TF1Pri.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Holds the installation, the box recorder and the owner for the length of one test. A form on a
// test's stack is gone before these members are destroyed, so it can use them to its end.
class TF1FormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    // The number after the underscore is left out of the key: TKartonForm_1 gives
    // F1Form/TKartonForm.
    void SetUp() override { owner_.setObjectName(QStringLiteral("TKartonForm_1")); }
    void TearDown() override
    {
        // Both hooks are static and outlive the form. The lambdas capture a test's locals by
        // reference, so one left in place would point at dead variables in the next test.
        TF1Form::SetSaveDialog(nullptr);
        TF1Form::SetCustomiseHook(nullptr);
    }

    // Joins the two strings as they are and adds no separator between them.
    QString Path(const QString& name) const { return installation_.RootDir() + name; }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QWidget owner_;
};

TEST_F(TF1FormTest, WithoutAPlacementTheDefaultsHold)
{
    TF1Form form(&owner_);
    EXPECT_EQ(form.RName(), QStringLiteral("F1Form/TKartonForm"));
    EXPECT_FALSE(form.PlacementLoaded);
    EXPECT_TRUE(form.RestoreColumnWidths);
    EXPECT_TRUE(form.FreeOnClose);
    EXPECT_FALSE(form.OverwriteWithoutPrompt);
    EXPECT_EQ(form.ZoomPercent, 100);
    EXPECT_EQ(form.FileType, 11);
    EXPECT_EQ(form.width(), 400);
    EXPECT_EQ(form.height(), 600);
    // The width record is looked up by the address of the book. It exists even when nothing was
    // stored, and then carries its own PlacementLoaded as false.
    const std::optional<TSavedColumnWidths> saved = SavedColumnWidths(&form.F1Book());
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->PlacementLoaded);
}

TEST_F(TF1FormTest, PlacementZoomAndWidthsSurviveCloseAndReopen)
{
    {
        // On the heap because FreeOnClose is true by default and closing deletes the form; a form
        // on the stack would be destroyed twice.
        auto* form = new TF1Form(&owner_);
        form->setObjectName(QStringLiteral("F1Form_2"));
        form->F1Book().SetColWidth(1, 2500);
        form->F1Book().SetColWidth(255, 700);
        form->show();
        form->setGeometry(40, 50, 640, 480);
        form->ApplyZoomText(QStringLiteral("75"));
        QPointer<TF1Form> guard(form);
        form->close();
        // No event loop runs here, so the deferred delete has to be delivered by hand before the
        // guard can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()); // freed on close
    }
    // The form was renamed F1Form_2, yet the placement is still found under the key without a
    // number.
    const std::optional<TF1FormPlacement> stored = TF1FormPlacement::Read(QStringLiteral("F1Form/TKartonForm"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Zoom, 75);

    TF1Form again(&owner_);
    EXPECT_TRUE(again.PlacementLoaded);
    EXPECT_EQ(again.ZoomPercent, 75);
    EXPECT_EQ(again.geometry().size(), QSize(640, 480));
    EXPECT_EQ(again.F1Book().ColWidth(1), 2500);
    EXPECT_EQ(again.F1Book().ColWidth(255), 700);
    // The writer takes the saved width in place of its own.
    TF1Pri writer(again.F1Book(), nullptr, QStringLiteral("10,10"), false);
    // Given the width text alone, the writer would set column 1 to 1070, as the last lines of this
    // test show for a form without saved widths. Here the restored 2500 has to win, both in the
    // book and in the writer's own table.
    EXPECT_EQ(again.F1Book().ColWidth(1), 2500);
    EXPECT_EQ(writer.ColWidths[1], 2500);

    // With false as second argument the placement is still read, but the widths stay out of the
    // book, so the writer's width applies: "10" becomes 1070.
    TF1Form noWidths(&owner_, false);
    EXPECT_TRUE(noWidths.PlacementLoaded);
    EXPECT_NE(noWidths.F1Book().ColWidth(1), 2500);
    TF1Pri other(noWidths.F1Book(), nullptr, QStringLiteral("10"), false);
    EXPECT_EQ(noWidths.F1Book().ColWidth(1), 1070);
}

TEST_F(TF1FormTest, APlacementOfAnotherLengthCountsAsMissing)
{
    // The length alone makes the value unusable: 100 bytes is not the size of a stored placement,
    // so the content is not taken over.
    const QByteArray shortValue(100, '\x01');
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("Lista/TKartonForm"),
                            shortValue.constData(), quint16(shortValue.size()));
    TF1Form form(&owner_);
    // SetRegName drops the part from the underscore on, as with the owner's name, so this form
    // arrives at the very key the short value was written under.
    form.SetRegName(QStringLiteral("Lista_x"));
    EXPECT_EQ(form.RName(), QStringLiteral("Lista/TKartonForm"));
    EXPECT_FALSE(form.PlacementLoaded);
}

TEST_F(TF1FormTest, SavesInEveryFormatItOffers)
{
    TF1Form form(&owner_);
    form.F1Book().SetEntry(1, 1, QStringLiteral("Név"));
    // Only the shown text is compared after reading back. A format that keeps just the value
    // passes as well as one that keeps the formula, as both show 42.
    form.F1Book().SetEntry(1, 2, QStringLiteral("=2*21"));
    const struct {
        int Type;
        const char* Name;
        bool ReadsBack;
    } types[] = {{SheetFileXlsx, "a.xlsx", true}, {SheetFileNative, "a.vts", true},
                 {SheetFileTabbedText, "a.txt", true}, {SheetFileTabbedValues, "b.txt", true},
                 {SheetFileHtml, "a.html", false}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.Name);
        // A file name set beforehand makes the save button write straight to it; with an empty
        // name the same click opens Save as.
        form.FileName = Path(QString::fromLatin1(t.Name));
        form.FileType = t.Type;
        form.SBtnSaveClick();
        ASSERT_TRUE(QFileInfo::exists(form.FileName));
        // The HTML file is not read back into a book here; its bytes are checked after the loop
        // instead.
        if (!t.ReadsBack)
            continue;
        TF1Book6 back;
        back.Read(form.FileName);
        EXPECT_EQ(back.Text(1, 1), QStringLiteral("Név"));
        EXPECT_EQ(back.Text(1, 2), QStringLiteral("42"));
    }
    // Each name in the table is new, so no overwrite question may come up, and a failed save would
    // have left a box here too.
    EXPECT_TRUE(boxes_.Boxes().empty());
    QFile html(Path(QStringLiteral("a.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // A report sheet's page: in the code page it declares.
    const QByteArray page = html.readAll();
    EXPECT_TRUE(page.contains("charset=windows-1250"));
    // Decoding is part of the check: é written as UTF-8 would come out as two other characters and
    // the name would not be found.
    EXPECT_TRUE(FromCp1250(page).contains(QStringLiteral("Név")));
}

TEST_F(TF1FormTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes)
{
    TF1Form form(&owner_);
    form.F1Book().SetEntry(1, 1, QStringLiteral("új"));
    form.FileName = Path(QStringLiteral("lista.txt"));
    form.FileType = SheetFileTabbedText;
    installation_.WriteFile(form.FileName, "régi");

    // The answer is set first because the click runs through the question and returns only when
    // the save is decided.
    boxes_.Answer(mrNo);
    form.SBtnSaveClick();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Már létezik! Felülírható? (") + form.FileName + u')');
    // The button offered as default must be the first one, compared by caption.
    EXPECT_EQ(boxes_.LastBox().DefaultButtonCaption, boxes_.LastBox().ButtonCaptions.value(0));
    QFile file(form.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("régi"));
    // Closed before the next save, since on Windows an open handle can keep a file from being
    // replaced.
    file.close();

    boxes_.Answer(mrYes);
    form.SBtnSaveClick();
    TF1Book6 back;
    back.Read(form.FileName);
    EXPECT_EQ(back.Text(1, 1), QStringLiteral("új"));

    // With the flag set the third save asks nothing, so the count stays at the two boxes of the
    // earlier clicks.
    form.OverwriteWithoutPrompt = true;
    form.SBtnSaveClick();
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
}

TEST_F(TF1FormTest, AFailedSaveSaysSoAndTheWindowKeepsItsSheet)
{
    TF1Form form(&owner_);
    form.F1Book().SetEntry(1, 1, QStringLiteral("adat"));
    // None of these folders exists, so writing must fail. The one box expected is the error, which
    // also shows that no overwrite question came before it.
    form.FileName = Path(QStringLiteral("nincs/ilyen/mappa/lista.xlsx"));
    form.SBtnSaveClick();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Adat rögzítési hiba (") + form.FileName + u')');
    EXPECT_EQ(boxes_.Beeps(), 1);
    EXPECT_EQ(form.F1Book().Text(1, 1), QStringLiteral("adat"));
}

TEST_F(TF1FormTest, SaveAsTakesTheChosenFileAndShowsItInTheCaption)
{
    TF1Form form(&owner_);
    form.setWindowTitle(QStringLiteral("Karton listázó"));
    // Longer than 120 characters with the root folder in front, to go past the length the form
    // keeps.
    const QString longName = Path(QString(120, u'x'));
    // Path and type are passed by reference: they arrive with the form's current values and go
    // back with the chosen ones. Returning true accepts the choice, false cancels it.
    TF1Form::SetSaveDialog([&](QWidget*, const QString& title, QString& path, int& type) {
        EXPECT_EQ(title, QStringLiteral("Mentés"));
        EXPECT_EQ(type, 11);
        path = Path(QStringLiteral("valasztott.vts"));
        type = SheetFileNative;
        return true;
    });
    form.SBtnSaveClick(); // no file name yet: Save as
    EXPECT_EQ(form.FileType, SheetFileNative);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("valasztott.vts"))));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Karton listázó - ") + form.FileName);

    // The type is left untouched here, so the form goes on with SheetFileNative from the first
    // choice.
    TF1Form::SetSaveDialog([&](QWidget*, const QString&, QString& path, int&) {
        path = longName;
        return true;
    });
    form.SaveAs();
    // The form cuts the chosen name to 100 characters, and FileName keeps that cut name although
    // the save fails.
    EXPECT_EQ(form.FileName.size(), 100);
    EXPECT_TRUE(boxes_.Boxes().empty()); // a failed Save as shows nothing

    TF1Form::SetSaveDialog([](QWidget*, const QString&, QString&, int&) { return false; });
    const QString before = form.FileName;
    form.SaveAs();
    EXPECT_EQ(form.FileName, before);
}

TEST_F(TF1FormTest, SortMovesTheRowsFromTheTagDown)
{
    TF1Form form(&owner_);
    TF1Book6& book = form.F1Book();
    book.SetEntry(1, 1, QStringLiteral("Fej"));
    // Rows 2, 3 and 4 get 8, 7, 6 in column 1 and 2, 3, 4 in column 2. Column 2 already ascends,
    // so only a sort by column 1 can change the order.
    for (int r = 2; r <= 4; ++r) {
        book.SetEntry(r, 1, QString::number(10 - r));
        book.SetEntry(r, 2, QString::number(r));
    }
    // The tag marks the first row that may move, which keeps the heading in row 1 out of the sort.
    book.SetTag(2);
    book.SetActiveCell(1, 1);
    form.Sort();
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("Fej"));
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("6"));
    // The 4 comes from old row 4, whose first cell was 6: whole rows move, not just the key
    // column.
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("4"));
    EXPECT_EQ(book.Text(4, 1), QStringLiteral("8"));
}

TEST_F(TF1FormTest, AddedButtonsStandRightOfTheZoomBoxInTheirOrder)
{
    TF1Form form(&owner_);
    int clicks = 0;
    QPushButton* first = form.AddToolButton(QStringLiteral("BtnFirst"), QStringLiteral("Első"));
    QObject::connect(first, &QPushButton::clicked, [&] { ++clicks; });
    form.AddToolButton(QStringLiteral("BtnSecond"), QStringLiteral("Második"));

    auto* bar = form.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList order;
    // Toolbar actions without a widget, or with an unnamed one, are left out, so only the named
    // controls are compared.
    for (QAction* action : bar->actions())
        if (QWidget* widget = bar->widgetForAction(action); widget && !widget->objectName().isEmpty())
            order << widget->objectName();
    EXPECT_EQ(order, (QStringList{QStringLiteral("Button1"), QStringLiteral("Zoom"), QStringLiteral("BtnFirst"),
                                  QStringLiteral("BtnSecond")}));
    EXPECT_EQ(first->text(), QStringLiteral("Első"));
    first->click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TF1FormTest, FreezeUnfreezeZoomAndCustomise)
{
    TF1Form form(&owner_);
    // Freezing keeps what lies above and left of the active cell: at row 3, column 2 that is two
    // rows and one column.
    form.F1Book().SetActiveCell(3, 2);
    form.Freeze();
    EXPECT_EQ(form.F1Book().FixedRows(), 2);
    EXPECT_EQ(form.F1Book().FixedCols(), 1);
    form.Unfreeze();
    EXPECT_EQ(form.F1Book().FixedRows(), 0);

    form.ApplyZoomText(QStringLiteral("150%"));
    EXPECT_EQ(form.F1Book().ViewScale(), 150);
    // Text that is no number leaves the scale at 150 and brings up one message box, while the
    // percent sign before was accepted.
    form.ApplyZoomText(QStringLiteral("nagy"));
    EXPECT_EQ(form.F1Book().ViewScale(), 150);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);

    TF1Form* handed = nullptr;
    TF1Form::SetCustomiseHook([&](TF1Form& f) { handed = &f; });
    form.Customise();
    EXPECT_EQ(handed, &form);
}

TEST_F(TF1FormTest, PrintAreaIsTheSelectionOnlyWhenItSpansCells)
{
    TF1Book6 book;
    // An area set beforehand shows that a single active cell clears it rather than leaving the old
    // one.
    book.SetPrintArea(QStringLiteral("A1:B2"));
    book.SetActiveCell(3, 3);
    SetPrintAreaFromSelection(book);
    EXPECT_EQ(book.PrintArea(), QString());
    // The arguments are first row, first column, last row, last column, so 2, 1, 5, 3 reads as
    // A2:C5.
    book.SetSelection(2, 1, 5, 3);
    SetPrintAreaFromSelection(book);
    EXPECT_EQ(book.PrintArea(), QStringLiteral("A2:C5"));
}

} // namespace
