// The mask editor's window over a mask file of a test installation: what a
// save writes, what a form change asks, the field boxes' selection, grid and
// handles, the copy buffer, and the form commands' name checks.
#include "tools/nymsze/TEditorForm.h"

#include "base/containers/TXDialog.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MASZK.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"
#include "tools/nymsze/TUjMezoForm.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace nymsze;

// Prepares mask files on disk, opens them in an editor and works it through its named actions and
// sent mouse, wheel and key events. Write or TMaskFile fills the file before Open loads it, and
// Read and Records look at it again through file objects of their own, so they see what was saved
// and not what the editor holds in memory. Answers to message boxes and handlers for modal dialogs
// are put in place before the action that needs them. The checks then compare the panels, the
// widgets and the file.
class NymszeEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        path_ = installation_.CompanyDir() + u"szamla.wms"_qs;
        // Each test starts with a mask that holds no form and adds what it needs.
        TMaskFile::Create(NullTemplateFolder(), path_);
    }

    static TMaskField Field(const QString& name, int left, int top)
    {
        // The width of 120 and the height of 18 are fixed here; the drag and resize checks count
        // from them.
        TMaskField field = DefaultMaskField(name, left, top, 120);
        field.height = 18;
        return field;
    }

    void Write(const QString& form, int page, std::vector<TMaskField> fields, const QString& background = {})
    {
        // Settings other than the background and the fields keep the defaults of TMaskPage.
        TMaskPage content;
        content.background = background;
        content.fields = std::move(fields);
        TMaskFile(path_).WritePage(form, page, content);
    }

    // Returns the raw records in the order of key 0, so two snapshots differ if a byte, the order
    // or the number of records changes.
    std::vector<QByteArray> Records()
    {
        TTopFile file(installation_.CompanyDir(), u"szamla.wms"_qs, 0, nullptr);
        std::vector<QByteArray> records;
        schema::MASZK_Record r;
        uint8_t key[engine::kMaxKeyLength] = {};
        // The data length is both input and output of a record call: it gives the buffer size
        // going in and the record's length coming out. It is therefore set again before every
        // read, here and in the loop's step.
        file.DataLen = sizeof r;
        for (bool found = file.btrv(engine::op::kGetFirst, &r, 0, key); found;
             file.DataLen = sizeof r, found = file.btrv(engine::op::kGetNext, &r, 0, key))
            records.emplace_back(reinterpret_cast<const char*>(&r), int(sizeof r));
        return records;
    }

    // A page the file does not hold comes back with no fields, which the tests use to show that a
    // form or page is absent.
    TMaskPage Read(const QString& form, int page)
    {
        TMaskPage content;
        TMaskFile(path_).ReadPage(form, page, content);
        return content;
    }

    std::unique_ptr<TEditorForm> Open()
    {
        // An editor opens its file by itself only after it is shown, so a test that works without
        // a visible window loads it directly.
        auto editor = std::make_unique<TEditorForm>(path_);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(editor->OpenFile(path_));
        return editor;
    }

    static QTabBar* Forms(TEditorForm& editor) { return editor.findChild<QTabBar*>(u"FormTabs"_qs); }
    static QTabWidget* Pages(TEditorForm& editor) { return editor.findChild<QTabWidget*>(u"PageControl"_qs); }

    // Answers the next one-value dialog with the text.
    static void AnswerText(const QString& text)
    {
        // Serves one dialog. The text is set and accepted as typed, so checking it is left to the
        // editor, and a refusal shows up as a message box.
        WhenModal<QDialog>([text](QDialog* dialog) {
            dialog->findChild<TCustomSuperIO*>(u"SIO"_qs)->SetText(text);
            dialog->accept();
        });
    }

    // Gathers the texts of all boxes so far, for a check that should not depend on which message
    // came last.
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes_.Boxes())
            texts << box.Text;
        return texts;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString path_;
};

