// Event forms on KOVA's store: a form's versions, the fields each version
// keeps, an event's values in the columns of their types, the fields the
// closing check reads, and the active-form list kept until a form is saved.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaTextBlob.h"

using namespace kova::data;
using kovatest::Column;
using kovatest::Scalar;

namespace {

// Drives TKovaForms on the fixture's store, reading results through the module and, where the
// stored row itself matters, with SQL past it. A form starts at version 0, and its fields belong
// to one form and one version. An event's values are rows of their own that name the event and the
// field, and the closing check brings the two sides together. The list of active forms is kept in
// memory between calls, so several tests depend on when a save is committed.
QStringList FormListTexts(const TStringObjects& list)
{
    QStringList texts;
    for (const TStringObject& item : list)
        texts << item.Text;
    return texts;
}

// Sets only what tells one field from another. The remaining members keep the defaults of
// TFormField, and a test that needs them changes them afterwards.
TFormField NewField(int formId, int version, int type, const QString& caption, int tabOrder)
{
    TFormField field;
    field.FormID = formId;
    field.VerID = version;
    field.FdType = type;
    field.Caption = caption;
    field.TabOrder = tabOrder;
    return field;
}

QStringList FieldCaptions(const std::vector<TFormFieldRow>& rows)
{
    QStringList captions;
    for (const TFormFieldRow& row : rows)
        captions << row.Field.Caption;
    return captions;
}

// The expected text has 999 written into it, so the call passed in must ask for that ID. Comparing
// the text also tells this error from any other EKovaException.
void ExpectFormNotFound(const std::function<void()>& call, const QString& what)
{
    try {
        call();
        ADD_FAILURE() << what.toStdString() << " found an absent form";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Nem található a(z) 999 kódú form rekord.") << what.toStdString();
    }
}

} // namespace

class KovaFormsTest : public KovaCachesTest {
protected:
    // The base goes first because TKovaForms is built on the module and the caches, and caches_ is
    // dereferenced here. User 3 is set so that a test can recognise the owner of a new form.
    void SetUp() override
    {
        KovaCachesTest::SetUp();
        dm_.CurrentUserID = 3;
        forms_ = std::make_unique<TKovaForms>(dm_, *caches_);
    }

    // As a member of the derived class it is destroyed before the members of the base class.
    std::unique_ptr<TKovaForms> forms_;
};

TEST_F(KovaFormsTest, VersionsMoveOnlyWithTheFlag)
{
    // The version goes 0, then 1 with the flag, then stays 1 without it although the name changes.
    // NextFormVersion only tells the coming number: it says 2, and the next flagged update returns
    // that same 2.
    const int form = forms_->InsertForm("Hibajegy", "első");
    EXPECT_EQ(forms_->GetFormVersion(form), 0);
    EXPECT_EQ(Scalar(dm_, "select OwnerID from kova.FORMS where ID=?", {form}), 3);
    EXPECT_EQ(Scalar(dm_, "select Status from kova.FORMS where ID=?", {form}), 0);

    EXPECT_EQ(forms_->UpdateForm(form, "Hibajegy 2", "", true), 1);
    EXPECT_EQ(forms_->GetFormVersion(form), 1);
    EXPECT_EQ(forms_->UpdateForm(form, "Hibajegy 3", "", false), 1);
    EXPECT_EQ(forms_->GetFormVersionChecked(form), 1);
    EXPECT_EQ(forms_->GetFormName(form), "Hibajegy 3");
    EXPECT_EQ(forms_->NextFormVersion(form), 2);
    EXPECT_EQ(forms_->UpdateForm(form, "Hibajegy 3", "", true), 2);
    // One row per form: the version is a column of it.
    EXPECT_EQ(Scalar(dm_, "select count(*) from kova.FORMS where ID=?", {form}), 1);
}

TEST_F(KovaFormsTest, AnAbsentFormIsNotFound)
{
    // The plain query gives 0 for an absent form, which is also the version of a new one. A caller
    // who has to tell them apart needs the checked variant.
    EXPECT_EQ(forms_->GetFormVersion(999), 0);
    ExpectFormNotFound([&] { forms_->GetFormName(999); }, "GetFormName");
    ExpectFormNotFound([&] { forms_->GetFormVersionChecked(999); }, "GetFormVersionChecked");
    // Both paths of the update must notice the missing row, and the count below shows that neither
    // of them created it.
    for (const bool newVersion : {true, false})
        ExpectFormNotFound([&] { forms_->UpdateForm(999, "Senki", "", newVersion); }, "UpdateForm");
    EXPECT_EQ(Scalar(dm_, "select count(*) from kova.FORMS"), 0);
}

