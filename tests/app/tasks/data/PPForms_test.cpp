// Task forms: the field definitions saved and loaded as plain fields and
// built into a task page's controls, the values of a task's form, the
// document and lookup texts, and the read-only project form.
#include "app/tasks/data/PPForms.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "app/vouchers/ProcessFiling.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "engine/btrcall.h"
#include "schema/records/PPFIELDS.h"
#include "schema/records/PPTREE.h"
#include "schema/records/PPVALS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/tasks/data/TaskDataFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QDate>
#include <QScrollArea>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

using namespace tasks;

namespace {

// Fills a fixed field of a record: blanks first, then the text in the code page, with no
// terminator. The caller keeps the text within N bytes, as the copy goes by the text's length.
template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text);
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// Takes a copy, so the caller's list keeps its order. For comparisons where the ids matter and the
// order of the controls does not.
std::vector<int32_t> Sorted(std::vector<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Keeps the order of the fields, so a test can see which field got which number.
std::vector<int32_t> Ids(const std::vector<TFormField>& fields)
{
    std::vector<int32_t> ids;
    for (const TFormField& field : fields)
        ids.push_back(field.FieldID);
    return ids;
}

// Lets two fields be compared in one go. A member added to TFormField is not compared until it is
// listed here. The tuple holds references, so the field has to outlive it.
auto Tied(const TFormField& f)
{
    return std::tie(f.FieldID, f.Kind, f.Required, f.ButtonType, f.LinkedNodeID, f.SourceFieldID, f.LinkedProperty,
                    f.Caption, f.PostText, f.Left, f.Top, f.CapWidth, f.EditWidth, f.PostWidth, f.MaxLength,
                    f.Decimals, f.Text);
}

// Collects the ids in the order of the box's children. Buttons have a tag too and are counted,
// unlike in FindFieldControl, which finds edits.
std::vector<int32_t> FieldIds(QScrollArea& box)
{
    std::vector<int32_t> ids;
    for (QObject* child : box.widget()->children())
        if (const TFieldTag* tag = FieldTagOf(qobject_cast<QWidget*>(child)))
            ids.push_back(tag->FieldID);
    return ids;
}

} // namespace

// Tests save a form, build its controls in box_, type into them by field id and save or load a
// task's values. Building another form replaces what the box held, so a reference from Field must
// not be kept across LoadFormControls.
class PPFormsTest : public TaskDataTest {
protected:
    TPPForms& Forms() { return Com().Forms(); }
    // A field of the kind as the designer places it.
    static TFormField Made(int32_t kind, const QString& caption)
    {
        // Starts from the designer's defaults, with -1 for the id until the form is saved.
        TFormField field = TFormField::NewEdit();
        field.Kind = kind;
        field.Caption = caption;
        return field;
    }
    static TFormField List(const QString& caption, const QString& items)
    {
        TFormField field = Made(fkList, caption);
        // The items are one text with a line feed between them, so "a\nb\nc" makes three.
        field.Text = items;
        return field;
    }
    // A form of the fields, saved and built as a task page's controls in the box.
    int32_t SavedForm(const QString& name, std::vector<TFormField> fields, uint8_t formType = 0)
    {
        // The list is the function's own copy, so the caller does not see the ids given by the
        // save. In a fresh file they start from 1 in the order of the list, which is what lets
        // tests write Field(1) and Field(2).
        const int32_t form = Com().NewForm(name, formType);
        Forms().SaveFormFields(form, fields);
        Forms().LoadFormControls(form, box_);
        return form;
    }
    // The project's form set to the one given.
    void SetProjectForm(int32_t tree, int32_t form)
    {
        // The whole record is read, one member changed, and the record written back, so the
        // project's other data stay as they are.
        schema::PPTREE_Record project{};
        Com().Tables().FindPptree(tree, &project);
        project.FormID = form;
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile& trees = *Com().Tables().Pptree();
        // The length has to be set before the update, and the update goes to the record FindPptree
        // read last.
        trees.DataLen = sizeof project;
        ASSERT_TRUE(trees.btrv(engine::op::kUpdate, &project, 0, key));
    }
    TSuperIO& Field(int32_t fieldId)
    {
        // The search is limited to edits, so the id of a button is reported here as missing.
        TSuperIO* edit = TPPForms::FindFieldControl(*box_.widget(), fieldId);
        EXPECT_NE(edit, nullptr) << fieldId;
        return *edit;
    }
    TStoreCopy Values() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), {"PPVALS.BDT"}); }
    void Document(int32_t id, uint16_t kind, const QByteArray& title)
    {
        // Builds the entry byte by byte because its layout depends on the kind: a common head,
        // then a text at one of two places. Bytes not set stay zero.
        std::vector<uint8_t> entry(sizeof(vouchers::TDocumentItem), 0);
        auto* head = reinterpret_cast<schema::PROTET_Record*>(entry.data());
        head->azon = id;
        head->tipus = kind;
        // Kinds other than a document, the stock alert included, get their text at the voucher's
        // place.
        const size_t at = kind == vouchers::kDocumentItem ? offsetof(vouchers::TDocumentItem, filenev)
                                                          : offsetof(vouchers::TVoucherItem, bszam);
        // The text is stored with its length first: "level.docx" is a byte of 10 and then ten
        // characters, with no terminator.
        entry[at] = uint8_t(title.size());
        std::memcpy(&entry[at + 1], title.constData(), size_t(title.size()));
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile& protet = *Com().Tables().Protet();
        protet.DataLen = uint16_t(entry.size());
        ASSERT_TRUE(protet.btrv(engine::op::kInsert, entry.data(), 0, key)) << protet.Status;
    }

    QScrollArea box_;
};

