// An event's form as its input controls: one control per field of the
// version built, in tab order, each with its field's record; an event's
// values shown in the controls of their own version's fields; the builders'
// fallbacks, the values read back, and the keys of the date and time edits
// as the controls receive them.
#include "tests/kit/TestApplication.h"
#include "tests/tools/kova/kit/KovaCachesFixture.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaMenus.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

using namespace kova::common;
using namespace kova::data;

namespace {

// Takes direct children only, since a control such as a combo box has child widgets of its own
// that would be counted as fields. They come in the order they were added, which the tests compare
// with the tab order. An area that holds no widget yet gives an empty list.
QList<QWidget*> ControlsOf(const QScrollArea& box)
{
    return box.widget() ? box.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>();
}

// Each control is named "field" and its field's id, so a list of names shows both which controls
// exist and their order.
QStringList ObjectNames(const QList<QWidget*>& controls)
{
    QStringList names;
    for (const QWidget* control : controls)
        names << control->objectName();
    return names;
}

// Sends the key through the application, so event filters on the control see it as well as the
// control's own handler. Delivery is finished when sendEvent returns, so the accepted flag can be
// read at once.
bool Press(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(control, &press);
    return press.isAccepted();
}

// The least a builder needs, with the id fixed at 5. Tests that use it can therefore expect the
// name field5 and find the control by 5.
TFieldTypeData Record(int type, const QString& text)
{
    TFieldTypeData data;
    data.FieldID = 5;
    data.FieldType = type;
    data.DefValue = text;
    return data;
}

} // namespace

// Adds a form store and a visible scroll area to the caches fixture. Tests describe a form with
// AddField, have its controls built into area_, and fetch them again by field id through Control.
class KovaFormControlsTest : public KovaCachesTest {
protected:
    // The application comes first because no widget may be made without one, and the base set-up
    // comes before forms_, which works on its dm_ and caches_.
    void SetUp() override
    {
        TestApplication();
        KovaCachesTest::SetUp();
        forms_ = std::make_unique<TKovaForms>(dm_, *caches_);
        area_ = std::make_unique<QScrollArea>();
        area_->resize(400, 300);
        // Shown because a widget gets the keyboard focus only in a visible window.
        area_->show();
    }

    // The caller names the version, which need not be the form's current one. No width is set
    // here, so the controls built from these fields come out in their own default width. Returns
    // the new field's id.
    int AddField(int formId, int version, int type, const QString& caption, int tabOrder,
                 const QString& value = QString(), int left = 0, int top = 0)
    {
        TFormField field;
        field.FormID = formId;
        field.VerID = version;
        field.FdType = type;
        field.Caption = caption;
        field.TabOrder = tabOrder;
        field.DefValue = value;
        field.Left = left;
        field.Top = top;
        return forms_->InsertFormField(field);
    }

    // Null when the version now built has no such field, which the tests also use to show that a
    // field was left out.
    QWidget* Control(int fieldId) { return FindFormFieldControl(area_.get(), fieldId); }

    std::unique_ptr<TKovaForms> forms_;
    // Made once the application is.
    std::unique_ptr<QScrollArea> area_;
};