TEST_F(KovaFormsTest, AFailedNewVersionLeavesTheCallersTransactionGoing)
{
    const int form = forms_->InsertForm("Űrlap", "");
    dm_.StartTransaction();
    EXPECT_EQ(forms_->UpdateForm(form, "Űrlap", "", true), 1);
    // The failing update sits between the good one and the commit. Only its own work may be
    // undone; version 1, written just before, has to be there after the commit.
    EXPECT_THROW(forms_->UpdateForm(999, "Senki", "", true), EKovaException);
    dm_.Commit();
    EXPECT_EQ(forms_->GetFormVersion(form), 1);

    // Version and name are changed by one save, so a rollback must bring back both.
    dm_.StartTransaction();
    forms_->UpdateForm(form, "Visszavont", "", true);
    dm_.Rollback();
    EXPECT_EQ(forms_->GetFormVersion(form), 1);
    EXPECT_EQ(forms_->GetFormName(form), "Űrlap");
}

TEST_F(KovaFormsTest, EachVersionKeepsItsFieldsInTabOrder)
{
    // One field for version 0, one for version 1 and three for version 2. A new version starts
    // without the fields of the one before: they are not copied, as the single caption read for
    // version 1 shows.
    const int form = forms_->InsertForm("Bejelentés", "");
    forms_->InsertFormField(NewField(form, 0, ftText, "Régi mező", 0));
    forms_->UpdateForm(form, "Bejelentés", "", true);
    forms_->InsertFormField(NewField(form, 1, ftText, "Egyes", 0));
    forms_->UpdateForm(form, "Bejelentés", "", true);
    // Inserted with tab orders 2, 0, 1, so reading them in insertion order would give a different
    // list.
    for (const auto& [caption, tabOrder] : {std::pair{"Harmadik", 2}, {"Első", 0}, {"Második", 1}})
        forms_->InsertFormField(NewField(form, 2, ftInteger, caption, tabOrder));
    // Same version number but another form, so a filter on the version alone would let this field
    // in.
    forms_->InsertFormField(NewField(form + 1, 2, ftText, "Másik űrlapé", 0));

    EXPECT_EQ(FieldCaptions(forms_->FormFields(form, 2)), QStringList({"Első", "Második", "Harmadik"}));
    EXPECT_EQ(FieldCaptions(forms_->FormFields(form, 1)), QStringList({"Egyes"}));
    EXPECT_EQ(FieldCaptions(forms_->FormFields(form, 0)), QStringList({"Régi mező"}));
    // IDs that match nothing give an empty list and do not raise.
    EXPECT_TRUE(forms_->FormFields(-1, -1).empty());
}