TEST_F(NymszeEditor, AFormOpenedAndSavedUnchangedKeepsEveryRecordByteForByte)
{
    TMaskField header = Field(u"*Vevő neve"_qs, 40, 110);
    header.barcode = 7;
    header.language = u"ENG"_qs;
    header.zeroToNote = true;
    header.background = 0x8000000F;  // a system colour
    header.fontColor = 0x00123456;
    header.fontStyle = 5;
    header.alignment = 2;
    TMaskField item = Field(u"+Cikknév"_qs, 75, 315);
    // A zero height must be written back as zero and not replaced by the height the box is shown
    // with.
    item.height = 0;  // none stored
    TMaskField literal = Field(u"Vevő:"_qs, 40, 90);
    literal.kind = 1;
    // Text and font name are longer than the record holds and are cut to 255 and 32 characters by
    // the first write. The snapshot is taken after that, so the save has to reproduce the cut
    // values.
    literal.text = QString(300, u'x');
    literal.fontName = QString(40, u'f');
    TMaskField total1 = Field(u"$SpecPanel1"_qs, 0, 0), total2 = Field(u"$SpecPanel2"_qs, 0, 0);
    TMaskPage page;
    page.background = u"hatter.png"_qs;
    page.itemCount = 12;
    page.rowDistance = 20;
    page.itemOrder = 1;
    page.cheque = true;
    page.portrait = false;
    page.fields = {header, item, literal, total1, total2};
    TMaskFile(path_).WritePage(u"Számla"_qs, 0, page);
    // The form's middle page is not written, so the save must not add records for it either.
    Write(u"Számla"_qs, 2, {Field(u"*Oldal"_qs, 600, 30)});
    const auto before = Records();

    auto editor = Open();
    // The total rows' look is never shown: the mouse finds nothing at their place.
    EXPECT_EQ(editor->Canvas(0)->FieldAt(QPoint(5, 5)), nullptr);
    // Nothing was edited, so any difference in the records would come from loading and saving
    // alone.
    editor->Action("actMentes")->trigger();
    EXPECT_EQ(Records(), before);
    const TMaskField read = Read(u"Számla"_qs, 0).fields[2];
    EXPECT_EQ(read.text.size(), 255);
    EXPECT_EQ(read.fontName.size(), 32);
    EXPECT_FALSE(editor->Modified());
}

// A form change with unsaved changes on a page not shown asks; the answer decides.
TEST_F(NymszeEditor, AFormChangeAsksAndTheAnswerKeepsOrDropsEveryPage)
{
    struct TCase {
        const char* name;
        int answer;
        int shownForm;    // the tab after the change
        bool kept;        // page 2's new field in the file
        bool asked;
    };
    const TCase cases[] = {
        {"Igen saves the three pages", mrYes, 1, true, true},
        {"Nem drops the changes", mrNo, 1, false, true},
        {"Mégse stays on the form", mrCancel, 0, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case answered with Yes leaves a field on page 2 of this form; without the deletion
        // the following cases would find it and seem to have saved.
        TMaskFile(path_).DeleteForm(u"Alap"_qs);
        Write(u"Alap"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40)});
        Write(u"Második"_qs, 0, {Field(u"*Számlaszám"_qs, 40, 40)});
        auto editor = Open();
        ASSERT_EQ(editor->FormNames(), (QStringList{u"Alap"_qs, u"Második"_qs}));
        // The new field goes on page 2 and page 1 is shown again, so the question must look at the
        // changes of all pages.
        Pages(*editor)->setCurrentIndex(1);
        WhenModal<TUjMezoForm>([](TUjMezoForm* dialog) {
            dialog->EdMezo->setText(u"Második oldal"_qs);
            dialog->accept();
        });
        editor->Action("actMezoLetrehozas")->trigger();
        Pages(*editor)->setCurrentIndex(0);
        ASSERT_TRUE(editor->Modified());
        // The boxes of earlier cases are still counted, so the check is for exactly one more.
        const size_t shown = boxes_.Boxes().size();
        boxes_.Answer(c.answer);
        Forms(*editor)->setCurrentIndex(1);
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
        EXPECT_EQ(boxes_.LastBox().Text, u"Menti a nyomtatvány módosításait?"_qs);
        EXPECT_EQ(boxes_.LastBox().ButtonCaptions.size(), 3);
        // Cancel has to put the tab back to the first form, whose pages are still the ones on the
        // screen.
        EXPECT_EQ(Forms(*editor)->currentIndex(), c.shownForm);
        // Page 2 started without fields, so a single field there means that the change was saved.
        EXPECT_EQ(Read(u"Alap"_qs, 1).fields.size(), c.kept ? 1u : 0u);
        // Yes has written the changes and No has dropped them; only Cancel leaves them waiting.
        EXPECT_EQ(editor->Modified(), c.answer == mrCancel);
    }
}