TEST_F(KovaFormControlsTest, TheCurrentVersionIsBuiltInTabOrder)
{
    const int form = forms_->InsertForm("Bejelentés", "");
    AddField(form, 0, ftText, "Régi", 0);
    // The last argument moves the form on to a new version. Called twice here, it takes the form
    // from version 0 to 2, with one field left behind in each older version.
    forms_->UpdateForm(form, "Bejelentés", "", true);
    AddField(form, 1, ftText, "Egyes", 0);
    forms_->UpdateForm(form, "Bejelentés", "", true);
    // The last field in tab order is inserted first, so controls built in the order of insertion
    // or of ids would fail the comparison below.
    const int third = AddField(form, 2, ftDate, "Határidő", 2, "", 10, 90);
    const int first = AddField(form, 2, ftText, "Tárgy", 0, "", 10, 10);
    TFormField checked;
    checked.FormID = form;
    checked.VerID = 2;
    checked.FdType = ftList;
    checked.Caption = "Állapot";
    checked.TabOrder = 1;
    checked.DefValue = "új;folyamatban;kész";
    checked.Notes = "ahogy áll";
    checked.ClVal = "kész";
    checked.Req = true;
    checked.ReqClose = true;
    checked.Left = 10;
    checked.Top = 50;
    checked.Width = 120;
    const int second = forms_->InsertFormField(checked);

    // Version -1 asks for the current one, and the return value tells which was built.
    EXPECT_EQ(BuildFormControls(area_.get(), *forms_, form, -1), 2);
    const QList<QWidget*> controls = ControlsOf(*area_);
    EXPECT_EQ(ObjectNames(controls), QStringList({QStringLiteral("field%1").arg(first),
                                                  QStringLiteral("field%1").arg(second),
                                                  QStringLiteral("field%1").arg(third)}));
    // Tab goes the fields' way.
    ASSERT_EQ(controls.size(), 3);
    // The focus chain is checked apart from the child order, because it is what the Tab key
    // follows.
    EXPECT_EQ(controls[0]->nextInFocusChain(), controls[1]);
    EXPECT_EQ(controls[1]->nextInFocusChain(), controls[2]);

    const TFieldTypeData record = FieldTypeDataOf(Control(second));
    EXPECT_EQ(record.FieldID, second);
    EXPECT_EQ(record.FieldType, ftList);
    // No event has been shown yet, so there is no stored value behind the control.
    EXPECT_EQ(record.ValueID, -1);
    EXPECT_EQ(QStringList({record.Name, record.DefValue, record.Notes, record.ClVal}),
              QStringList({"Állapot", "új;folyamatban;kész", "ahogy áll", "kész"}));
    EXPECT_TRUE(record.Req);
    EXPECT_TRUE(record.ReqClose);
    EXPECT_EQ(Control(second)->geometry().topLeft(), QPoint(10, 50));
    // A width stored with the field is kept. The date field was given none and gets 65.
    EXPECT_EQ(Control(second)->width(), 120);
    EXPECT_EQ(Control(third)->width(), 65);

    // Building again frees what was there.
    const QPointer<QWidget> old = Control(first);
    // Version 1 can be asked for by number although the form is at 2. The guarded pointer turns
    // null only when its widget is destroyed, so it tells freed controls from hidden ones.
    EXPECT_EQ(BuildFormControls(area_.get(), *forms_, form, 1), 1);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(ControlsOf(*area_).size(), 1);
    EXPECT_EQ(GetFieldControlValue(ControlsOf(*area_)[0], ftText, false), "");
    EXPECT_EQ(FieldTypeDataOf(ControlsOf(*area_)[0]).Name, "Egyes");

    // A form id of -1 builds nothing, but still clears the controls of the form before.
    EXPECT_EQ(BuildFormControls(area_.get(), *forms_, -1, -1), 0);
    EXPECT_TRUE(ControlsOf(*area_).isEmpty());
}

// A memo keeps no tab character: Tab goes on to the next field, Shift+Tab
// back, as from every other field.
TEST_F(KovaFormControlsTest, TabLeavesAMemoForTheNextField)
{
    const int form = forms_->InsertForm("Munkalap", "");
    // One field on each side of the memo, so that leaving it forwards and backwards leads to
    // different controls.
    const int before = AddField(form, 0, ftText, "Hely", 0, "", 10, 10);
    const int memoField = AddField(form, 0, ftMemo, "Elvégzett munka", 1, "Első sor", 10, 40);
    const int after = AddField(form, 0, ftDate, "Nap", 2, "", 10, 120);
    ASSERT_EQ(BuildFormControls(area_.get(), *forms_, form, -1), 0);
    area_->activateWindow();
    // A widget reports focus only in the active window, so the test waits for activation before it
    // sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area_.get()));
    auto* memo = qobject_cast<QPlainTextEdit*>(Control(memoField));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(Control(after)->hasFocus());
    memo->setFocus();
    // Qt delivers Shift+Tab as a key of its own, Backtab, with Shift still held.
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Control(before)->hasFocus());
    // An unchanged text shows that neither key was typed into the memo.
    EXPECT_EQ(memo->toPlainText(), "Első sor");
}