// Field ids run through the whole file and not within a form: the first form takes 1 and 2, the
// second 3, so the fields added to the first later get 4, 5 and 6.
TEST_F(PPFormsTest, NewFieldsAreNumberedFromTheFilesLastFieldInTheirOrderAndOthersKeepTheirIds)
{
    const int32_t first = Com().NewForm(QStringLiteral("Első"), 0);
    std::vector<TFormField> fields{Made(fkText, QStringLiteral("Név:")), Made(fkInteger, QStringLiteral("Darab:"))};
    Forms().SaveFormFields(first, fields);
    EXPECT_EQ(Ids(fields), (std::vector<int32_t>{1, 2})) << "an empty file numbers from 1, in the fields' order";
    const int32_t second = SavedForm(QStringLiteral("Második"), {Made(fkDate, QStringLiteral("Nap:"))});
    EXPECT_EQ(FieldIds(box_), (std::vector<int32_t>{3}));

    // Loaded fields carry their ids, and the save tells old from new by them: 1 and 2 are kept and
    // the three added ones are numbered.
    std::vector<TFormField> loaded = Forms().LoadFormFields(first);
    EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{1, 2}));
    loaded.push_back(Made(fkTime, QStringLiteral("Idő:")));
    loaded.push_back(TFormField::NewButton());
    loaded.push_back(Made(fkText, QStringLiteral("Megjegyzés:")));
    Forms().SaveFormFields(first, loaded);
    EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{1, 2, 4, 5, 6})) << "the saved fields hold the new ids at once";
    Forms().LoadFormControls(first, box_);
    // Sorted because the order of the box's children is not what is checked here.
    EXPECT_EQ(Sorted(FieldIds(box_)), (std::vector<int32_t>{1, 2, 4, 5, 6}));
    EXPECT_EQ(FieldTagOf(&Field(4))->Kind, fkTime);
    EXPECT_EQ(FieldTagOf(&Field(6))->Kind, fkText);
    EXPECT_EQ(Field(6).Caption(), QStringLiteral("Megjegyzés:"));
    EXPECT_EQ(Field(2).Caption(), QStringLiteral("Darab:"));
    Forms().LoadFormControls(second, box_);
    EXPECT_EQ(FieldIds(box_), (std::vector<int32_t>{3})) << "the other form is left alone";
}

