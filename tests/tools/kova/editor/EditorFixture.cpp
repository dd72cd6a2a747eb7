/*
 * Builds the data the event editor's tests run on and drives the editor as a user would. Setup
 * stores a form, ties it to an event type and an area type, and adds an area of that type; the IDs
 * are kept in the fixture's members, which the helpers and tests then use. Editors are opened
 * through the session's window hooks and recognised by comparing the application's top-level
 * windows before and after. The input helpers find widgets by object name or field ID and send the
 * signals that Qt keeps for real user input. The store can also be exported as sorted text, so
 * that two states of it can be compared.
 */
#include "tests/tools/kova/editor/EditorFixture.h"

#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTables.h"
#include "tools/kova/editor/InstallEditorWindows.h"
#include "tools/kova/editor/TfrmNewReport.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

using kova::editor::TfrmNewReport;

// The order follows the references: the base class provides com_ and project_, the form must exist
// before the event type that names it, and the area type before the area. The type is also linked
// to the area type, which is how the workshop comes to allow it.
void KovaEditorTest::SetUp()
{
    KovaEventTest::SetUp();
    kova::editor::InstallEditorWindows(*com_);
    kova::data::TKovaForms forms(com_->DM(), com_->Caches());
    form_ = forms.InsertForm(QStringLiteral("Hibalap"), QString());
    // The order of this table is a contract: the IDs are pushed into fields_ in the same order,
    // and FillNew addresses them by index. A list field carries its items in the default value,
    // separated by semicolons.
    const struct {
        int type;
        const char* caption;
        const char* defValue;
        bool required;
    } fields[] = {
        {kova::data::ftText, "Leírás", "", true},     {kova::data::ftMemo, "Részletek", "", false},
        {kova::data::ftInteger, "Darab", "", false},  {kova::data::ftFloat, "Összeg", "", false},
        {kova::data::ftDate, "Észlelve", "", false},  {kova::data::ftTime, "Időpont", "", true},
        {kova::data::ftList, "Súlyosság", "Kicsi;Nagy;Végzetes", false},
        {kova::data::ftLabel, "Tájékoztató", "Kérjük, töltse ki", false},
    };
    int tab = 0;
    for (const auto& f : fields) {
        kova::data::TFormField field;
        field.FormID = form_;
        field.FdType = f.type;
        field.Caption = QString::fromUtf8(f.caption);
        field.DefValue = QString::fromUtf8(f.defValue);
        field.Req = f.required;
        field.TabOrder = tab;
        // The counter moves on here, after TabOrder has taken it. The third field gets tab order 2
        // and top 60, and the counter then stands at 3; swapping the two lines would shift the tab
        // order by one.
        field.Top = 30 * tab++;
        fields_.push_back(forms.InsertFormField(field));
    }
    type_ = com_->Caches().Types.InsertReportType(QStringLiteral("Hiba"), QString(), -1, form_, 0);
    areaType_ = com_->Caches().Types.InsertAreaType(QStringLiteral("Műhelytípus"), QString(), -1);
    com_->Caches().Types.AddAreaTypeReportType(areaType_, type_);
    com_->Caches().Types.ResetReportTypes();
    com_->Caches().Types.ResetAreaTypes();
    workshop_ = kova::data::TKovaProjects(com_->DM())
                    .InsertArea(project_, QStringLiteral("Műhely"), QString(), QDateTime(), areaType_, -1);
}

// The editors go first, because they were opened through com_, which belongs to the base fixture.
// The loop runs over a copied list, so deleting windows does not disturb it.
void KovaEditorTest::TearDown()
{
    for (TfrmNewReport* editor : Editors())
        delete editor;
    KovaEventTest::TearDown();
}

// Hidden windows count too, since Qt lists every top-level widget. The order is whatever Qt
// returns, so do not take the last entry for the newest; NewestEditor compares two lists instead.
std::vector<TfrmNewReport*> KovaEditorTest::Editors()
{
    std::vector<TfrmNewReport*> editors;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<TfrmNewReport*>(window))
            editors.push_back(editor);
    return editors;
}

// Notes the open editors, runs the opener and returns the one that was not there before. If the
// opener makes none, or brings up an existing one, the test is marked failed but goes on, and the
// caller gets nullptr.
TfrmNewReport* KovaEditorTest::NewestEditor(const std::function<void()>& open)
{
    const std::vector<TfrmNewReport*> before = Editors();
    open();
    TfrmNewReport* made = nullptr;
    for (TfrmNewReport* editor : Editors())
        if (std::find(before.begin(), before.end(), editor) == before.end())
            made = editor;
    EXPECT_NE(made, nullptr);
    return made;
}

