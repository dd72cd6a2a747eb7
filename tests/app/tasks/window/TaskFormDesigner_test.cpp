// The task form designer as the main window opens it: new, saved and copied
// forms, the history, the field and button dialogs, the tab order, the
// chooser's groups, the project variant, and the saves it must refuse.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TaskSettings.h"
#include "app/tasks/forms/FieldDialogs.h"
#include "app/tasks/forms/FormCanvas.h"
#include "app/tasks/forms/FormDesigner.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "schema/records/PPTREE.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/WhenModal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using namespace tasks;

namespace {

using TaskFormDesigner = TaskWindowTest;

// The next name dialog "Űrlap" gets the name and OK.
void AnswerFormName(const QString& name)
{
    // The check on the object name stops the handler before it types into some other dialog, as
    // QDialog alone would match nearly anything. The edit and the button are then found by their
    // object names.
    WhenModal<QDialog>([name](QDialog* dialog) {
        ASSERT_EQ(dialog->objectName(), QStringLiteral("XDialog"));
        dialog->findChild<TSuperIO*>(QStringLiteral("SIO"))->SetText(name);
        dialog->findChild<QAbstractButton*>(QStringLiteral("BtnRendben"))->click();
    });
}

// This is the canvas's own vector, not a copy: tests change a field straight through it. A
// reference to an element is good only until a field is placed or deleted or a form is loaded.
std::vector<TFormField>& Fields(TfrmFormEd& designer) { return designer.Canvas->Fields; }

std::vector<QString> Captions(TfrmFormEd& designer)
{
    std::vector<QString> captions;
    for (const TFormField& field : Fields(designer))
        captions.push_back(field.Caption);
    return captions;
}

// The form as a task page shows it: its controls in their tab order.
std::vector<QWidget*> PageControls(QScrollArea& box, int32_t formId)
{
    // The controls are created inside the caller's scroll area, so the returned pointers live only
    // as long as that box. Callers declare the box first and keep it in scope while they use the
    // result.
    PPCom().Forms().LoadFormControls(formId, box);
    return TPPForms::TabOrdered(*box.widget());
}

std::vector<int32_t> StoredIds(int32_t formId)
{
    // The ids keep the order of the stored list, so comparing two results also compares the order
    // of the fields.
    std::vector<int32_t> ids;
    for (const auto& field : PPCom().Forms().FormFieldList(formId))
        ids.push_back(field.first);
    return ids;
}

// A form of the designer with a text field and a partner field, saved.
int32_t TwoFieldForm(TfrmFormEd& designer, const QString& name)
{
    AnswerFormName(name);
    designer.aNewForm->trigger();
    designer.aNewField->trigger();
    designer.PlaceField(QPoint(10, 10));
    designer.aNewField->trigger();
    // PlaceField returns a pointer into the canvas's vector, so the change to a partner field is
    // done before anything else is placed. The positions (10, 10) and (10, 50) matter to the
    // callers: the mouse test computes its results from them.
    TFormField* partner = designer.PlaceField(QPoint(10, 50));
    partner->Kind = fkPartner;
    partner->Caption = QStringLiteral("Partner:");
    designer.aSave->trigger();
    return designer.FormId();
}

TEST_F(TaskFormDesigner, ANewFormSavedEmptyStoresNoFieldsAndReopensEmpty)
{
    TfrmFormEd designer;
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("(Nincs betöltött űrlap)"));
    EXPECT_FALSE(designer.aSave->isEnabled());
    EXPECT_FALSE(designer.aNewField->isEnabled());
    AnswerFormName(QStringLiteral("Üres lap"));
    designer.aNewForm->trigger();
    // Before any form is loaded the id is -1; naming the new form gives it a real one, ahead of
    // the first save. The save then has to cope with an empty field list.
    ASSERT_NE(designer.FormId(), -1);
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Üres lap"));
    designer.aSave->trigger();
    EXPECT_TRUE(StoredIds(designer.FormId()).empty());
    designer.LoadForm(designer.FormId());
    EXPECT_TRUE(Fields(designer).empty());
    EXPECT_FALSE(designer.Modified());
}

// After the command the designer works on the copy. Its title, id, field ids and history entry all
// have to move over together, while the rows of the first form stay as they were.
TEST_F(TaskFormDesigner, SaveAsGivesEveryControlANewIdAndTheOldFormKeepsItsFields)
{
    TfrmFormEd designer;
    const int32_t first = TwoFieldForm(designer, QStringLiteral("Eredeti"));
    const std::vector<int32_t> before = StoredIds(first);
    ASSERT_EQ(before.size(), 2u);
    AnswerFormName(QStringLiteral("Másolat"));
    designer.aSaveAs->trigger();
    const int32_t copy = designer.FormId();
    EXPECT_NE(copy, first);
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Másolat"));
    EXPECT_EQ(StoredIds(first), before);
    const std::vector<int32_t> copied = StoredIds(copy);
    ASSERT_EQ(copied.size(), 2u);
    for (const int32_t id : copied)
        EXPECT_EQ(std::count(before.begin(), before.end(), id), 0) << id;
    // The fields in memory must carry the copy's ids as well. If they kept the old ones, the next
    // save would write ids that belong to the first form's controls.
    for (const TFormField& field : Fields(designer))
        EXPECT_NE(std::count(copied.begin(), copied.end(), field.FieldID), 0);
    EXPECT_EQ(designer.History.value(0), QString::number(copy));
}