TEST_F(PPFormsTest, ADefinitionComesBackAsItWasSavedAndDatesAndTimesKeepTheirWidth)
{
    const int32_t form = Com().NewForm(QStringLiteral("Minden"), 0);
    struct TCase {
        int32_t kind;
        int width;
        int shownWidth;
    };
    // The widths of 200 are there to be overruled: a date is shown 68 wide and a time 36, while
    // text and decimal keep what was saved.
    const TCase cases[] = {{fkText, 150, 150}, {fkDecimal, 90, 90}, {fkDate, 200, 68}, {fkTime, 200, 36}};
    std::vector<TFormField> fields;
    for (const TCase& c : cases) {
        fields.push_back(Made(c.kind, QStringLiteral("Mező %1:").arg(c.kind)));
        fields.back().EditWidth = c.width;
        fields.back().Decimals = 2;
    }
    fields.push_back(List(QStringLiteral("Állapot:"), QStringLiteral("Új\nKész")));
    TFormField partner = Made(fkPartner, QStringLiteral("Partner:"));
    partner.PostWidth = 120;
    partner.PostText = QStringLiteral("neve");
    partner.CapWidth = 70;
    partner.MaxLength = 6;
    partner.Left = 30;
    partner.Top = 140;
    partner.Text = QStringLiteral("P00001");
    partner.Required = 1;
    fields.push_back(partner);
    TFormField button = TFormField::NewButton();
    button.Caption = QStringLiteral("Küldés");
    button.Left = 10;
    button.Top = 200;
    button.EditWidth = 110;
    button.ButtonType = 3;
    fields.push_back(button);
    // Tabbing from the button first: the stored order is the fields' order.
    std::rotate(fields.begin(), fields.end() - 1, fields.end());
    // The rotation put the button first, and the ids follow that order: the button is 1, the four
    // cases are 2 to 5, the list is 6 and the partner 7.
    Forms().SaveFormFields(form, fields);

    // Read back as plain fields: all as saved, a date and a time as wide as their masks.
    const std::vector<TFormField> loaded = Forms().LoadFormFields(form);
    ASSERT_EQ(loaded.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        TFormField expected = fields[i];
        // The saved width is passed through the rule for its kind, which leaves fields other than
        // dates and times alone. The two plain numbers after the loop check that rule itself.
        expected.EditWidth = TFormField::ValueWidth(expected.Kind, expected.EditWidth);
        EXPECT_TRUE(Tied(loaded[i]) == Tied(expected)) << i << " " << loaded[i].Caption.toStdString();
    }
    EXPECT_EQ(loaded[3].EditWidth, 68);
    EXPECT_EQ(loaded[4].EditWidth, 36);

    // Built as a task page's controls.
    Forms().LoadFormControls(form, box_);
    for (int i = 0; i < 4; ++i) {
        // Case 0 is field 2, since the button took 1.
        TSuperIO& edit = Field(i + 2);
        EXPECT_EQ(FieldTagOf(&edit)->Kind, cases[i].kind);
        EXPECT_EQ(edit.EditWidth(), cases[i].shownWidth) << "kind " << cases[i].kind;
        EXPECT_EQ(edit.ValueDec(), 2);
    }
    EXPECT_EQ(Field(6).Items(), (QStringList{QStringLiteral("Új"), QStringLiteral("Kész")}));
    EXPECT_TRUE(Field(6).DropDownEnabled());
    EXPECT_TRUE(Field(6).Edit()->isReadOnly()) << "a list field takes no typing";
    TSuperIO& shown = Field(7);
    EXPECT_EQ(shown.Caption(), QStringLiteral("Partner:"));
    EXPECT_EQ(shown.Text(), QStringLiteral("P00001"));
    EXPECT_EQ(shown.PostScript(), QStringLiteral("neve"));
    EXPECT_EQ(shown.PostScriptWidth(), 120);
    EXPECT_TRUE(shown.PostScriptEnabled());
    EXPECT_EQ(shown.CaptionWidth(), 70);
    EXPECT_EQ(shown.MaxLength(), 6);
    EXPECT_EQ(shown.pos(), QPoint(30, 140));
    EXPECT_EQ(shown.DropDownBitmap(), QStringLiteral("BTNPPP"));
    EXPECT_EQ(FieldTagOf(&shown)->Required, 1);
    EXPECT_EQ(TPPForms::FindFieldControl(*box_.widget(), 1), nullptr) << "a button is no edit";
    auto* loadedButton = box_.widget()->findChild<TXButton*>();
    ASSERT_NE(loadedButton, nullptr);
    EXPECT_EQ(loadedButton->text(), QStringLiteral("Küldés"));
    EXPECT_EQ(loadedButton->geometry().topLeft(), QPoint(10, 200));
    EXPECT_EQ(loadedButton->width(), 110);
    EXPECT_EQ(FieldTagOf(loadedButton)->ButtonType, 3);
    EXPECT_EQ(FieldTagOf(loadedButton)->Kind, fkButton);
    // The button was the last one added but the first one stored, so being first here shows that
    // the tab order comes from the file.
    EXPECT_EQ(TPPForms::TabOrdered(*box_.widget()).front(), loadedButton) << "the stored tab order";
}