TfrmNewReport* KovaEditorTest::OpenNew(int projectId, int areaId)
{
    kova::common::TKovaNewReport values;
    values.ProjectID = projectId;
    values.AreaID = areaId;
    return NewestEditor([&] { com_->Windows.ShowNewReportEditor(values); });
}

TfrmNewReport* KovaEditorTest::OpenEdit(int reportId)
{
    return NewestEditor([&] { com_->Windows.EditReport(reportId); });
}

// Setting the index from code does not emit activated, which Qt sends only for a user's choice, so
// the signal is sent by hand. ChooseAssign does the same.
void KovaEditorTest::ChooseType(TfrmNewReport* editor, int typeId)
{
    auto* types = editor->findChild<QComboBox*>(QStringLiteral("cbType"));
    const int index = kova::common::ComboIndexOfID(types, typeId);
    types->setCurrentIndex(index);
    emit types->activated(index);
}

void KovaEditorTest::ChooseAssign(TfrmNewReport* editor, int userId)
{
    auto* users = editor->findChild<QComboBox*>(QStringLiteral("cbAssign"));
    const int index = kova::common::ComboIndexOfID(users, userId);
    users->setCurrentIndex(index);
    emit users->activated(index);
}

// Needs the form's controls to exist, so the type has to be chosen first. A failed assertion
// leaves this helper alone and not the calling test. A control that is neither memo, combo nor
// line edit, such as a label, is left as it is.
void KovaEditorTest::SetField(TfrmNewReport* editor, int fieldId, const QString& text)
{
    QWidget* control =
        kova::common::FindFormFieldControl(editor->findChild<QScrollArea*>(QStringLiteral("sbForm")), fieldId);
    ASSERT_NE(control, nullptr);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A text that is not among the items gives index -1, which clears the choice.
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // setText emits textChanged but not textEdited, so the sign of a user's typing is added
        // here.
        emit edit->textEdited(text);
    }
}

QString KovaEditorTest::FieldText(TfrmNewReport* editor, int fieldId)
{
    QWidget* control =
        kova::common::FindFormFieldControl(editor->findChild<QScrollArea*>(QStringLiteral("sbForm")), fieldId);
    if (control == nullptr)
        return QStringLiteral("<none>");
    return kova::common::GetFieldControlValue(control, kova::common::FieldTypeDataOf(control).FieldType, false);
}

// The type comes before the fields, because choosing it brings the form they stand on. Index 7 is
// the label and takes no value. Indexes 0 and 5 are the required ones.
void KovaEditorTest::FillNew(TfrmNewReport* editor, const QString& subject, int assignId)
{
    editor->SetSubject(subject);
    ChooseAssign(editor, assignId);
    ChooseType(editor, type_);
    SetField(editor, fields_[0], QStringLiteral("Nem indul"));
    SetField(editor, fields_[1], QStringLiteral("Első sor\nMásodik sor"));
    SetField(editor, fields_[2], QStringLiteral("12"));
    SetField(editor, fields_[3], QStringLiteral("2,5"));
    SetField(editor, fields_[4], QStringLiteral("2026.12.24"));
    SetField(editor, fields_[5], QStringLiteral("08:30"));
    SetField(editor, fields_[6], QStringLiteral("Nagy"));
}

void KovaEditorTest::Trigger(TfrmNewReport* editor, const char* action)
{
    QAction* found = editor->findChild<QAction*>(QLatin1String(action));
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
}

// Gives one line per row: a row of table T with the values 7, null and x becomes "T:7|<null>|x".
// Equal exports before and after an action show that it changed no row.
QStringList KovaEditorTest::StoreExport()
{
    QStringList rows;
    std::vector<std::string_view> tables(kova::data::KovaTableNames.begin(), kova::data::KovaTableNames.end());
    // The ID table is added to the list by hand, so a change that touches just that table shows as
    // well.
    tables.push_back(kova::data::KovaIdsTable);
    for (const std::string_view table : tables) {
        // A string_view need not end with a zero, so its length is passed along.
        const QString name = QString::fromUtf8(table.data(), qsizetype(table.size()));
        kova::data::KovaQueryPtr query = com_->DM().GetQuery(QStringLiteral("SELECT * FROM kova.%1").arg(name));
        query->Open();
        for (; !query->Eof(); query->Next()) {
            QStringList cells;
            for (int column = 0; column < query->FieldCount(); ++column)
                cells << (query->IsNull(column) ? QStringLiteral("<null>") : query->Text(column));
            rows << name + u':' + cells.join(u'|');
        }
        query->Close();
    }
    // The queries ask for no order, so the lines are sorted as text to make two exports
    // comparable. By that rule ID 10 comes before ID 9.
    rows.sort();
    return rows;
}