TEST_F(NymszeEditor, APageEmptiedSavesWithAWarningAndReopensWithoutItsBackground)
{
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40)});
    Write(u"Számla"_qs, 1, {Field(u"*Oldal"_qs, 40, 40)}, u"lap2.png"_qs);
    auto editor = Open();
    EXPECT_EQ(editor->PageSettings(1).background, u"lap2.png"_qs);
    Pages(*editor)->setCurrentIndex(1);
    // This is the only field of page 2, so deleting it empties the page.
    editor->SelectPanel(editor->Panels(1)[0], false);
    editor->Action("actMezoTorles")->trigger();
    editor->Action("actMentes")->trigger();
    // The message counts pages from 1, so page index 1 is named as the second.
    EXPECT_TRUE(BoxTexts().contains(u"A(z) 2. oldalon nincs mező: a háttér és a beállítások nem maradnak meg."_qs));
    // A second editor reads the file afresh; the first still has its own page settings in memory.
    auto reopened = Open();
    EXPECT_TRUE(reopened->Panels(1).empty());
    EXPECT_EQ(reopened->PageSettings(1).background, QString());
    EXPECT_EQ(reopened->Panels(0).size(), 1u);
}

TEST_F(NymszeEditor, NewBoxesSitAtTheirPlaceWithTheirHandlesAndSnapToTheGrid)
{
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40)});
    auto editor = Open();
    WhenModal<TUjMezoForm>([](TUjMezoForm* dialog) {
        EXPECT_EQ(dialog->CbMezo->currentIndex(), 1);  // the second entry preset
        // The name chosen here is already on the page: placing the same field twice is allowed.
        dialog->CbMezo->setCurrentText(u"*Vevő neve"_qs);
        dialog->accept();
    });
    editor->Action("actFelrakas")->trigger();
    TMaskPanel* box = editor->Current();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Box, QRect(20, 20, 200, 20));
    EXPECT_EQ(box->Stored.name, u"*Vevő neve"_qs);
    EXPECT_EQ(box->Stored.kind, 0);
    // Handles 0 to 3 are the corners clockwise from the top left, 4 to 7 the middles of the sides
    // clockwise from the top. A handle is 6 wide and lies inside the box: the far ones are at 200
    // - 6 = 194 and 20 - 6 = 14, the middle ones at 100 - 3 = 97 and 10 - 3 = 7.
    const QPoint expected[8] = {{0, 0}, {194, 0}, {194, 14}, {0, 14}, {97, 0}, {194, 7}, {97, 14}, {0, 7}};
    for (int side = 0; side < 8; ++side) {
        auto* handle = editor->findChild<QWidget*>(u"Handle%1"_qs.arg(side));
        EXPECT_EQ(handle->pos() - box->Box.topLeft(), expected[side]) << side;
    }
    // An exact half goes to the even neighbour.
    EXPECT_EQ(HandlePositions(QSize(201, 21))[4], QPoint(97, 0));
    // The half is rounded before 3 is taken off: 23 / 2 = 11.5 goes to 12 and gives 9, while 201 /
    // 2 = 100.5 above goes to 100 and gives 97. Rounding after the subtraction would give other
    // places.
    EXPECT_EQ(HandlePositions(QSize(203, 23))[5], QPoint(197, 9));

    // Snapping goes down to the grid line and not to the nearest: with a grid of 4, 23 becomes 20
    // although 24 is closer.
    box->Box.moveTopLeft(QPoint(23, 23));
    editor->koord();
    EXPECT_EQ(box->Box.topLeft(), QPoint(20, 20));
    // The second point is left plus width and top plus height, 220 and 40; QRect's right() and
    // bottom() would be one less.
    EXPECT_EQ(editor->findChild<QLabel*>(u"StatusBox"_qs)->text(), u"(20,20) - (220,40)"_qs);
    EXPECT_EQ(editor->findChild<QLabel*>(u"StatusName"_qs)->text(), u"Mezőnév: *Vevő neve"_qs);

    // Zero is a number but no usable grid, so it is refused like a text, and the grid of 4 stays.
    for (const QString& text : {u"0"_qs, u"x"_qs}) {
        AnswerText(text);
        editor->Action("actIgazitas")->trigger();
        EXPECT_EQ(editor->Grid(), 4) << qPrintable(text);
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Érvénytelen szám"_qs));
    }
    AnswerText(u"10"_qs);
    editor->Action("actIgazitas")->trigger();
    EXPECT_EQ(editor->Grid(), 10);
    // With a grid of 10 both coordinates go down again, 29 to 20 and 37 to 30.
    box->Box.moveTopLeft(QPoint(29, 37));
    editor->koord();
    EXPECT_EQ(box->Box.topLeft(), QPoint(20, 30));
}