// Values are typed into one set of controls, saved, and loaded into a new set. The partner and the
// article must be in their files, and the document under its id, for the loaded fields to show
// names.
TEST_F(PPFormsTest, ValuesOfEveryKindComeBackAndTheLookupNamesShowBesideThem)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    PutText(partner.kod, QStringLiteral("P00001"));
    PutText(partner.nev, QStringLiteral("Kovács Kft."));
    InsertRecord(Com().Tables().Ugyfel(), partner);
    auto article = Zero<schema::CTORZS_Record>();
    PutText(article.ckod, QStringLiteral("CIKK1"));
    PutText(article.cnev, QStringLiteral("Csavar"));
    InsertRecord(Com().Tables().Ctorzs(), article);
    Document(40, vouchers::kDocumentItem, "szerzodes.pdf");

    const int32_t form = SavedForm(QStringLiteral("Értékek"),
                                   {Made(fkText, QStringLiteral("Szöveg:")), Made(fkInteger, QStringLiteral("Szám:")),
                                    Made(fkDate, QStringLiteral("Nap:")), List(QStringLiteral("Lista:"), QStringLiteral("a\nb\nc")),
                                    Made(fkPartner, QStringLiteral("Partner:")), Made(fkArticle, QStringLiteral("Cikk:")),
                                    Made(fkDocument, QStringLiteral("Dokumentum:"))});
    const int32_t tree = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    const int32_t task = Task(tree, -1, QStringLiteral("Feladat"));
    Field(1).SetText(QStringLiteral("  szabad szöveg"));
    Field(2).SetText(QStringLiteral("42"));
    Field(3).SetText(QStringLiteral("2026.12.30"));
    // A list field is stored by index, so 2 comes back as "c", the third item.
    Field(4).SetItemIndex(2);
    Field(5).SetText(QStringLiteral("P00001"));
    Field(6).SetText(QStringLiteral("CIKK1"));
    // A document field keeps the document's id as its one item. Its text is just the name to show,
    // looked up when the value is loaded.
    Field(7).SetItems({QStringLiteral("40")});
    Forms().SaveFieldValues(task, form, *box_.widget());
    EXPECT_FALSE(Forms().HasNoFieldValues(task));

    // Builds the controls anew, so what they show next can come from the file alone.
    Forms().LoadFormControls(form, box_);
    Forms().LoadFieldValues(task, *box_.widget());
    EXPECT_EQ(Field(1).Text(), QStringLiteral("szabad szöveg")) << "shown trimmed";
    EXPECT_EQ(Field(2).Text(), QStringLiteral("42"));
    EXPECT_EQ(Field(3).Text(), QStringLiteral("2026.12.30"));
    EXPECT_EQ(Field(4).GetItemIndex(), 2);
    EXPECT_EQ(Field(4).Text(), QStringLiteral("c"));
    EXPECT_EQ(Field(5).PostScript(), QStringLiteral("Kovács Kft."));
    EXPECT_EQ(Field(6).PostScript(), QStringLiteral("Csavar"));
    EXPECT_EQ(Field(7).Text(), QStringLiteral("szerzodes.pdf"));
    EXPECT_EQ(Field(7).Items(), QStringList{QStringLiteral("40")}) << "the document id is the only item";
    EXPECT_EQ(Field(7).PostScript(), QString());
    // No task has this id, so it has no values either.
    EXPECT_TRUE(Forms().HasNoFieldValues(task + 1));
}

TEST_F(PPFormsTest, AListIndexBeyondItsItemsAndADocumentOfMinusOneShowNothing)
{
    const int32_t form = SavedForm(QStringLiteral("Üres"), {List(QStringLiteral("Lista:"), QStringLiteral("a\nb\nc")),
                                                            Made(fkDocument, QStringLiteral("Dokumentum:"))});
    const int32_t tree = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    const int32_t task = Task(tree, -1, QStringLiteral("Feladat"));
    // Index 2 is valid for the three items of now; the list is cut to one after the save.
    Field(1).SetItemIndex(2);
    Forms().SaveFieldValues(task, form, *box_.widget());
    EXPECT_FALSE(Forms().HasNoFieldValues(task)) << "a document field without items stores -1";

    // Fewer items now than the index stored.
    Field(1).SetItems({QStringLiteral("a")});
    // Both fields are given a text before the load, so that the empty texts expected below have to
    // come from the load clearing them.
    Field(1).SetText(QStringLiteral("a"));
    Field(2).SetItems({QStringLiteral("9")});
    Field(2).SetText(QStringLiteral("régi"));
    Forms().LoadFieldValues(task, *box_.widget());
    EXPECT_EQ(Field(1).Text(), QString());
    EXPECT_EQ(Field(2).Text(), QString());
    EXPECT_TRUE(Field(2).Items().isEmpty());
}