TEST_F(TaskFormDesigner, TheHistoryKeepsEachFormOnceAndTenAtMostAcrossDesigners)
{
    std::vector<int32_t> forms;
    // Eleven forms are one more than the history holds, just enough to push one out.
    for (int n = 1; n <= 11; ++n)
        forms.push_back(PPCom().NewForm(QStringLiteral("Lap %1").arg(n), 0));
    {
        TfrmFormEd designer;
        designer.LoadForm(forms[0]);
        designer.LoadForm(forms[1]);
        designer.LoadForm(forms[0]);
        // Loading 0, 1 and 0 again gives 0, 1: a form already listed moves to the front and is not
        // entered twice.
        EXPECT_EQ(designer.History, QStringList({QString::number(forms[0]), QString::number(forms[1])}));
        for (int32_t form : forms)
            designer.LoadForm(form);
        // Loading all eleven in turn leaves numbers 10 down to 1 in the list; number 0 has dropped
        // off its end.
        EXPECT_EQ(designer.History.size(), 10);
        EXPECT_EQ(designer.History.front(), QString::number(forms[10]));
        EXPECT_FALSE(designer.History.contains(QString::number(forms[0]))) << "the oldest went out";
    }
    // The first designer is gone by now, so this one can only have the list from where it was
    // stored. The history holds ids, and BuildReopenMenu turns them into the forms' names.
    TfrmFormEd again;
    EXPECT_EQ(again.History.size(), 10) << "kept in PPHistory";
    again.BuildReopenMenu();
    ASSERT_EQ(again.mReopen->actions().size(), 10);
    EXPECT_EQ(again.mReopen->actions().front()->text(), QStringLiteral("Lap 11")) << "newest first";
}

TEST_F(TaskFormDesigner, TheFieldDialogSetsKindWidthsAndItemsAndDatesKeepTheirWidth)
{
    struct TCase {
        int Kind;
        bool TakesWidth;
        bool Typing;
        int PostWidth;  // after the kind was chosen
    };
    const TCase cases[] = {
        {fkText, true, true, 0}, {fkDate, false, true, 0}, {fkTime, false, true, 0},
        {fkList, true, false, 0}, {fkPartner, true, true, 150}, {fkDocument, true, true, 0},
    };
    TfrmFormEd designer;
    AnswerFormName(QStringLiteral("Mezők"));
    designer.aNewForm->trigger();
    for (const TCase& c : cases) {
        designer.aNewField->trigger();
        // The height grows with the kind, so the fields lie at different places. They are placed
        // in the order of the table, which is why cases[i] can later be compared with the i-th
        // stored field, and index 3 is the list.
        designer.PlaceField(QPoint(10, 10 + 30 * c.Kind));
        // Placing a field has already marked the form modified. The mark is taken off so that the
        // title checked after the dialog shows it was the dialog that set it again.
        designer.SetModified(false);
        WhenModal<TfrmInsp>([c](TfrmInsp* inspector) {
            inspector->cbKind->setCurrentIndex(c.Kind);
            // Setting the index by code does not emit activated, which Qt sends only for a choice
            // made by the user. The dialog adapts its fields on that signal, so it is emitted by
            // hand.
            emit inspector->cbKind->activated(c.Kind);
            EXPECT_EQ(inspector->edPostWidth->GetAsInteger(), c.PostWidth);
            EXPECT_EQ(inspector->mmItems->isVisibleTo(inspector), c.Kind == fkList);
            // The value 321 serves as a marker: whichever kinds take a width have it afterwards,
            // while the date and the time must have kept their own.
            inspector->edEditWidth->SetAsInteger(321);
            inspector->edCaption->SetText(QStringLiteral("Mező %1:").arg(c.Kind));
            inspector->mmItems->setPlainText(QStringLiteral("Első\nMásodik"));
            inspector->cbRequired->setChecked(true);
            inspector->btnOk->click();
        });
        designer.aProperties->trigger();
        const TFormField& field = *designer.Selected();
        if (c.TakesWidth) {
            EXPECT_EQ(field.EditWidth, 321) << c.Kind;
        } else {
            EXPECT_NE(field.EditWidth, 321) << c.Kind;
        }
        EXPECT_EQ(field.Kind, c.Kind);
        EXPECT_EQ(field.Required, 1);
        EXPECT_TRUE(designer.windowTitle().endsWith(QStringLiteral(" (Módosítva)")));
        EXPECT_EQ(designer.StatusPanels[0]->text(), QStringLiteral("Mező: Mező %1:").arg(c.Kind));
    }
    designer.aSave->trigger();
    designer.LoadForm(designer.FormId());
    ASSERT_EQ(Fields(designer).size(), std::size(cases));
    EXPECT_EQ(Fields(designer)[3].Text, QStringLiteral("Első\nMásodik")) << "the list items are the stored text";
    // The task page's controls of the stored form.
    QScrollArea box;
    const std::vector<QWidget*> controls = PageControls(box, designer.FormId());
    ASSERT_EQ(controls.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        auto* field = qobject_cast<TSuperIO*>(controls[i]);
        ASSERT_NE(field, nullptr);
        // The stored form now goes through the other path, the task page's own controls. The same
        // table is checked against them, so the designer and the page have to agree on widths. A
        // list's edit is read-only, as its value is picked, not typed.
        EXPECT_EQ(FieldTagOf(field)->Kind, c.Kind);
        EXPECT_EQ(field->EditWidth() == 321, c.TakesWidth) << c.Kind;
        EXPECT_EQ(!field->Edit()->isReadOnly(), c.Typing) << c.Kind;
        if (c.Kind == fkList) {
            EXPECT_EQ(field->Items(), QStringList({QStringLiteral("Első"), QStringLiteral("Második")}));
        }
    }
    // A cancelled dialog changes nothing.
    designer.SelectField(0);
    const QString caption = designer.Selected()->Caption;
    WhenModal<TfrmInsp>([](TfrmInsp* inspector) {
        inspector->edCaption->SetText(QStringLiteral("Elvetve"));
        inspector->btnCancel->click();
    });
    designer.aProperties->trigger();
    EXPECT_EQ(designer.Selected()->Caption, caption);
    EXPECT_FALSE(designer.Modified());
}