TEST_F(NymszeEditor, PastingTwiceMakesTwoSetsAtTheSamePlacesAndATypedStyleNameHides)
{
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40), Field(u"+Cikknév"_qs, 60, 300)});
    auto editor = Open();
    editor->Action("actMindet")->trigger();
    editor->Action("actMasolas")->trigger();
    editor->Action("actBeillesztes")->trigger();
    editor->Action("actBeillesztes")->trigger();
    const auto panels = editor->Panels(0);
    ASSERT_EQ(panels.size(), 6u);
    // The originals are panels 0 and 1, the first pasted set 2 and 3, the second 4 and 5; set * 2
    // + i finds the counterpart of panel i. The copies lie exactly over the originals, without an
    // offset.
    for (size_t set = 1; set < 3; ++set)
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(panels[set * 2 + i]->Box, panels[i]->Box);
            EXPECT_EQ(panels[set * 2 + i]->Stored.name, panels[i]->Stored.name);
        }
    EXPECT_TRUE(editor->Modified());

    WhenModal<TUjMezoForm>([](TUjMezoForm* dialog) {
        dialog->EdMezo->setText(u"$SpecPanel1"_qs);
        dialog->accept();
    });
    editor->Action("actMezoLetrehozas")->trigger();
    // A typed name makes a field of kind 1, where one picked from the list has kind 0. The box is
    // still hidden from the mouse, so hiding goes by the name and not by the kind.
    EXPECT_EQ(editor->Panels(0).back()->Stored.kind, 1);
    EXPECT_EQ(editor->Panels(0).back()->Box, QRect(20, 20, 200, 20));
    EXPECT_EQ(editor->Canvas(0)->FieldAt(QPoint(25, 25)), nullptr);
}