// Follows one task through a save, a second save that replaces the first, and a removal. The other
// task has the same form and values, so a removal that went by form instead of task would show.
TEST_F(PPFormsTest, FormMinusOneRemovesTheValuesAndTheLongestTextIsKeptWhole)
{
    const int32_t form =
        SavedForm(QStringLiteral("Hossz"), {Made(fkText, QStringLiteral("Első:")), Made(fkText, QStringLiteral("Második:"))});
    const int32_t tree = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    const int32_t task = Task(tree, -1, QStringLiteral("Feladat"));
    const int32_t other = Task(tree, -1, QStringLiteral("Másik"));
    Field(1).SetText(QStringLiteral("egy"));
    Field(2).SetText(QStringLiteral("kettő"));
    Forms().SaveFieldValues(task, form, *box_.widget());
    Forms().SaveFieldValues(other, form, *box_.widget());

    Field(2).SetText(QString(kFieldTextLimit + 1, u'x'));
    EXPECT_EQ(Field(2).Text().size(), kFieldTextLimit) << "the edit stops at the limit";
    Forms().SaveFieldValues(task, form, *box_.widget());
    // Emptied first, so the long text checked below was read from the file and not left in the
    // edit.
    Field(2).SetText(QString());
    Forms().LoadFieldValues(task, *box_.widget());
    EXPECT_EQ(Field(2).Text(), QString(kFieldTextLimit, u'x')) << "the limit itself is kept whole";

    // With -1 for the form nothing is saved from the box, though both edits still hold text: the
    // old values are removed and none are written.
    Forms().SaveFieldValues(task, -1, *box_.widget());
    EXPECT_TRUE(Forms().HasNoFieldValues(task));
    EXPECT_FALSE(Forms().HasNoFieldValues(other));
    Forms().DeleteFieldValues(other);
    EXPECT_TRUE(Forms().HasNoFieldValues(other));
}

TEST_F(PPFormsTest, ValuesThatCannotAllBeWrittenLeaveTheStoredOnes)
{
    const int32_t form =
        SavedForm(QStringLiteral("Ketto"), {Made(fkText, QStringLiteral("Első:")), Made(fkText, QStringLiteral("Második:"))});
    const int32_t tree = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    const int32_t task = Task(tree, -1, QStringLiteral("Feladat"));
    Field(1).SetText(QStringLiteral("egy"));
    Field(2).SetText(QStringLiteral("kettő"));
    Forms().SaveFieldValues(task, form, *box_.widget());
    // The copy holds both first values, so it also tells whether the deletion that begins a save
    // was undone.
    const TStoreCopy before = Values();
    // Two controls of one field: the second value cannot be inserted after
    // the old values were deleted and the first written.
    FieldTagOf(&Field(2))->FieldID = 1;
    // A task has one value for a field, so two controls with id 1 collide at the second insert.
    // The save has to be whole or absent: the exception may not leave the task with one value or
    // none.
    EXPECT_THROW(Forms().SaveFieldValues(task, form, *box_.widget()), EBorvikaException);
    EXPECT_EQ(Values(), before);
}

TEST_F(PPFormsTest, DocumentTextsByKind)
{
    Document(7, vouchers::kDocumentItem, "level.docx");
    Document(8, vouchers::kVoucherItem, "SZ 000123 2026.12.30");
    // A kind that has no text to show. The entry exists, so the answer is an empty text, while the
    // missing id 10 is an error.
    Document(9, vouchers::kStockAlertItem, "riasztás");
    EXPECT_EQ(Forms().DocumentText(7), QStringLiteral("level.docx"));
    EXPECT_EQ(Forms().DocumentText(8), QStringLiteral("SZ 000123 2026.12.30"));
    EXPECT_EQ(Forms().DocumentText(9), QString());
    try {
        Forms().DocumentText(10);
        ADD_FAILURE() << "a missing document gave a text";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található a(z) 10 kódú dokumentum"));
    }
}