TEST_F(KovaFormsTest, AFieldKeepsEveryColumnAndUpdateChangesAllButItsPlace)
{
    const int form = forms_->InsertForm("Rendelés", "");
    // Every member gets a value of its own, so two columns mixed up on writing or reading would
    // show.
    TFormField written = NewField(form, 0, ftList, "Szín", 4);
    written.Left = 10;
    written.Top = 20;
    written.Width = 130;
    written.Height = -1;
    written.DefValue = "piros;kék;zöld";
    written.Notes = "választható színek";
    written.Req = true;
    written.ReqClose = false;
    written.ClVal = "kék";
    const int fieldId = forms_->InsertFormField(written);

    // Expects exactly one row under the same ID each time, so an update that inserted a new row
    // instead would fail here as well.
    const auto readBack = [&] {
        const std::vector<TFormFieldRow> rows = forms_->FormFields(form, 0);
        EXPECT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().ID, fieldId);
        return rows.front().Field;
    };
    const auto expectSame = [](const TFormField& read, const TFormField& wanted, const char* step) {
        EXPECT_EQ(read.FdType, wanted.FdType) << step;
        EXPECT_EQ(read.Caption, wanted.Caption) << step;
        EXPECT_EQ(QList<int>({read.Left, read.Top, read.Width, read.Height, read.TabOrder}),
                  QList<int>({wanted.Left, wanted.Top, wanted.Width, wanted.Height, wanted.TabOrder}))
            << step;
        EXPECT_EQ(QStringList({read.DefValue, read.Notes, read.ClVal}),
                  QStringList({wanted.DefValue, wanted.Notes, wanted.ClVal}))
            << step;
        EXPECT_EQ(read.Req, wanted.Req) << step;
        EXPECT_EQ(read.ReqClose, wanted.ReqClose) << step;
    };
    expectSame(readBack(), written, "inserted");

    TFormField changed = written;
    changed.Caption = "Árnyalat";
    changed.Left = 11;
    changed.Top = 21;
    changed.Width = -1;
    changed.Height = 40;
    changed.DefValue = "sárga;fekete";
    // An emptied text has to overwrite the old one, not leave it in place.
    changed.Notes = "";
    changed.TabOrder = 1;
    changed.Req = false;
    changed.ReqClose = true;
    changed.ClVal = "fekete";
    // Form, version and type stay the field's own.
    TFormField elsewhere = changed;
    elsewhere.FormID = form + 5;
    elsewhere.VerID = 7;
    elsewhere.FdType = ftText;
    // The update is given another form, version and type, yet the field is looked up under its old
    // form and version 0 and compared with the old type. Had any of the three been taken over, it
    // would be missing or different.
    forms_->UpdateFormField(fieldId, elsewhere);
    expectSame(readBack(), changed, "updated");
}

TEST_F(KovaFormsTest, ValuesOfAnEventAndClearingThem)
{
    const int report = kovatest::InsertReport(dm_, "Első");
    const int other = kovatest::InsertReport(dm_, "Másik");
    // All five value members are filled at once, which shows that each has a column of its own and
    // none overwrites another.
    TFieldValue value;
    value.ValInt = 2;
    value.ValStr = "szöveg";
    value.ValFloat = 3.25;
    value.ValDate = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    value.ValBlob = "hosszú\nmemó";
    const int valueId = forms_->InsertReportField(report, 41, value);
    // The same field ID on another event, with default values. It is there to show that clearing
    // one event does not touch the others.
    forms_->InsertReportField(other, 41, TFieldValue());

    // The columns come by position: the ID of the value, the ID of the field, then whole number,
    // text, fraction, date and blob. The long text is stored as a blob and has to be decoded.
    const auto read = [&](int reportId) {
        KovaQueryPtr rows = forms_->OpenReportFields(reportId);
        rows->Open();
        std::vector<std::pair<int, TFieldValue>> values;
        for (; !rows->Eof(); rows->Next()) {
            EXPECT_EQ(rows->Int(1), 41);
            values.push_back({rows->Int(0), {rows->Int(2), rows->Text(3), rows->Double(4), rows->DateTime(5),
                                              TextOfBlob(rows->Blob(6))}});
        }
        rows->Close();
        return values;
    };
    // The ID is compared too, so an update must keep the row it was given. ASSERT_EQ leaves only
    // this lambda, and it can be used here because the lambda returns nothing.
    const auto expectValue = [&](const TFieldValue& wanted, const char* step) {
        const std::vector<std::pair<int, TFieldValue>> values = read(report);
        ASSERT_EQ(values.size(), 1u) << step;
        EXPECT_EQ(values[0].first, valueId) << step;
        const TFieldValue& got = values[0].second;
        EXPECT_EQ(got.ValInt, wanted.ValInt) << step;
        EXPECT_EQ(got.ValStr, wanted.ValStr) << step;
        EXPECT_DOUBLE_EQ(got.ValFloat, wanted.ValFloat) << step;
        EXPECT_EQ(got.ValDate, wanted.ValDate) << step;
        EXPECT_EQ(got.ValBlob, wanted.ValBlob) << step;
    };
    expectValue(value, "inserted");

    // Negative numbers, emptied texts and a date before 1900 with a time of day must all survive
    // the store.
    TFieldValue changed;
    changed.ValInt = -7;
    changed.ValStr = "";
    changed.ValFloat = -0.5;
    changed.ValDate = QDateTime(QDate(1899, 12, 30), QTime(8, 45));
    changed.ValBlob = "";
    forms_->UpdateReportField(valueId, changed);
    expectValue(changed, "updated");

    forms_->ClearReportFields(report);
    EXPECT_TRUE(read(report).empty());
    EXPECT_EQ(read(other).size(), 1u);
}