// The page paints its fields: the mouse finds them, selects, grows the
// selection with Ctrl, drags and snaps; the one edit control over the
// current field takes its typing.
TEST_F(NymszeEditor, TheMouseSelectsAndDragsFieldsAndTheEditControlTakesTheirText)
{
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40), Field(u"*Oldal"_qs, 40, 80)});
    auto editor = Open();
    editor->show();
    TPageCanvas* canvas = editor->Canvas(0);
    // Sends the event straight to the canvas and returns when it is handled, so a check may follow
    // at once. A release reports no button as held, as Qt does.
    const auto mouse = [canvas](QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(canvas, &event);
    };
    const auto click = [&mouse](QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        mouse(QEvent::MouseButtonPress, at, modifiers);
        mouse(QEvent::MouseButtonRelease, at, modifiers);
    };
    const auto panels = editor->Panels(0);
    auto* edit = editor->findChild<QPlainTextEdit*>(u"MaskPanel"_qs);
    ASSERT_TRUE(edit);

    // The point lies in the first field, which covers 40 to 160 across and 40 to 58 down.
    click(QPoint(50, 45));
    EXPECT_EQ(editor->Current(), panels[0]);
    EXPECT_TRUE(editor->Action("actMezoTorles")->isEnabled());
    EXPECT_TRUE(edit->isVisibleTo(editor.get()));
    // The edit control is moved over whichever field is current, so its geometry must equal that
    // field's box.
    EXPECT_EQ(edit->geometry(), panels[0]->Box);
    EXPECT_EQ(edit->toPlainText(), u"*Vevő neve"_qs);

    click(QPoint(50, 85), Qt::ControlModifier);
    EXPECT_EQ(editor->Current(), panels[1]);
    EXPECT_EQ(editor->Selection().size(), 2u);
    // A bordered field is drawn with its border, on its own white.
    EXPECT_EQ(canvas->grab().toImage().pixelColor(40, 48), QColor(Qt::black));

    // No field is at this point, so the click clears the selection and hides the edit control.
    click(QPoint(500, 500));
    EXPECT_EQ(editor->Current(), nullptr);
    EXPECT_FALSE(edit->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->Action("actMezoTorles")->isEnabled());
    EXPECT_TRUE(editor->Selection().empty());
    // The same pixel was black while the field was selected, so the border seen there goes away
    // with the selection.
    EXPECT_EQ(canvas->grab().toImage().pixelColor(40, 48), QColor(Qt::white));
    // Selecting fields is no change to save.
    EXPECT_FALSE(editor->Modified());

    // Dragged by (33, 17) to (73, 57); grid 4 snaps it to (72, 56).
    mouse(QEvent::MouseButtonPress, QPoint(50, 45));
    mouse(QEvent::MouseMove, QPoint(83, 62));
    // During the drag the box follows the mouse freely; it is snapped only on release.
    EXPECT_EQ(panels[0]->Box.topLeft(), QPoint(73, 57));
    EXPECT_EQ(edit->pos(), QPoint(73, 57));
    mouse(QEvent::MouseButtonRelease, QPoint(83, 62));
    EXPECT_EQ(panels[0]->Box, QRect(72, 56, 120, 18));
    EXPECT_EQ(editor->findChild<QWidget*>(u"Handle0"_qs)->pos(), QPoint(72, 56));
    EXPECT_TRUE(editor->Modified());

    // The bottom-right handle sizes the box; the edit control and the handles follow.
    QWidget* corner = editor->findChild<QWidget*>(u"Handle2"_qs);
    // The mouse stays where it is on the screen while the handle moves under it.
    const QPoint grabbed = corner->mapToGlobal(QPoint(0, 0));
    // Positions are counted from where the handle was when grabbed. The local point is worked out
    // anew for each event, because the handle has moved since the last one.
    const auto onHandle = [corner, grabbed](QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const QPoint global = grabbed + at;
        QMouseEvent event(type, corner->mapFromGlobal(global), global, Qt::LeftButton, held, {});
        QApplication::sendEvent(corner, &event);
    };
    onHandle(QEvent::MouseButtonPress, QPoint(2, 2));
    onHandle(QEvent::MouseMove, QPoint(12, 8));
    onHandle(QEvent::MouseButtonRelease, QPoint(12, 8));
    // From (2, 2) to (12, 8) the mouse moves by 10 and 6, so 120 × 18 becomes 130 × 24. The right
    // edge is then at 202, which is not on the grid of 4: sizing does not snap here.
    EXPECT_EQ(panels[0]->Box, QRect(72, 56, 130, 24));
    EXPECT_EQ(edit->geometry(), panels[0]->Box);
    // The handle stays inside the corner, its own 6 pixels taken off both sides.
    EXPECT_EQ(corner->pos(), QPoint(72 + 130 - 6, 56 + 24 - 6));

    // The edit control's text is the field's: Enter adds no line, 255 characters at most.
    edit->selectAll();
    // With everything selected the typing replaces the old text instead of adding to it.
    QTest::keyClicks(edit, u"Fizetendo 12"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(panels[0]->Stored.text, u"Fizetendo 12"_qs);
    edit->selectAll();
    QTest::keyClicks(edit, QString(300, u'y'));
    editor->Action("actMentes")->trigger();
    const TMaskField saved = Read(u"Számla"_qs, 0).fields[0];
    EXPECT_EQ(saved.text, QString(255, u'y'));
    // Typing changes the field's text only; the name that ties it to its data stays.
    EXPECT_EQ(saved.name, u"*Vevő neve"_qs);
    EXPECT_EQ(QRect(saved.left, saved.top, saved.width, saved.height), QRect(72, 56, 130, 24));
}