TEST_F(KovaFormControlsTest, AnEventShowsTheValuesOfTheVersionItNames)
{
    const int form = forms_->InsertForm("Rendelés", "");
    const int text = AddField(form, 0, ftText, "Megjegyzés", 0, "alap");
    const int memo = AddField(form, 0, ftMemo, "Leírás", 1);
    const int number = AddField(form, 0, ftInteger, "Darab", 2);
    const int fraction = AddField(form, 0, ftFloat, "Arány", 3);
    const int date = AddField(form, 0, ftDate, "Határidő", 4);
    const int time = AddField(form, 0, ftTime, "Időpont", 5);
    const int list = AddField(form, 0, ftList, "Szín", 6, "piros;kék;zöld");
    const int label = AddField(form, 0, ftLabel, "Cím", 7, "Fejléc");
    // From here the form is at version 1, so the field added next belongs to that version alone.
    forms_->UpdateForm(form, "Rendelés", "", true);
    const int later = AddField(form, 1, ftText, "Új mező", 0, "új alap");

    const int report = kovatest::InsertReport(dm_, "Rendelés 1");
    // One value object is used for every field and keeps what was set before. By the time the
    // number is stored it still carries the text "kitöltve", so a control that read the wrong
    // member would show it.
    TFieldValue value;
    value.ValStr = "kitöltve";
    const int textValue = forms_->InsertReportField(report, text, value);
    value.ValBlob = "első sor\nmásodik sor";
    forms_->InsertReportField(report, memo, value);
    value.ValInt = 42;
    forms_->InsertReportField(report, number, value);
    value.ValFloat = 2.5;
    forms_->InsertReportField(report, fraction, value);
    value.ValDate = QDateTime(QDate(2026, 3, 4), QTime(0, 0));
    forms_->InsertReportField(report, date, value);
    // 30 December 1899 is day zero of the date scale, so this value is a bare time of day: 09:45
    // is 0.40625 of a day.
    value.ValDate = QDateTime(QDate(1899, 12, 30), QTime(9, 45));
    forms_->InsertReportField(report, time, value);
    // A list stores the index of its entry, counted from 0, so 2 in "piros;kék;zöld" is "zöld".
    value.ValInt = 2;
    forms_->InsertReportField(report, list, value);
    // The label gets a value as well, but must go on showing its own text, "Fejléc".
    forms_->InsertReportField(report, label, value);
    value.ValStr = "másik változaté";
    forms_->InsertReportField(report, later, value);

    // The event names version 0 though the form is at 1.
    ASSERT_EQ(BuildFormControls(area_.get(), *forms_, form, 0), 0);
    // The event also has a value for the field of version 1. That field has no control here, so
    // its value is passed over without disturbing the others.
    FillFormControls(area_.get(), *forms_, report);
    EXPECT_EQ(Control(later), nullptr);
    struct Case {
        int field;
        int type;
        QString shown;
    };
    // The fraction is written by the locale in use, so the expected text is made by the same
    // locale, not spelled out with a point or comma.
    for (const Case& c : {Case{text, ftText, "kitöltve"}, Case{memo, ftMemo, "első sor\nmásodik sor"},
                          Case{number, ftInteger, "42"}, Case{fraction, ftFloat, QLocale().toString(2.5)},
                          Case{date, ftDate, "2026.03.04"}, Case{time, ftTime, "09:45"},
                          Case{list, ftList, "zöld"}, Case{label, ftLabel, "Fejléc"}}) {
        EXPECT_EQ(GetFieldControlValue(Control(c.field), c.type, false), c.shown) << c.type;
        // Each control remembers the id of the stored value it shows, the label included, although
        // its text did not come from that value.
        EXPECT_GT(FieldTypeDataOf(Control(c.field)).ValueID, 0) << c.type;
    }
    EXPECT_EQ(FieldTypeDataOf(Control(text)).ValueID, textValue);
    // Checks the selection as well as the text, since the same word could appear in a list without
    // its entry being chosen.
    EXPECT_EQ(qobject_cast<QComboBox*>(Control(list))->currentIndex(), 2);

    // The current version's controls take its own value only.
    ASSERT_EQ(BuildFormControls(area_.get(), *forms_, form, -1), 1);
    // The same event fills the other version: its eight values for version 0 now have no control,
    // and one is left to show.
    FillFormControls(area_.get(), *forms_, report);
    EXPECT_EQ(ControlsOf(*area_).size(), 1);
    EXPECT_EQ(GetFieldControlValue(Control(later), ftText, false), "másik változaté");
}