TEST_F(TaskFormDesigner, TheListItemsAndTheDefaultTextStopAtTheLimitOfAStoredText)
{
    // The dialog is used without being run: ShowField and ApplyField carry the values between it
    // and the field.
    TfrmInsp inspector(nullptr);
    inspector.mmItems->setPlainText(QString(kFieldTextLimit + 10, u'x'));
    EXPECT_EQ(inspector.mmItems->toPlainText().size(), kFieldTextLimit);
    // A larger maximum length is kept from the edit: its text would not store.
    std::vector<TFormField> fields{TFormField::NewEdit()};
    inspector.ShowField(fields.front());
    // A length of 65535 is accepted by the edit but comes out of ApplyField as kFieldTextLimit.
    // The stored form then passes that limit on to the page's control, which cuts a text ten
    // characters too long.
    inspector.edMaxLength->SetAsInteger(65535);
    inspector.ApplyField(fields.front());
    EXPECT_EQ(fields.front().MaxLength, kFieldTextLimit);
    const int32_t form = PPCom().NewForm(QStringLiteral("Hosszú"), 0);
    PPCom().Forms().SaveFormFields(form, fields);
    QScrollArea box;
    auto* field = qobject_cast<TSuperIO*>(PageControls(box, form).front());
    ASSERT_NE(field, nullptr);
    field->SetText(QString(kFieldTextLimit + 10, u'y'));
    EXPECT_EQ(field->Text().size(), kFieldTextLimit);
}

TEST_F(TaskFormDesigner, PlacingByKeysStatusAndDeleteThenClosingAsks)
{
    TfrmFormEd designer;
    AnswerFormName(QStringLiteral("Billentyű"));
    designer.aNewForm->trigger();
    designer.show();
    designer.aNewField->trigger();
    ASSERT_TRUE(designer.Placing());
    EXPECT_FALSE(designer.mFile->isEnabled());
    EXPECT_EQ(designer.StatusPanels[0]->text(),
              QStringLiteral("Válassza ki az új mező helyét az űrlapon, vagy nyomja meg az Esc billentyűt a visszavonáshoz"));
    // Esc leaves the placing mode only.
    designer.aExit->trigger();
    EXPECT_FALSE(designer.Placing());
    EXPECT_TRUE(designer.isVisible());
    designer.aNewField->trigger();
    // The keys go to the content widget of the scroll area. It is kept in a variable and used
    // again after LoadForm below, so a load must not replace this widget.
    QWidget* content = designer.sbForm->widget();
    const QPoint start = designer.PlacingPoint();
    QTest::keyClick(content, Qt::Key_Right);
    QTest::keyClick(content, Qt::Key_Down);
    QTest::keyClick(content, Qt::Key_Down);
    QTest::keyClick(content, Qt::Key_Return);
    EXPECT_FALSE(designer.Placing());
    ASSERT_EQ(Fields(designer).size(), 1u);
    const TFormField* placed = &Fields(designer).front();
    // An arrow key moves the cross by 8: one step right and two down give an offset of (8, 16).
    EXPECT_EQ(QPoint(placed->Left, placed->Top), start + QPoint(8, 16));
    EXPECT_EQ(designer.Selected(), placed);
    EXPECT_EQ(designer.StatusPanels[0]->text(), QStringLiteral("Mező: Felirat:"));
    EXPECT_EQ(designer.StatusPanels[1]->text(), QStringLiteral("X: %1; Y: %2").arg(placed->Left).arg(placed->Top));
    // A field that has not been saved has the id -1; the save gives it a real one and the status
    // line has to follow without a new selection.
    EXPECT_EQ(designer.StatusPanels[2]->text(), QStringLiteral("Kód: -1"));
    designer.aSave->trigger();
    EXPECT_NE(designer.StatusPanels[2]->text(), QStringLiteral("Kód: -1")) << "the saved field's id";
    designer.MoveSelected(1, 0);
    // MoveSelected counts single units, not the steps of the cross: 8 from the placing plus 1
    // gives 9, and the height stays at 16.
    EXPECT_EQ(designer.StatusPanels[1]->text(),
              QStringLiteral("X: %1; Y: %2").arg(start.x() + 9).arg(start.y() + 16));
    designer.aSave->trigger();

    // Another form loaded takes the placing cross with the canvas; placing goes on.
    designer.LoadForm(designer.FormId());
    designer.aNewField->trigger();
    QTest::keyClick(content, Qt::Key_Return);
    ASSERT_EQ(Fields(designer).size(), 2u);
    // The field just placed is the selected one and goes first. The remaining one has to be
    // selected by its index before it can be deleted.
    designer.aDelete->trigger();
    designer.SelectField(0);
    designer.aDelete->trigger();
    EXPECT_TRUE(Fields(designer).empty());
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Billentyű (Módosítva)"));
    EXPECT_TRUE(designer.StatusPanels[0]->text().isEmpty());
    boxes_.Answer(mrNo);
    // QWidget's close returns false when the window refuses the close event, so the answer No can
    // be seen in the result. The same question is then answered with Yes.
    EXPECT_FALSE(designer.close());
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Az űrlapon végzett módosításokat nem mentette el. Biztosan be akarja zárni?"));
    boxes_.Answer(mrYes);
    EXPECT_TRUE(designer.close());
}