TEST_F(KovaFormsTest, TheClosingCheckReadsTheEventsFieldsThatExpectAValue)
{
    const int form = forms_->InsertForm("Zárás", "");
    const int report = kovatest::InsertReport(dm_, "Lezárandó");
    const int other = kovatest::InsertReport(dm_, "Másik");
    TFormField checked = NewField(form, 0, ftText, "Eredmény", 0);
    checked.ReqClose = true;
    checked.ClVal = "kész";
    checked.DefValue = "folyamatban";
    const int checkedField = forms_->InsertFormField(checked);
    TFormField free = NewField(form, 0, ftText, "Megjegyzés", 1);
    // An expected value alone is not enough: ReqClose stays unset, so the closing check must pass
    // over this field even though the event has a value for it.
    free.ClVal = "bármi";
    const int freeField = forms_->InsertFormField(free);
    TFieldValue typed;
    typed.ValStr = "félig";
    forms_->InsertReportField(report, checkedField, typed);
    forms_->InsertReportField(report, freeField, typed);
    forms_->InsertReportField(other, checkedField, TFieldValue());
    // A closing field the event holds no value of (its value cleared).
    TFormField cleared = NewField(form, 0, ftInteger, "Óraszám", 2);
    cleared.ReqClose = true;
    cleared.ClVal = "8";
    forms_->InsertFormField(cleared);
    // Another version's closing field is not the event's.
    TFormField older = NewField(form, 1, ftText, "Régi", 0);
    older.ReqClose = true;
    older.ClVal = "x";
    forms_->InsertFormField(older);
    for (const int event : {report, other}) {
        // The closing check is given nothing but the event, so the form and version have to come
        // from the event's own row. Without this step it would have no form to look up fields for.
        KovaQueryPtr naming = dm_.GetQuery("UPDATE kova.REPORTS SET FormID = ?, FmVer = 0 WHERE ID = ?", true);
        naming->BindInt(1, form);
        naming->BindInt(2, event);
        naming->Exec();
    }

    KovaQueryPtr rows = forms_->OpenCloseCheckFields(report);
    rows->Open();
    // Two rows remain: the checked field and the cleared one. The free field, the field of version
    // 1 and the value of the other event are all left out.
    ASSERT_EQ(rows->RecordCount(), 2);
    // Column 0 is the type, 1 the expected value, 2 the default and 4 the text the event holds.
    // "félig" differs from the expected "kész", and the row is still returned: the comparison is
    // left to the caller.
    EXPECT_EQ(rows->Int(0), ftText);
    EXPECT_EQ(TextOfBlob(rows->Blob(1)), "kész");
    EXPECT_EQ(TextOfBlob(rows->Blob(2)), "folyamatban");
    EXPECT_EQ(rows->Text(4), "félig");
    EXPECT_FALSE(rows->IsNull(8));
    rows->Next();
    EXPECT_EQ(rows->Int(0), ftInteger);
    EXPECT_EQ(TextOfBlob(rows->Blob(1)), "8");
    // A field without a stored value still gets its row, with null in column 8. Leaving the row
    // out would hide an unfilled closing field from the check.
    EXPECT_TRUE(rows->IsNull(8));
    rows->Close();
}

TEST_F(KovaFormsTest, ListsShowTheActiveFormsOnly)
{
    const int first = forms_->InsertForm("Első", "");
    const int gone = forms_->InsertForm("Törölt", "");
    const int moved = forms_->InsertForm("Továbbfejlesztett", "");
    forms_->UpdateForm(moved, "Továbbfejlesztett", "", true);
    // Deleting only sets the status to 1. The row stays in the store, and the lists have to filter
    // it out.
    forms_->DeleteForm(gone);
    EXPECT_EQ(Scalar(dm_, "select Status from kova.FORMS where ID=?", {gone}), 1);

    // The list starts with an entry in it to show that filling replaces the contents and does not
    // append to them.
    TStringObjects forms{{"ottmaradt", 0}};
    forms_->FillForms(forms);
    EXPECT_EQ(FormListTexts(forms), QStringList({"Első", "Továbbfejlesztett"}));
    EXPECT_EQ(forms[1].Object.toInt(), moved);

    TStringObjects active;
    forms_->FillActiveForms(active);
    // The active list puts an entry for no form first, without a record behind it, so real forms
    // begin at index 1. Each of those carries the ID together with the current version, here 1 for
    // the form that was updated.
    ASSERT_EQ(FormListTexts(active), QStringList({"(Nincs)", "Első", "Továbbfejlesztett"}));
    EXPECT_FALSE(active[0].Object.isValid());
    const auto record = [&](int index) { return active[index].Object.value<TActiveForm>(); };
    EXPECT_EQ(QList<int>({record(1).ID, record(1).VerID}), QList<int>({first, 0}));
    EXPECT_EQ(QList<int>({record(2).ID, record(2).VerID}), QList<int>({moved, 1}));
}