TEST_F(KovaFormControlsTest, AValueIsLeftOutOfAControlOfAnotherKind)
{
    const int form = forms_->InsertForm("Vegyes", "");
    const int field = AddField(form, 0, ftList, "Szín", 0, "piros;kék");
    // Building the form also gives area_ the inner widget on which the edit below is placed.
    BuildFormControls(area_.get(), *forms_, form, 0);
    // A line edit carrying a list field's record.
    QWidget* edit = CreateFieldEdit("kézzel", area_->widget());
    // Copied before the combo box is deleted, because the record is read from that control.
    TFieldTypeData record = FieldTypeDataOf(Control(field));
    // With the combo box gone, the edit that takes over its record is the one control standing for
    // this field.
    delete Control(field);
    SetFieldTypeData(edit, record);

    const int report = kovatest::InsertReport(dm_, "Vegyes 1");
    TFieldValue value;
    value.ValInt = 1;
    value.ValStr = "nem ide";
    const int valueId = forms_->InsertReportField(report, field, value);
    // The value fits a list, but the control is a line edit. Its text must stay, yet the value's
    // id is still recorded on it.
    FillFormControls(area_.get(), *forms_, report);
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text(), "kézzel");
    EXPECT_EQ(FieldTypeDataOf(edit).ValueID, valueId);
}

// Checks the kind of control, the text it starts with, and what it falls back to when the field's
// text does not suit its type.
TEST_F(KovaFormControlsTest, EachTypeGetsItsControl)
{
    struct Case {
        int type;
        const char* text;
        const char* className;
        QString shown;
    };
    // A date must be written with points: "2026-12-30" and "holnap" both become the zero date, and
    // a time that cannot be read becomes 00:00. A list starts on its first entry, or shows nothing
    // when it has none. A label without text gets "Felirat", so that there is something to see.
    // The fraction's text is taken as it stands.
    const std::vector<Case> cases{
        {ftText, "szöveg", "QLineEdit", "szöveg"},
        {ftMemo, "egy\nkettő", "QPlainTextEdit", "egy\nkettő"},
        {ftInteger, "12", "QLineEdit", "12"},
        {ftFloat, "1,5", "QLineEdit", "1,5"},
        {ftDate, "2026.12.30", "QLineEdit", "2026.12.30"},
        {ftDate, "holnap", "QLineEdit", "0000.00.00"},
        {ftDate, "2026-12-30", "QLineEdit", "0000.00.00"},
        {ftTime, "07:30", "QLineEdit", "07:30"},
        {ftTime, "7 óra", "QLineEdit", "00:00"},
        {ftList, "a;b;c", "QComboBox", "a"},
        {ftList, "", "QComboBox", ""},
        {ftLabel, "Fejléc", "QLabel", "Fejléc"},
        {ftLabel, "", "QLabel", "Felirat"}};
    QWidget page;
    for (const Case& c : cases) {
        // A width and height of -1 leave the size to the builder; the place is given as 3, 4.
        QWidget* control = CreateFieldControl(Record(c.type, c.text), 3, 4, -1, -1, &page);
        EXPECT_STREQ(control->metaObject()->className(), c.className) << c.type << " " << c.text;
        EXPECT_EQ(GetFieldControlValue(control, c.type, false), c.shown) << c.type << " " << c.text;
        EXPECT_EQ(control->objectName(), "field5");
        EXPECT_EQ(control->pos(), QPoint(3, 4));
        // Frames are checked on line edits alone, which covers the text, number, date and time
        // fields. The other kinds skip this.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            EXPECT_FALSE(edit->hasFrame()) << c.type;
        }
        delete control;
    }

    QWidget* time = CreateFieldControl(Record(ftTime, ""), 0, 0, -1, -1, &page);
    // The time edit's default width, narrower than the 65 of a date edit.
    EXPECT_EQ(time->width(), 35);
    QWidget* sized = CreateFieldControl(Record(ftDate, ""), 0, 0, 90, 30, &page);
    // A size that is given replaces the default in both directions.
    EXPECT_EQ(sized->size(), QSize(90, 30));
    QWidget* label = CreateFieldControl(Record(ftLabel, ""), 0, 0, -1, -1, &page);
    // A plain QLabel takes no focus; this one can be reached with Tab like the other fields.
    EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);
    auto* list = qobject_cast<QComboBox*>(CreateFieldControl(Record(ftList, "x"), 0, 0, -1, -1, &page));
    EXPECT_FALSE(list->isEditable());

    // Counted before the faulty types are tried, so the check after the loop shows that a refused
    // type leaves no half-made control on the page.
    const int before = int(page.children().size());
    // Types that have no control must raise an exception, not return null, so a caller cannot go
    // on with a missing control.
    for (const int type : {8, -1, 255}) {
        try {
            CreateFieldControl(Record(type, ""), 0, 0, -1, -1, &page);
            ADD_FAILURE() << type << " built a control";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), "Érvénytelen mezőtípus");
        }
    }
    EXPECT_EQ(int(page.children().size()), before);
}