TEST_F(TaskFormDesigner, TheCanvasSelectsMovesAndPlacesByMouseAndKeys)
{
    TfrmFormEd designer;
    TwoFieldForm(designer, QStringLiteral("Egér"));
    designer.show();
    TFormCanvas* canvas = designer.Canvas;
    // The centre is computed from the field's current place at each call. The drag therefore keeps
    // its starting point in a variable, because the field has moved by the time the button is
    // released.
    const auto centre = [&](size_t index) { return TFormCanvas::BoxOf(Fields(designer)[index]).center(); };
    // A field's edit is painted where the canvas finds it.
    const TFormField& first = Fields(designer)[0];
    // The point lies ten units past the caption's width, which is inside the edit. The painted
    // colour and FieldAt are checked at the same point, so drawing and hit testing cannot drift
    // apart; three units past the right edge hits nothing.
    const QPoint inEdit(first.Left + first.CapWidth + 10, first.Top + 10);
    EXPECT_EQ(canvas->grab().toImage().pixelColor(inEdit), canvas->palette().color(QPalette::Base));
    EXPECT_EQ(canvas->FieldAt(inEdit), 0);
    EXPECT_EQ(canvas->FieldAt(QPoint(TFormCanvas::BoxOf(first).right() + 3, first.Top + 5)), -1);

    QTest::mouseClick(canvas, Qt::LeftButton, {}, centre(0));
    EXPECT_EQ(designer.Selected(), &Fields(designer)[0]);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(600, 600));
    EXPECT_EQ(designer.Selected(), nullptr) << "the free canvas selects none";
    EXPECT_FALSE(designer.aProperties->isEnabled());
    // Selecting and deselecting are not changes. Were the mark set already, the check after the
    // drag would prove nothing.
    ASSERT_FALSE(designer.Modified());

    // Ctrl + the mouse drags the field by the distance moved.
    const QPoint from = centre(1);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, from);
    QTest::mouseMove(canvas, from + QPoint(30, 20));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, from + QPoint(30, 20));
    // The field stood at (10, 50) and the mouse travelled (30, 20), which gives (40, 70). It moves
    // by the distance and does not jump with its corner to the pointer, although it was held at
    // its centre.
    EXPECT_EQ(QPoint(Fields(designer)[1].Left, Fields(designer)[1].Top), QPoint(40, 70));
    EXPECT_TRUE(designer.Modified());
    EXPECT_EQ(designer.StatusPanels[1]->text(), QStringLiteral("X: 40; Y: 70"));

    // Tab walks the tab order around; Ctrl + the arrows move the selected.
    QTest::keyClick(canvas, Qt::Key_Tab);
    // The drag left the second field selected, so the first Tab runs off the end and comes round
    // to field 0.
    EXPECT_EQ(designer.Selected(), &Fields(designer)[0]);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(designer.Selected(), &Fields(designer)[1]);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl with an arrow moves by 1, and Shift added to it moves by 8: from (40, 70) one step
    // right and a large one down lead to (41, 78).
    EXPECT_EQ(QPoint(Fields(designer)[1].Left, Fields(designer)[1].Top), QPoint(41, 78));
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(Fields(designer)[1].Left, 41) << "an arrow alone moves nothing";

    // A double click on the free canvas places a field there.
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(300, 200));
    // The vector has grown here, so the reference taken to the first field at the top of the test
    // must not be used from this point on.
    ASSERT_EQ(Fields(designer).size(), 3u);
    EXPECT_EQ(QPoint(Fields(designer)[2].Left, Fields(designer)[2].Top), QPoint(300, 200));
    EXPECT_EQ(designer.Selected(), &Fields(designer)[2]);
    QTest::keyClick(canvas, Qt::Key_Backtab);
    EXPECT_EQ(designer.Selected(), &Fields(designer)[1]);
}