// A wheel notch on page 1 scrolls by two increments, a part of a notch by its part.
TEST_F(NymszeEditor, AWheelNotchOnPageOneScrollsByTwoIncrements)
{
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40)});
    auto editor = Open();
    editor->resize(600, 400);
    editor->show();
    // The scroll bar has no range until the pending layout events are handled, and the range is
    // checked next.
    QApplication::processEvents();
    QScrollArea* page = editor->findChild<QScrollArea*>(u"ScrollBox1"_qs);
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 4 * bar->singleStep());
    const struct {
        int delta;
        int steps;
    } cases[] = {{-120, 2}, {-60, 1}, {-240, 4}, {120, -2}};
    // A notch is 120 units, and a negative delta scrolls down, which raises the bar's value: -60
    // is half a notch and gives one increment, -240 gives four.
    for (const auto& c : cases) {
        // Every case starts from the middle, so there is room to scroll both ways.
        bar->setValue(bar->maximum() / 2);
        const int from = bar->value();
        // Where the window system's wheel ends when the canvas passes it on.
        const QPoint at(60, 45);
        QWheelEvent wheel(at, page->viewport()->mapToGlobal(at), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page->viewport(), &wheel);
        EXPECT_EQ(bar->value() - from, c.steps * bar->singleStep()) << c.delta;
    }
}