TEST_F(KovaFormControlsTest, ValuesReadBackFromTheControls)
{
    QWidget page;
    auto* list = qobject_cast<QComboBox*>(CreateFieldCombo("egy;kettő", &page));
    // The last argument asks for the field's definition instead of its current value: for a list
    // that is all its entries joined again by semicolons.
    EXPECT_EQ(GetFieldControlValue(list, ftList, true), "egy;kettő");
    list->setCurrentIndex(1);
    EXPECT_EQ(GetFieldControlValue(list, ftList, false), "kettő");
    // With nothing selected the value is empty, while the entries can still be read back.
    list->setCurrentIndex(-1);
    EXPECT_EQ(GetFieldControlValue(list, ftList, false), "");
    EXPECT_EQ(GetFieldControlValue(list, ftList, true), "egy;kettő");

    QWidget* edit = CreateFieldEdit("szöveg", &page);
    // A control of another kind than the type asked for gives an empty text, not its content, and
    // so does a null control. An unknown type is different: it raises an exception even when the
    // control is a real one.
    EXPECT_EQ(GetFieldControlValue(edit, ftMemo, false), "");
    EXPECT_EQ(GetFieldControlValue(nullptr, ftText, false), "");
    for (const int type : {8, -1}) {
        try {
            GetFieldControlValue(edit, type, false);
            ADD_FAILURE() << type << " gave a value";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), "Érvénytelen mezőtípus");
        }
    }

    // The area takes ownership of the page, which has no controls yet, so the first search runs
    // over an empty one.
    area_->setWidget(new QWidget);
    EXPECT_EQ(FindFormFieldControl(area_.get(), -1), nullptr);
    // A child that carries no field record must be passed over, even when the id looked for is -1.
    new QLabel("nem mező", area_->widget());
    EXPECT_EQ(FindFormFieldControl(area_.get(), -1), nullptr);
    const QPointer<QWidget> field = CreateFieldControl(Record(ftText, ""), 0, 0, -1, -1, area_->widget());
    EXPECT_EQ(FindFormFieldControl(area_.get(), 5), field.data());
    EXPECT_EQ(FindFormFieldControl(area_.get(), 6), nullptr);
    // Clearing destroys the controls, as the guarded pointer shows; it does not just take them off
    // the page.
    ClearFormControls(area_.get());
    EXPECT_TRUE(field.isNull());
    EXPECT_TRUE(ControlsOf(*area_).isEmpty());
}