TEST_F(TaskFormDesigner, TheTabOrderCancelledChangesNothingAndConfirmedIsStored)
{
    TfrmFormEd designer;
    const int32_t form = TwoFieldForm(designer, QStringLiteral("Sorrendes"));
    // TwoFieldForm ends with a save, so the designer starts unmodified and both outcomes of the
    // dialog can be read from Modified.
    ASSERT_FALSE(designer.Modified());
    const std::vector<QString> before = Captions(designer);
    WhenModal<TfrmTabOrder>([](TfrmTabOrder* dialog) {
        EXPECT_EQ(dialog->lbFields->item(0)->text(), QStringLiteral("Felirat:"));
        EXPECT_FALSE(dialog->btnUp->isEnabled());
        dialog->lbFields->setCurrentRow(1);
        // The move changes the dialog's own list. The designer's fields must not be reordered
        // until OK, or the cancel could not leave them as they were.
        dialog->MoveSelected(-1);
        dialog->btnCancel->click();
    });
    designer.aTabOrder->trigger();
    EXPECT_EQ(Captions(designer), before);
    EXPECT_FALSE(designer.Modified());
    // The partner field is selected at index 1 and the dialog moves it to index 0. A selection
    // kept as a bare index would then point at the text field.
    designer.SelectField(1);
    WhenModal<TfrmTabOrder>([](TfrmTabOrder* dialog) {
        dialog->lbFields->setCurrentRow(1);
        dialog->btnUp->click();
        EXPECT_EQ(dialog->lbFields->item(0)->text(), QStringLiteral("Partner:"));
        EXPECT_FALSE(dialog->btnUp->isEnabled());
        dialog->btnOk->click();
    });
    designer.aTabOrder->trigger();
    EXPECT_TRUE(designer.Modified());
    ASSERT_NE(designer.Selected(), nullptr);
    EXPECT_EQ(designer.Selected()->Caption, QStringLiteral("Partner:")) << "the selection follows its field";
    designer.aSave->trigger();
    designer.LoadForm(form);
    EXPECT_EQ(Captions(designer), std::vector<QString>({QStringLiteral("Partner:"), QStringLiteral("Felirat:")}));
    QScrollArea box;
    EXPECT_EQ(TPPForms::GetFieldControlCaption(*PageControls(box, form).front()), QStringLiteral("Partner:"))
        << "the task page tabs in the stored order";
}

TEST_F(TaskFormDesigner, ANameInUseIsRefusedAndTheDesignerKeepsItsForm)
{
    TfrmFormEd designer;
    const int32_t form = TwoFieldForm(designer, QStringLiteral("Foglalt"));
    AnswerFormName(QStringLiteral("Foglalt"));
    // The exception is caught by hand, as EXPECT_THROW would not let the text be compared;
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        designer.aSaveAs->trigger();
        ADD_FAILURE() << "taken name saved";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Foglalt néven már létezik űrlap"));
    }
    EXPECT_EQ(designer.FormId(), form);
    EXPECT_EQ(PPCom().Forms().FormList(0).size(), 1u) << "no half-made copy";
    // Saving under another name gives the fields new ids. When the name is refused, none of them
    // may be left at -1, or the form still open would have lost the link to its stored controls.
    for (const TFormField& field : Fields(designer))
        EXPECT_NE(field.FieldID, -1) << "the fields keep their ids";
}

TEST_F(TaskFormDesigner, AFailedSaveLeavesTheFormAndItsFieldsByteForByte)
{
    TfrmFormEd designer;
    TwoFieldForm(designer, QStringLiteral("Épp"));
    // Both tables are copied whole, so the comparison at the end covers the form's own record as
    // well as its fields.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {"PPFORM.BDT", "PPFIELDS.BDT"});
    // Two controls of one id: the second insert fails after the deletes.
    Fields(designer)[1].FieldID = Fields(designer)[0].FieldID;
    // The duplicate id was written straight into the vector, past the designer's own commands, so
    // the mark has to be set by hand.
    designer.SetModified(true);
    EXPECT_THROW(designer.aSave->trigger(), Exception);
    EXPECT_TRUE(designer.Modified());
    // Equal copies mean that the deletes and the first insert were undone together with the failed
    // one. The form also stays marked as modified, so the user's changes are still there to be
    // saved.
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {"PPFORM.BDT", "PPFIELDS.BDT"}), before);
}

TEST_F(TaskFormDesigner, AFormATaskTookMeanwhileIsNotOverwritten)
{
    const int32_t tree = Project(QStringLiteral("Közben"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Átvevő"));
    TfrmFormEd designer;
    const int32_t form = TwoFieldForm(designer, QStringLiteral("Közös"));
    ASSERT_TRUE(designer.aSave->isEnabled());
    // The order matters: the designer has loaded and saved the form while it was free, so its save
    // command is enabled and stays so. The save itself has to look again whether a task uses the
    // form.
    PPCom().SetTaskForm(task, form);
    designer.MoveSelected(5, 5);
    // The ids are read after the move but before the save, so they are the stored state that the
    // refusal must leave untouched.
    const std::vector<int32_t> before = StoredIds(form);
    try {
        designer.aSave->trigger();
        ADD_FAILURE() << "a used form overwritten";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Az űrlapot már hozzárendelték egy vagy több feladathoz,\r"
                                                  "ezért a módosításokat csak más néven mentheti el"));
    }
    EXPECT_TRUE(designer.Modified());
    EXPECT_EQ(StoredIds(form), before);
    // Loaded again it says so and only "Mentés más néven..." stays.
    designer.LoadForm(form);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Az űrlapot már hozzárendelték")));
    EXPECT_FALSE(designer.aSave->isEnabled());
    EXPECT_TRUE(designer.aSaveAs->isEnabled());
}