// A name the file holds already (its first 30 characters, trimmed) is refused.
TEST_F(NymszeEditor, ANewOrRenamedFormTakesNoNameTheFileHolds)
{
    for (int page = 0; page < 3; ++page) {
        // The top differs by page, 40, 41 and 42, so the rename check can tell that every page
        // kept its own field.
        Write(u"Alap"_qs, page, {Field(u"*Vevő neve"_qs, 40, 40 + page)});
        Write(u"Számla"_qs, page, {Field(u"*Oldal"_qs, 40, 40)});
    }
    const auto before = Records();
    auto editor = Open();
    for (const char* command : {"actLetrehozas", "actAtnevezes"}) {
        // The leading spaces test that the name is trimmed before it is compared.
        AnswerText(u"  Számla"_qs);
        editor->Action(command)->trigger();
        EXPECT_EQ(boxes_.LastBox().Text, u"Már van ilyen nevű nyomtatvány!"_qs) << command;
        EXPECT_EQ(editor->FormNames(), (QStringList{u"Alap"_qs, u"Számla"_qs}));
    }
    // Neither refused command may have touched a record, so the snapshot from before the editor
    // opened still holds.
    EXPECT_EQ(Records(), before);

    AnswerText(u"Új alap"_qs);
    editor->Action("actAtnevezes")->trigger();
    EXPECT_EQ(editor->FormNames(), (QStringList{u"Új alap"_qs, u"Számla"_qs}));
    // A rename has to carry all three pages over; one left behind would keep the old form in the
    // file.
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(Read(u"Alap"_qs, page).fields.empty());
        ASSERT_EQ(Read(u"Új alap"_qs, page).fields.size(), 1u);
        EXPECT_EQ(Read(u"Új alap"_qs, page).fields[0].top, 40 + page);
    }

    AnswerText(u"Szállítólevél"_qs);
    editor->Action("actLetrehozas")->trigger();
    // The new form becomes the current one at once and starts without fields.
    EXPECT_EQ(editor->CurrentFormName(), u"Szállítólevél"_qs);
    EXPECT_TRUE(editor->Panels(0).empty());
}

// After "Törlés" the next form shows: a save never writes the deleted one's fields under its name.
TEST_F(NymszeEditor, ADeletedFormGoesFromTheFileAndTheScreen)
{
    Write(u"Alap"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40), Field(u"*Oldal"_qs, 40, 80)});
    Write(u"Számla"_qs, 0, {Field(u"*Számlaszám"_qs, 40, 40)});
    auto editor = Open();
    boxes_.Answer(mrYes);
    editor->Action("actNyTorles")->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, u"Törölhető?"_qs);
    EXPECT_EQ(editor->FormNames(), QStringList{u"Számla"_qs});
    // The deleted form had two fields and the next one has one, so the count shows whose fields
    // are on the screen.
    ASSERT_EQ(editor->Panels(0).size(), 1u);
    EXPECT_EQ(editor->Panels(0)[0]->Stored.name, u"*Számlaszám"_qs);
    // Fields left over from the deleted form would be written into the remaining one by this save.
    editor->Action("actMentes")->trigger();
    EXPECT_EQ(Read(u"Számla"_qs, 0).fields.size(), 1u);
    EXPECT_TRUE(Read(u"Alap"_qs, 0).fields.empty());

    boxes_.Answer(mrYes);
    // This deletes the last form. With none left there is nothing to save or to place a field on,
    // but a new form can still be made.
    editor->Action("actNyTorles")->trigger();
    EXPECT_TRUE(editor->FormNames().isEmpty());
    EXPECT_TRUE(editor->Panels(0).empty());
    EXPECT_TRUE(editor->Action("actLetrehozas")->isEnabled());
    EXPECT_FALSE(editor->Action("actMentes")->isEnabled());
    EXPECT_FALSE(editor->Action("actFelrakas")->isEnabled());
}

TEST_F(NymszeEditor, AFileThatIsNoMaskGivesAMessage)
{
    const QString other = installation_.CompanyDir() + u"szoveg.wms"_qs;
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text is no record file, so opening it must fail with a message and leave the form list
    // empty.
    file.write("nem maszk\r\n");
    file.close();
    TEditorForm editor(other);
    EXPECT_FALSE(editor.OpenFile(other));
    EXPECT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(editor.FormNames().isEmpty());
}