TEST_F(PPFormsTest, FormNamesAndUse)
{
    // The blanks at the end belong to the test: the name is read back without them, and the same
    // name is refused afterwards even for a form of the other type.
    const int32_t form = Com().NewForm(QStringLiteral("Átvétel  "), 0);
    EXPECT_EQ(Forms().FormName(form), QStringLiteral("Átvétel"));
    EXPECT_THROW(Com().NewForm(QStringLiteral("Átvétel"), 1), EBorvikaException);
    try {
        // The form was the last one made, so the next id is sure to be missing.
        Forms().FormName(form + 1);
        ADD_FAILURE() << "a missing form had a name";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található az(z) %1 kódú űrlap").arg(form + 1));
    }
    EXPECT_TRUE(Forms().IsFormUnused(form));
    const int32_t tree = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    // Use is decided by the tasks that have the form; it needs no saved values.
    Com().SetTaskForm(Task(tree, -1, QStringLiteral("Feladat")), form);
    EXPECT_FALSE(Forms().IsFormUnused(form));
}

TEST_F(PPFormsTest, EmptyFieldsByKind)
{
    struct TCase {
        int32_t kind;
        QString text;
        bool empty;
    };
    const TCase cases[] = {
        {fkText, QString(), true},          {fkText, QStringLiteral("x"), false},
        {fkDate, QString(), true},          {fkDate, QStringLiteral("2026.01.02"), false},
        {fkTime, QString(), true},          {fkTime, QStringLiteral("08:30"), false},
        {fkPartner, QString(), true},       {fkPartner, QStringLiteral("P1"), false},
    };
    std::vector<TFormField> fields;
    for (const TCase& c : cases)
        fields.push_back(Made(c.kind, QStringLiteral("Mező:")));
    SavedForm(QStringLiteral("Üresek"), fields);
    // The edits come back in the order the fields were saved, so edit i belongs to case i. The
    // size is checked before the loop because both are indexed together.
    const std::vector<QWidget*> edits = TPPForms::TabOrdered(*box_.widget());
    ASSERT_EQ(edits.size(), std::size(cases));
    for (size_t i = 0; i < edits.size(); ++i) {
        const TCase& c = cases[i];
        auto* edit = qobject_cast<TSuperIO*>(edits[i]);
        edit->SetText(c.text);
        EXPECT_EQ(TPPForms::IsFieldEmpty(c.kind, *edit), c.empty) << c.kind << " '" << c.text.toStdString() << "'";
    }
}

// A project form has no values of its own. A field links to a task and takes either one of the
// task's properties or the value stored for one of its form fields; the test mixes both over two
// tasks.
TEST_F(PPFormsTest, AProjectFormShowsItsTasksPropertiesAndValuesReadOnly)
{
    const int32_t taskForm = SavedForm(QStringLiteral("Feladatlap"), {List(QStringLiteral("Fázis:"), QStringLiteral("Terv\nKivitel")),
                                                                      Made(fkText, QStringLiteral("Felelős:"))});
    const int32_t tree = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    const int32_t closed = Task(tree, -1, QStringLiteral("Alapozás"));
    const int32_t open = Task(tree, -1, QStringLiteral("Falazás"));
    Field(1).SetItemIndex(1);
    Field(2).SetText(QStringLiteral("Kiss Béla"));
    // Saved for the open task alone, so the closed one has no value for a link to find.
    Forms().SaveFieldValues(open, taskForm, *box_.widget());
    TPPNodeData data;
    Com().LoadNodeData(data, closed);
    data.State = 2;
    Com().UpdateTask(data, {});

    const int32_t projectForm = Com().NewForm(QStringLiteral("#%1 - Projekt").arg(tree), 1);
    struct TLink {
        int32_t node;
        int32_t source;
        int32_t property;
    };
    // A source of -1 means the property counts; otherwise the source is a field id of the task's
    // form. So {open, 1, -1} shows that task's item 1, "Kivitel", and {closed, 2, -1} shows
    // nothing, as that task has no values.
    const TLink links[] = {{closed, -1, 3}, {closed, -1, 1}, {open, -1, 3}, {open, 1, -1}, {open, 2, -1}, {closed, 2, -1}, {open, -1, 9}};
    std::vector<TFormField> fields;
    for (const TLink& link : links) {
        TFormField& field = fields.emplace_back(Made(fkProjectField, QStringLiteral("Mező:")));
        field.LinkedNodeID = link.node;
        field.SourceFieldID = link.source;
        field.LinkedProperty = link.property;
    }
    // The new ids go into the list at once, so when it is saved again below just the field added
    // there is numbered.
    Forms().SaveFormFields(projectForm, fields);
    SetProjectForm(tree, projectForm);

    Forms().LoadFormControls(projectForm, box_);
    Forms().ShowProjectForm(tree, *box_.widget());
    // Read from the box because the ids do not start at 1: the task form has already taken 1 and
    // 2.
    const std::vector<int32_t> ids = FieldIds(box_);
    ASSERT_EQ(ids.size(), 7U);
    const QString shown[] = {QStringLiteral("Lezárt"),  QStringLiteral("Alapozás"),  QStringLiteral("Aktív"),
                             QStringLiteral("Kivitel"), QStringLiteral("Kiss Béla"), QString(),
                             QStringLiteral("anna")};
    for (size_t i = 0; i < ids.size(); ++i) {
        TSuperIO& edit = Field(ids[i]);
        EXPECT_EQ(edit.Text(), shown[i]) << i;
        EXPECT_FALSE(edit.isEnabled()) << i;
        EXPECT_TRUE(edit.Edit()->isReadOnly()) << i;
        // The edit is shown as the kind of value it links to, but its tag still says what it is in
        // the form.
        EXPECT_EQ(FieldTagOf(&edit)->Kind, fkProjectField) << "the tag keeps its kind";
    }

    TFormField& missing = fields.emplace_back(Made(fkProjectField, QStringLiteral("Mező:")));
    // An unset value shows as empty, but a link to a task that does not exist is an error which
    // names the id.
    missing.LinkedNodeID = 999;
    missing.LinkedProperty = 1;
    Forms().SaveFormFields(projectForm, fields);
    Forms().LoadFormControls(projectForm, box_);
    try {
        Forms().ShowProjectForm(tree, *box_.widget());
        ADD_FAILURE() << "a missing task showed";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található a(z) 999 kódú feladat"));
    }
}