TEST_F(TaskFormDesigner, OfTwoDesignersOfOneFormTheLaterSaveStoresNothing)
{
    TfrmFormEd first;
    const int32_t form = TwoFieldForm(first, QStringLiteral("Kettős"));
    TfrmFormEd second;
    // Both designers now hold the same saved state. The save of the first one makes the second
    // one's stamp out of date, and the second is refused although its own change does not touch
    // the moved field.
    second.LoadForm(form);
    first.SelectField(0);
    first.MoveSelected(30, 0);
    first.aSave->trigger();
    const std::vector<int32_t> saved = StoredIds(form);
    second.aNewField->trigger();
    second.PlaceField(QPoint(100, 100));
    try {
        second.aSave->trigger();
        ADD_FAILURE() << "the other designer's save replaced";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Az űrlapot időközben más módosította"));
    }
    EXPECT_TRUE(second.Modified());
    EXPECT_EQ(StoredIds(form), saved);
    // The first designer saves on: its stamp is its own last save.
    first.MoveSelected(0, 10);
    // Saving has to renew the designer's own stamp. If it kept the one from loading, its second
    // save would be taken for another user's change.
    EXPECT_NO_THROW(first.aSave->trigger());
}

TEST_F(TaskFormDesigner, AButtonsPropertiesComeBackAndItsTypeIsNoneAlone)
{
    TfrmFormEd designer;
    AnswerFormName(QStringLiteral("Gombos"));
    designer.aNewForm->trigger();
    designer.aNewButton->trigger();
    // The pointer leads into the field vector. It stays usable through both dialogs because they
    // edit the field in place and nothing is added; after the reload the field is fetched anew.
    const TFormField* button = designer.PlaceField(QPoint(20, 30));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Kind, fkButton);
    EXPECT_EQ(button->Caption, QStringLiteral("Felirat"));
    EXPECT_EQ(button->ButtonType, 0);
    const int width = button->EditWidth;
    // The first round confirms the dialog without touching anything, so place and width have to
    // come through it unchanged. The type is the exception: a new button has 0, while the single
    // entry "(Nincs)" is written back as -1.
    WhenModal<TfrmInsBtn>([](TfrmInsBtn* dialog) {
        EXPECT_EQ(dialog->cbType->count(), 1);
        EXPECT_EQ(dialog->cbType->currentText(), QStringLiteral("(Nincs)"));
        EXPECT_EQ(dialog->edLeft->GetAsInteger(), 20);
        EXPECT_EQ(dialog->edTop->GetAsInteger(), 30);
        dialog->btnOk->click();
    });
    designer.aProperties->trigger();
    EXPECT_EQ(QPoint(button->Left, button->Top), QPoint(20, 30));
    EXPECT_EQ(button->EditWidth, width);
    EXPECT_EQ(button->ButtonType, -1) << "the one entry stands for no type";
    WhenModal<TfrmInsBtn>([](TfrmInsBtn* dialog) {
        dialog->edCaption->SetText(QStringLiteral("Számol"));
        dialog->edLeft->SetAsInteger(40);
        dialog->edTop->SetAsInteger(60);
        dialog->edWidth->SetAsInteger(120);
        dialog->btnOk->click();
    });
    designer.aProperties->trigger();
    EXPECT_EQ(button->Caption, QStringLiteral("Számol"));
    EXPECT_EQ(TFormCanvas::BoxOf(*button).topLeft(), QPoint(40, 60));
    EXPECT_EQ(TFormCanvas::BoxOf(*button).width(), 120);
    designer.aSave->trigger();
    designer.LoadForm(designer.FormId());
    ASSERT_EQ(Fields(designer).size(), 1u);
    const TFormField& loaded = Fields(designer).front();
    EXPECT_EQ(loaded.Kind, fkButton);
    EXPECT_EQ(loaded.Caption, QStringLiteral("Számol"));
    EXPECT_EQ(loaded.ButtonType, -1);
    // The task page's button where the dialog put it.
    QScrollArea box;
    auto* shown = qobject_cast<TXButton*>(PageControls(box, designer.FormId()).front());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("Számol"));
    // The height is taken from the button itself, so the comparison really covers just its place
    // and width.
    EXPECT_EQ(shown->geometry(), QRect(40, 60, 120, shown->height()));
    EXPECT_EQ(FieldTagOf(shown)->ButtonType, -1);
}