TEST_F(NymszeEditor, TheFieldListHoldsTheBuiltInNamesAndMaskIniSortedForHungarian)
{
    QFile ini(installation_.CompanyDir() + u"Mask.ini"_qs);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Of this line the list shows the name with the code in brackets; the part after the bar is
    // not in the entry. The file is written before the editor opens.
    ini.write("+Gyartasi szam=GYS|megjegyzes\r\n");
    ini.close();
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40)});
    auto editor = Open();
    const QStringList& list = editor->FieldList();
    // 150 and 67 built-in names and the one from Mask.ini.
    EXPECT_EQ(list.size(), 150 + 67 + 1);
    EXPECT_TRUE(list.contains(u"+Gyartasi szam[GYS]"_qs));
    // "Á" sorts with "A", before "B", not after "Z".
    EXPECT_LT(list.indexOf(u"*ÁFA alap 1"_qs), list.indexOf(u"*Bázis érték"_qs));
    // The leading sign counts before the letters: every * name checked here comes ahead of +AFA,
    // although V is after A.
    EXPECT_LT(list.indexOf(u"*Vevő neve"_qs), list.indexOf(u"+AFA"_qs));
}

// The first activation opens the file of the command line, else the
// dialog, whose cancel ends the program.
TEST_F(NymszeEditor, TheFirstActivationOpensTheArgumentOrAsksAndACancelCloses)
{
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40)});
    {
        TEditorForm editor(path_);
        bool opened = false;
        // Connected before show(), so the signal cannot be missed.
        QObject::connect(&editor, &TEditorForm::Opened, [&opened] { opened = true; });
        editor.show();
        // The file is opened from the event loop after the window is shown, so events are handled
        // until the signal comes. The limit of 50 rounds keeps a failure from hanging the test.
        for (int i = 0; i < 50 && !opened; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(opened);
        EXPECT_EQ(editor.FormNames(), QStringList{u"Számla"_qs});
        EXPECT_TRUE(editor.windowTitle().endsWith(u" - "_qs + path_));
    }
    // This editor gets no path, so it has to ask for a file.
    TEditorForm editor;
    bool asked = false;
    WhenModal<QFileDialog>([&asked](QFileDialog* dialog) {
        asked = dialog->windowTitle() == u"Megnyitás" && dialog->nameFilters().constFirst().contains(u"*.wms");
        dialog->reject();
    });
    editor.show();
    // Ends as soon as the cancelled dialog has closed the window, or after 100 rounds.
    for (int i = 0; i < 100 && editor.isVisible(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(editor.isVisible());
}

// A name typed in the open dialog that no file has makes a new empty mask.
TEST_F(NymszeEditor, AMissingFileNamedInTheOpenDialogIsMadeWhenAsked)
{
    const QString fresh = installation_.CompanyDir() + u"uj.wms"_qs;
    // The installation's empty template, in "Null" beside the company folder.
    TMaskFile::Create(NullTemplateFolder(), installation_.NullDir() + u"MASZK.WMS"_qs);
    auto editor = Open();
    WhenModal<QFileDialog>([fresh](QFileDialog* dialog) {
        // No such file exists yet; the dialog has to accept the name all the same, so that the
        // editor can ask about making it.
        dialog->selectFile(fresh);
        static_cast<QDialog*>(dialog)->accept();
    });
    boxes_.Answer(mrYes);
    editor->Action("actMegnyitas")->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, u"Új maszk állomány?"_qs);
    EXPECT_EQ(editor->FileName(), fresh);
    EXPECT_TRUE(editor->FormNames().isEmpty());
    EXPECT_TRUE(editor->Action("actLetrehozas")->isEnabled());
    // Opened separately, the new file is a readable mask without forms.
    EXPECT_TRUE(TMaskFile(fresh).Forms().isEmpty());
}

TEST_F(NymszeEditor, ClosingWithChangesAsks)
{
    Write(u"Számla"_qs, 0, {Field(u"*Vevő neve"_qs, 40, 40)});
    auto editor = Open();
    // Sets the changed mark without an edit, which is enough to bring up the question.
    editor->Modos(true);
    boxes_.Answer(mrNo);
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(boxes_.LastBox().Text, u"Mentés nélkül kilép?"_qs);
    // Yes means leaving without saving, so the window closes.
    boxes_.Answer(mrYes);
    EXPECT_TRUE(editor->close());
}

} // namespace