TEST_F(PPFormsTest, ListItemsPastTheLimitAreRefusedWithItNamedAndTheFormStaysAsItWas)
{
    const int32_t form = SavedForm(QStringLiteral("Lista"), {List(QStringLiteral("Lista:"), QStringLiteral("a\nb"))});
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {"PPFIELDS.BDT"});
    std::vector<TFormField> fields = Forms().LoadFormFields(form);
    // The two lines make 20000 + 1 + 20000 = 40001 characters, and the limit goes for the items
    // together as one text.
    fields.front().Text = QString(20000, u'a') + u'\n' + QString(20000, u'b');
    // The field at fault comes first, so this one shows what becomes of a new field when the save
    // fails before or after reaching it.
    fields.push_back(Made(fkText, QStringLiteral("Új:")));
    try {
        Forms().SaveFormFields(form, fields);
        ADD_FAILURE() << "items past the limit were stored";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().contains(QString::number(kFieldTextLimit))) << error.Message().toStdString();
    }
    // The old list with its two items is still stored, and the second field was not added.
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {"PPFIELDS.BDT"}), before);
    EXPECT_EQ(fields.back().FieldID, -1) << "a field of a form not saved keeps no id";
}

// The kind decides in which file the code is looked up. Five files are filled with one record
// each, and the cases add a code that is not found and kinds that are not looked up.
TEST_F(PPFormsTest, TheLookupTextBesideAnEditIsTheNameOfItsCodeByKind)
{
    TTopMan& tables = Com().Tables();
    auto article = Zero<schema::CTORZS_Record>();
    PutText(article.ckod, QStringLiteral("CIKK1"));
    PutText(article.cnev, QStringLiteral("Csavar"));
    InsertRecord(tables.Ctorzs(), article);
    auto partner = Zero<schema::UGYFEL_Record>();
    PutText(partner.kod, QStringLiteral("P00001"));
    PutText(partner.nev, QStringLiteral("Kovács Kft."));
    InsertRecord(tables.Ugyfel(), partner);
    auto account = Zero<schema::SZAMLA_Record>();
    PutText(account.kod, QStringLiteral("311"));
    PutText(account.nev, QStringLiteral("Vevők"));
    InsertRecord(tables.Szamla(), account);
    auto job = Zero<schema::MUSZAM_Record>();
    PutText(job.kod, QStringLiteral("M2026"));
    PutText(job.nev, QStringLiteral("Raktárépítés"));
    InsertRecord(tables.Muszam(), job);
    auto movement = Zero<schema::MOZGAS_Record>();
    // The movement's code is a number in the record, while the edit holds it as the text "101".
    movement.kod = 101;
    PutText(movement.nev, QStringLiteral("Beszerzés"));
    InsertRecord(tables.Mozgas(), movement);

    struct TCase {
        int32_t kind;
        const char16_t* code;
        const char16_t* name;
    };
    // Three outcomes: a known code gives its name, an unknown partner and a document clear the
    // text beside the edit, and a voucher or plain text leaves it as it was.
    const TCase cases[] = {
        {fkArticle, u"CIKK1", u"Csavar"},     {fkPartner, u"P00001", u"Kovács Kft."}, {fkAccount, u"311", u"Vevők"},
        {fkJob, u"M2026", u"Raktárépítés"},   {fkMovement, u"101", u"Beszerzés"},     {fkPartner, u"P99999", u""},
        {fkVoucher, u"P00001", u"előtte"},    {fkDocument, u"level.docx", u""},       {fkText, u"CIKK1", u"előtte"},
    };
    std::vector<TFormField> fields;
    for (const TCase& c : cases)
        fields.push_back(Made(c.kind, QStringLiteral("Mező:")));
    SavedForm(QStringLiteral("Nevek"), fields);
    const std::vector<QWidget*> edits = TPPForms::TabOrdered(*box_.widget());
    ASSERT_EQ(edits.size(), std::size(cases));
    for (size_t i = 0; i < edits.size(); ++i) {
        const TCase& c = cases[i];
        auto* edit = qobject_cast<TSuperIO*>(edits[i]);
        edit->SetText(QString::fromUtf16(c.code));
        // A text set beforehand tells a cleared one from an untouched one.
        edit->SetPostScript(QStringLiteral("előtte"));
        Forms().ShowFieldLookupText(*edit, c.kind);
        EXPECT_EQ(edit->PostScript(), QString::fromUtf16(c.name)) << c.kind << " " << edit->Text().toStdString();
    }
}