TEST_F(TaskFormDesigner, TheChooserGroupsTaskFormsByTheirFoldedInitial)
{
    // The names try the edges of the grouping: a digit and a bracket go under "#", and "ábra" goes
    // under A although its initial is a small letter with an accent. The form made next with kind
    // 1 must not appear at all.
    for (const char* name : {"1. ütem", "ábra", "Alap", "Bővítés", "[jel]"})
        PPCom().NewForm(QString::fromUtf8(name), 0);
    PPCom().NewForm(QStringLiteral("Cél projektlap"), 1);
    TfrmOpenForm chooser(nullptr);
    QAbstractItemModel* model = chooser.Tree->model();
    std::map<QString, QStringList> groups;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex group = model->index(row, 0);
        // An unread group has no rows and yet reports children, otherwise the view would offer
        // nothing to expand. The expansion below is what fills it.
        EXPECT_EQ(model->rowCount(group), 0) << "read when first expanded";
        EXPECT_TRUE(model->hasChildren(group));
        chooser.Tree->expand(group);
        for (int child = 0; child < model->rowCount(group); ++child)
            groups[group.data().toString()] << model->index(child, 0, group).data().toString();
    }
    const std::map<QString, QStringList> expected = {
        {QStringLiteral("#"), {QStringLiteral("1. ütem"), QStringLiteral("[jel]")}},
        {QStringLiteral("A"), {QStringLiteral("Alap"), QStringLiteral("ábra")}},
        {QStringLiteral("B"), {QStringLiteral("Bővítés")}},
    };
    for (auto& [group, names] : groups)
        names.sort();
    // Both sides are sorted before the comparison, so the order of the names within a group is not
    // part of what is checked here.
    auto sorted = expected;
    for (auto& [group, names] : sorted)
        names.sort();
    EXPECT_EQ(groups, sorted) << "no C: a project form is no task form";
    EXPECT_FALSE(chooser.btnOk->isEnabled()) << "a group is focused";
    chooser.Tree->collapse(model->index(0, 0));
    chooser.Tree->expand(model->index(0, 0));
    // The first group has two names. Reading it again at the second expansion would show four
    // rows.
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 2) << "read once";
    chooser.Tree->setCurrentIndex(model->index(0, 0, model->index(0, 0)));
    EXPECT_TRUE(chooser.btnOk->isEnabled());
}

TEST_F(TaskFormDesigner, AProjectsFormIsMadeOnceAndItsLinkedFieldShowsTheTasksValue)
{
    const int32_t tree = Project(QStringLiteral("Bővítés"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Alapozás"));
    int32_t form = -1;
    {
        TfrmFormEdProject designer;
        designer.OpenProjectForm(tree);
        form = designer.FormId();
        ASSERT_NE(form, -1);
        EXPECT_EQ(designer.windowTitle(), QStringLiteral("#%1 - Bővítés").arg(tree));
        EXPECT_FALSE(designer.aNewButton->isVisible());
        EXPECT_FALSE(designer.aSaveAs->isVisible());
        designer.aNewField->trigger();
        EXPECT_EQ(designer.PlaceField(QPoint(10, 10))->Kind, fkProjectField);
        WhenModal<TfrmInspProcejt>([task](TfrmInspProcejt* inspector) {
            ASSERT_EQ(inspector->cbTask->currentText(), QStringLiteral("#%1 - Alapozás").arg(task));
            // Entry 2 of the list is the task's status and is stored as LinkedProperty 2. As this
            // is a property of the task and not a field of its form, SourceFieldID stays at -1.
            inspector->cbField->setCurrentIndex(2);
            EXPECT_EQ(inspector->cbField->currentText(), QStringLiteral("Státusz"));
            inspector->edCaption->SetText(QStringLiteral("Állapota:"));
            inspector->btnOk->click();
        });
        designer.aProperties->trigger();
        const TFormField& field = *designer.Selected();
        EXPECT_EQ(field.LinkedNodeID, task);
        EXPECT_EQ(field.LinkedProperty, 2);
        EXPECT_EQ(field.SourceFieldID, -1);
        designer.aSave->trigger();
    }
    {
        TfrmFormEdProject designer;
        designer.OpenProjectForm(tree);
        // The designer of the first block has been destroyed, so the id can only come from the
        // stored form. FormList(1) below confirms that the second opening did not make another
        // one.
        EXPECT_EQ(designer.FormId(), form) << "the same form at every later opening";
    }
    EXPECT_EQ(PPCom().Forms().FormList(1).size(), 1u);

    // The main window's "Project űrlap..." opens the same form.
    TfrmPPMain& window = Window();
    window.FocusNode(window.OpenProject(tree));
    ASSERT_TRUE(window.aSetProjectForm->isEnabled());
    int32_t opened = -1;
    WhenModal<TfrmFormEdProject>([&opened](TfrmFormEdProject* designer) {
        opened = designer->FormId();
        // The designer runs modally inside the trigger, so the handler notes the id and closes it
        // at once; without the exit the trigger would not return.
        designer->aExit->trigger();
    });
    window.aSetProjectForm->trigger();
    EXPECT_EQ(opened, form);

    window.ShowNode(window.OpenProject(tree));
    const QList<TSuperIO*> shown = window.sbForm->widget()->findChildren<TSuperIO*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front()->Text(), QStringLiteral("Aktív"));
    // Nothing is saved in the form after this change. Showing the node again is enough to turn
    // "Aktív" into "Törölt", so the linked value is read from the task when the page is built.
    PPCom().MarkTaskDeleted(task);
    window.ShowNode(window.OpenProject(tree));
    EXPECT_EQ(window.sbForm->widget()->findChildren<TSuperIO*>().front()->Text(), QStringLiteral("Törölt"));
}

TEST_F(TaskFormDesigner, TheMainWindowOpensTheDesignerAndGivesATaskTheNewForm)
{
    const int32_t tree = Project(QStringLiteral("Kézi"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Adatlap"));
    TfrmPPMain& window = Window();
    WhenModal<TfrmFormEd>([](TfrmFormEd* designer) {
        // Inside the handler further answers are armed for the dialogs the designer opens itself.
        // The rule is the same at this depth: arm first, then trigger the command that blocks.
        AnswerFormName(QStringLiteral("Partnerlap"));
        designer->aNewForm->trigger();
        designer->aNewField->trigger();
        // Return without any arrow key places the field at the cross's starting point, which
        // selects it for the properties dialog that follows.
        QTest::keyClick(designer->sbForm->widget(), Qt::Key_Return);
        WhenModal<TfrmInsp>([](TfrmInsp* inspector) {
            inspector->cbKind->setCurrentIndex(fkPartner);
            emit inspector->cbKind->activated(fkPartner);
            inspector->btnOk->click();
        });
        designer->aProperties->trigger();
        designer->aSave->trigger();
        designer->aExit->trigger();
    });
    window.aFormEditor->trigger();
    const auto forms = PPCom().Forms().FormList(0);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms.front().second, QStringLiteral("Partnerlap"));

    Node(task);
    window.aModifyTask->trigger();
    WhenModal<TfrmOpenForm>([](TfrmOpenForm* chooser) {
        QAbstractItemModel* model = chooser->Tree->model();
        chooser->Tree->expand(model->index(0, 0));
        chooser->Tree->setCurrentIndex(model->index(0, 0, model->index(0, 0)));
        QTest::keyClick(chooser->Tree, Qt::Key_Return);
    });
    window.aSetForm->trigger();
    // The task is read back without aSaveTask, so choosing a form writes its id immediately. The
    // page has to show the form's field in the same step.
    EXPECT_EQ(PPCom().ReadTask(task).FormID, forms.front().first);
    const QList<TSuperIO*> fields = window.sbForm->widget()->findChildren<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(FieldTagOf(fields.front())->Kind, fkPartner);
}

} // namespace

#include "app/startup/DemoSeed.h"
#include "app/startup/NewCompany.h"

#include <QDir>
#include <QFile>

namespace {

class TaskDesignerDemo : public TaskWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because it sets up the installation whose folders are used
        // below.
        TaskWindowTest::SetUp();
        const QString folder = installation_.RootDir() + QStringLiteral("seed");
        QDir().mkpath(folder);
        const QLatin1String file("/99k-task-designer.seed");
        // The one seed file is copied into a folder of its own, so LoadSeedFolder finds nothing
        // else to load. A fatal failure here makes GoogleTest skip the test body, which would be
        // pointless without the data.
        ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_DEMO_SEED) + file, folder + file));
        TNewCompany request;
        request.RootDir = installation_.RootDir();
        request.CompanyFolder = QString::fromLatin1(TTestInstallation::CompanyName);
        request.YearText = QStringLiteral("07");
        LoadSeedFolder(folder, request);
    }
};