// Covers the step of each arrow and modifier, the floor at zero, and which keys the edit leaves
// alone.
TEST_F(KovaFormControlsTest, TimeEditKeysStepTheWorkTime)
{
    struct Case {
        const char* from;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
        bool taken;
    };
    // An arrow alone steps 15 minutes, with Shift 5 and with Ctrl 60. So 00:50 goes up to 01:05,
    // carrying into the hour, and 00:10 goes down to 00:00, not below. Alt, or Ctrl with Shift,
    // changes nothing, but the key is still taken. The keypad flag comes with arrows from the
    // number pad and must count as no modifier. Ctrl+Delete clears the time to 00:00.
    const std::vector<Case> cases{
        {"00:10", Qt::Key_Down, Qt::NoModifier, "00:00", true},
        {"01:30", Qt::Key_Up, Qt::ControlModifier, "02:30", true},
        {"01:30", Qt::Key_Up, Qt::NoModifier, "01:45", true},
        {"01:30", Qt::Key_Down, Qt::ControlModifier, "00:30", true},
        {"00:30", Qt::Key_Down, Qt::ControlModifier, "00:00", true},
        {"01:30", Qt::Key_Up, Qt::ShiftModifier, "01:35", true},
        {"01:30", Qt::Key_Down, Qt::ShiftModifier, "01:25", true},
        {"00:50", Qt::Key_Up, Qt::NoModifier, "01:05", true},
        {"01:30", Qt::Key_Up, Qt::AltModifier, "01:30", true},
        {"01:30", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "01:30", true},
        {"01:30", Qt::Key_Delete, Qt::ControlModifier, "00:00", true},
        {"01:30", Qt::Key_Up, Qt::KeypadModifier, "01:45", true}};
    QWidget page;
    for (const Case& c : cases) {
        // A new edit for each case, so that no case starts from the result of the one before.
        QWidget* edit = CreateFieldTimeEdit(c.from, &page);
        EXPECT_EQ(Press(edit, c.key, c.modifiers), c.taken) << c.from << " " << c.key;
        EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text(), c.to) << c.from << " " << c.key << " " << c.modifiers;
        delete edit;
    }

    // A time half typed counts the digits in their places.
    auto* edit = qobject_cast<QLineEdit*>(CreateFieldTimeEdit("", &page));
    // The single digit counts as one hour, 60 minutes. Up adds 15, and 75 minutes are written as
    // 01:15.
    edit->setText("1");
    EXPECT_TRUE(WorkTimeEditKeyDown(edit, QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier)));
    EXPECT_EQ(edit->text(), "01:15");
    // Other keys are the edit's own.
    EXPECT_FALSE(WorkTimeEditKeyDown(edit, QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier)));
    // The handler refused the plain Delete and left the text alone, so the caller can pass the key
    // on to the edit.
    EXPECT_EQ(edit->text(), "01:15");
}

// Covers the two keys of a date edit, Ctrl+Space for the menu and Ctrl+Delete for the zero date,
// and the cases in which they are refused.
TEST_F(KovaFormControlsTest, DateEditKeys)
{
    TKovaMenus menus({});
    // Collects what the menu reports, so that both the number of commands and the edit they were
    // meant for can be checked.
    std::vector<std::pair<QWidget*, int>> commands;
    TKovaMenuCommands handlers;
    handlers.DateCommand = [&](QWidget* edit, int command) { commands.push_back({edit, command}); };
    menus.SetCommands(handlers);
    area_->setWidget(new QWidget);
    // The menu object is handed over when the control is made, which is what lets the key press
    // sent below open the menu.
    QWidget* edit = CreateFieldControl(Record(ftDate, "2026.12.30"), 0, 0, -1, -1, area_->widget(), &menus);
    edit->show();

    EXPECT_TRUE(Press(edit, Qt::Key_Space, Qt::ControlModifier));
    // Opening the menu does not wait for a choice, so the test can look at it and trigger an entry
    // itself.
    EXPECT_TRUE(menus.PopupDate()->isVisible());
    menus.PopupDate()->actions().first()->trigger();
    ASSERT_EQ(commands.size(), 1u);
    // The menu serves any date edit it is opened on, so the command has to carry the edit from
    // which it was opened.
    EXPECT_EQ(commands[0].first, edit);
    menus.PopupDate()->hide();

    EXPECT_TRUE(Press(edit, Qt::Key_Delete, Qt::ControlModifier));
    // Clearing writes the zero date, not an empty text, so the edit still holds a date in its
    // usual form.
    EXPECT_EQ(GetFieldControlValue(edit, ftDate, false), "0000.00.00");

    // Without a date menu, and with other shift keys, Ctrl+Space is not taken.
    QWidget* plain = CreateFieldControl(Record(ftDate, "2026.12.30"), 0, 30, -1, -1, area_->widget());
    // Called directly with a null menu: the result must be a refusal, not a crash, so that the key
    // stays free for others.
    EXPECT_FALSE(DateEditKeyDown(qobject_cast<QLineEdit*>(plain),
                                 QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier), nullptr));
    EXPECT_FALSE(DateEditKeyDown(qobject_cast<QLineEdit*>(edit),
                                 QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier),
                                 &menus));
    // Delete without Ctrl belongs to ordinary editing, so the handler must not take it.
    EXPECT_FALSE(DateEditKeyDown(qobject_cast<QLineEdit*>(plain),
                                 QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier), nullptr));
    // Neither refused key changed the date in this edit.
    EXPECT_EQ(GetFieldControlValue(plain, ftDate, false), "2026.12.30");
}