TEST_F(KovaFormsTest, TheActiveFormListIsKeptUntilAFormIsSaved)
{
    const int first = forms_->InsertForm("Első", "");
    TStringObjects active;
    forms_->FillActiveForms(active);
    ASSERT_EQ(FormListTexts(active), QStringList({"(Nincs)", "Első"}));

    // Written past the module: the kept list does not see it.
    KovaQueryPtr rename = dm_.GetQuery("update kova.FORMS set Name='Kívülről' where ID=?");
    rename->BindInt(1, first);
    rename->Exec();
    forms_->FillActiveForms(active);
    EXPECT_EQ(FormListTexts(active), QStringList({"(Nincs)", "Első"}));

    struct Case {
        const char* save;
        std::function<void()> run;
        QStringList listed;
    };
    // Set by the first case and read by the later ones through the reference, so the cases must
    // run in the order they are listed.
    int second = -1;
    // The name written past the module appears from the first case on, since a save makes the
    // whole list be read again and not just the saved form.
    const std::vector<Case> cases{
        {"insert", [&] { second = forms_->InsertForm("Második", ""); }, {"(Nincs)", "Kívülről", "Második"}},
        {"new version", [&] { forms_->UpdateForm(second, "Második v1", "", true); },
         {"(Nincs)", "Kívülről", "Második v1"}},
        {"rename", [&] { forms_->UpdateForm(second, "Második!", "", false); }, {"(Nincs)", "Kívülről", "Második!"}},
        {"delete", [&] { forms_->DeleteForm(first); }, {"(Nincs)", "Második!"}}};
    for (const Case& c : cases) {
        // Inside the transaction the old list must still be given. If it were read again before
        // the commit, the list could keep a name that a rollback then takes back.
        const QStringList before = FormListTexts(active);
        dm_.StartTransaction();
        c.run();
        forms_->FillActiveForms(active);
        EXPECT_EQ(FormListTexts(active), before) << c.save << ": reset before the commit";
        dm_.Commit();
        forms_->FillActiveForms(active);
        EXPECT_EQ(FormListTexts(active), c.listed) << c.save;
    }

    // A save rolled back leaves the kept list as it was.
    dm_.StartTransaction();
    forms_->InsertForm("Visszavont", "");
    dm_.Rollback();
    forms_->FillActiveForms(active);
    EXPECT_EQ(FormListTexts(active), QStringList({"(Nincs)", "Második!"}));
}

TEST_F(KovaFormsTest, TheDemoHasAFormOfThreeFields)
{
    // The directory comes from a macro that has to be a string literal, since it is joined with
    // the rest of the path at compile time.
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED "/kova/kova.seed"));
    TStringObjects active;
    forms_->FillActiveForms(active);
    ASSERT_EQ(FormListTexts(active), QStringList({"(Nincs)", "Hibabejelentés"}));
    const TActiveForm form = active[1].Object.value<TActiveForm>();

    // The fields are asked for with the version the list entry carries, the same way the list is
    // meant to lead on to a form's fields.
    const std::vector<TFormFieldRow> fields = forms_->FormFields(form.ID, form.VerID);
    EXPECT_EQ(FieldCaptions(fields), QStringList({"Hibaüzenet", "Súlyosság", "Javítás határideje"}));
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(QList<int>({fields[0].Field.FdType, fields[1].Field.FdType, fields[2].Field.FdType}),
              QList<int>({ftText, ftList, ftDate}));
    EXPECT_EQ(fields[1].Field.DefValue, "Alacsony;Közepes;Súlyos");
    EXPECT_EQ(forms_->InsertForm("Új", ""), 2) << "the counter went on with the seed";
}