// One task with distinct values, and a field for each property from 0 to 9. Besides the text, the
// type of the edit is checked, since it is set from the property when the form is shown.
TEST_F(PPFormsTest, EveryLinkedPropertyOfATaskShowsAsItsKind)
{
    const int32_t tree = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    const int32_t task = Task(tree, -1, QStringLiteral("Tetőfedés"));
    const TDateTime start = double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 2)));
    Change(task, [&](TPPNodeData& data) {
        data.State = 1;
        data.StartDate = start;
        // A fraction on purpose: property 6 shows it rounded, as 3, while the date in property 5
        // falls on 4 March, two days after the start on the 2nd.
        data.Duration = 2.6;
        // Four days after the start, so 6 March in property 4, which cannot be mistaken for either
        // of the other two dates.
        data.ClosedDate = start + 4;
        data.Priority = 2;
    });
    std::vector<TFormField> fields;
    for (int32_t property = 0; property <= 9; ++property) {
        TFormField& field = fields.emplace_back(Made(fkProjectField, QStringLiteral("Tulajdonság %1:").arg(property)));
        field.LinkedNodeID = task;
        field.LinkedProperty = property;
    }
    const int32_t projectForm = SavedForm(QStringLiteral("#%1 - Projekt").arg(tree), fields, 1);
    SetProjectForm(tree, projectForm);
    Forms().LoadFormControls(projectForm, box_);
    Forms().ShowProjectForm(tree, *box_.widget());

    struct TShown {
        QChar valueType;
        QString text;
    };
    // The index is the property. The types go with the values: 'y' for the dates, 'l' for the
    // whole number and 's' for the texts.
    const TShown expected[] = {
        {u's', QString::number(task)},           {u's', QStringLiteral("Tetőfedés")},
        {u's', QStringLiteral("Aktív")},         {u's', QStringLiteral("Felfüggesztett")},
        {u'y', QStringLiteral("2026.03.06")},    {u'y', QStringLiteral("2026.03.04")},
        {u'l', QStringLiteral("3")},             {u'y', QStringLiteral("2026.03.02")},
        {u's', QStringLiteral("Magas")},         {u's', QStringLiteral("anna")},
    };
    // Keyed by the property in the tag, so the result does not depend on the order in which the
    // edits are found.
    std::map<int32_t, TSuperIO*> byProperty;
    for (TSuperIO* edit : box_.widget()->findChildren<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly))
        byProperty[FieldTagOf(edit)->LinkedProperty] = edit;
    // Checked before the loop because indexing a map with a missing key would add a null pointer
    // and not fail.
    ASSERT_EQ(byProperty.size(), 10U);
    for (int32_t property = 0; property <= 9; ++property) {
        TSuperIO& edit = *byProperty[property];
        EXPECT_EQ(edit.ValueType(), expected[property].valueType) << property;
        EXPECT_EQ(edit.Text(), expected[property].text) << property;
        EXPECT_FALSE(edit.isEnabled()) << property;
    }
    EXPECT_TRUE(byProperty[3]->DropDownEnabled()) << "a state is one of a list";
}