TEST_F(TaskDesignerDemo, TheSeededTaskFormAndProjectFormShowAsDrawn)
{
    TfrmFormEd designer;
    // The form's id 40 and the project's id 40 further down are numbers of different things: this
    // project's own form is 41.
    designer.LoadForm(40);
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Helyszíni bejárás"));
    EXPECT_FALSE(designer.Editable()) << "its task uses it";
    std::vector<int> kinds;
    for (const TFormField& field : Fields(designer))
        kinds.push_back(field.Kind);
    EXPECT_EQ(kinds, (std::vector<int>{fkText, fkDate, fkList, fkPartner, fkButton}));
    EXPECT_EQ(Fields(designer)[2].Text, QStringLiteral("Rendben\nJavítandó\nCserélendő"));

    TfrmPPMain& window = Window();
    Node(401);
    std::vector<TSuperIO*> fields;
    // The form has five controls but the button is not a TSuperIO, so the cast leaves four fields.
    // The indexes are those of the fields alone: 0 text, 1 date, 2 list, 3 partner.
    for (QWidget* control : TPPForms::TabOrdered(*window.sbForm->widget()))
        if (auto* field = qobject_cast<TSuperIO*>(control))
            fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0]->Text(), QStringLiteral("Szabó Péter"));
    EXPECT_EQ(fields[2]->Text(), QStringLiteral("Javítandó"));
    EXPECT_EQ(fields[3]->Text(), QStringLiteral("V00001"));

    window.ShowNode(window.OpenProject(40));
    fields.clear();
    // The vector is used again for the project's page. Its two fields are linked ones, so the
    // values come from the tasks and not from anything typed on this form.
    for (QWidget* control : TPPForms::TabOrdered(*window.sbForm->widget()))
        fields.push_back(qobject_cast<TSuperIO*>(control));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->Text(), QStringLiteral("Aktív")) << "the second task's state";
    EXPECT_EQ(fields[1]->Text(), QStringLiteral("V00001")) << "the first task's partner";
    TfrmFormEdProject project;
    project.OpenProjectForm(40);
    EXPECT_EQ(project.FormId(), 41);
}

} // namespace
