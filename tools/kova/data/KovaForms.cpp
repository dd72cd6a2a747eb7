/*
 * Stores the user-designed event forms, their fields and the values that events hold for them,
 * each through statements taken from the data module. A new version changes the number in the
 * form's own row, while field rows carry the form and version they were made for, so an event can
 * still be read against the version it names. The list of active forms is cached under a lock;
 * inserting, updating or deleting a form has that cache dropped after the commit.
 */
#include "tools/kova/data/KovaForms.h"

#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

namespace {

constexpr int KovaFormsActive = 0;
// Deleting only sets this status. The row stays, so GetFormName still finds the name of a deleted
// form.
constexpr int KovaFormsDeleted = 1;

// Fills five places in a row from first on: 4 to 8 in the insert, 1 to 5 in the update, whose ID
// then takes 6. All five are bound whatever the field's type, and both statements must name the
// columns in this order.
void KovaFormsBindValue(TKovaQuery& statement, int first, const TFieldValue& value)
{
    statement.BindInt(first, value.ValInt);
    statement.BindText(first + 1, value.ValStr);
    statement.BindDouble(first + 2, value.ValFloat);
    statement.BindDateTime(first + 3, value.ValDate);
    statement.BindBlob(first + 4, TextBlob(value.ValBlob));
}

// Caption … ClVal of a field, in the order both the insert and the update
// name them.
void KovaFormsBindField(TKovaQuery& statement, int first, const TFormField& field)
{
    // Eleven places follow from first on: 5 to 15 in the insert, and 1 to 11 in the update, which
    // leaves 12 for the ID. A new column has to be added here and in both statements.
    statement.BindText(first, field.Caption);
    statement.BindInt(first + 1, field.Left);
    statement.BindInt(first + 2, field.Top);
    statement.BindInt(first + 3, field.Width);
    statement.BindInt(first + 4, field.Height);
    statement.BindBlob(first + 5, TextBlob(field.DefValue));
    statement.BindBlob(first + 6, TextBlob(field.Notes));
    statement.BindInt(first + 7, field.TabOrder);
    statement.BindInt(first + 8, field.Req ? 1 : 0);
    // Must be written as exactly 1, because OpenCloseCheckFields looks for that value and not just
    // for a nonzero one.
    statement.BindInt(first + 9, field.ReqClose ? 1 : 0);
    statement.BindBlob(first + 10, TextBlob(field.ClVal));
}

} // namespace

// The active-form cache

TKovaActiveForms::TKovaActiveForms(TKovaDM& dm, std::mutex& cacheLock) : dm_(dm), lock_(cacheLock) {}

TStringObjects TKovaActiveForms::Forms()
{
    // Held during the query as well, so two threads do not load the list twice. The mutex is
    // shared with other caches and is not recursive: nothing called below may enter a cache that
    // takes it again.
    std::lock_guard guard(lock_);
    if (!loaded_) {
        // The inner select ignores the status on purpose of the result: only the row with the
        // highest version counts, so a form whose newest row is deleted does not come back through
        // an older one.
        KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
            "select f.ID, f.VerID, f.Name from kova.FORMS f where f.Status=? and "
            "f.VerID=(select MAX(VerID) from kova.FORMS where ID=f.ID) order by f.ID"));
        query->BindInt(1, KovaFormsActive);
        query->Open();
        TStringObjects forms;
        for (; !query->Eof(); query->Next())
            forms.append({query->Text(2), QVariant::fromValue(TActiveForm{query->Int(0), query->Int(1)})});
        query->Close();
        // Filled in a local list first: if reading raises, the cache stays unloaded and the next
        // call tries again.
        forms_ = std::move(forms);
        // A flag of its own, since an empty list is a valid loaded result when no form is active.
        loaded_ = true;
    }
    return forms_;
}

void TKovaActiveForms::Reset()
{
    std::lock_guard guard(lock_);
    forms_.clear();
    loaded_ = false;
}

// Forms

TKovaForms::TKovaForms(TKovaDM& dm, TKovaCaches& caches) : dm_(dm), caches_(caches) {}

void TKovaForms::ResetActiveFormsOnCommit()
{
    TKovaActiveForms& cache = caches_.ActiveForms;
    // Dropped only after the commit: done earlier, another thread could reload the old rows and
    // keep them. The function captures the cache and not this object, so the caches, not this
    // TKovaForms, must still exist at commit time.
    dm_.AfterCommit([&cache] { cache.Reset(); });
}

int TKovaForms::InsertForm(const QString& name, const QString& notes)
{
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.FORMS (ID, VerID, Name, OwnerID, Created, Notes, Status) values (?, ?, ?, ?, ?, ?, ?)"));
    // Place 1, the ID, is left to ExecInsertNewID. Versions start at 0.
    insert->BindInt(2, 0);
    insert->BindText(3, name);
    insert->BindInt(4, dm_.CurrentUserID);
    insert->BindDateTime(5, QDateTime::currentDateTime());
    insert->BindBlob(6, TextBlob(notes));
    insert->BindInt(7, KovaFormsActive);
    const int formId = dm_.ExecInsertNewID(*insert, KovaTable::FORMS, 1);
    ResetActiveFormsOnCommit();
    return formId;
}

int TKovaForms::UpdateForm(int formId, const QString& name, const QString& notes, bool newVersion)
{
    int version = 0;
    dm_.RunVerb([&] {
        if (newVersion) {
            // No field rows are written here: the caller inserts the fields of the new version
            // under the returned number, and those of older versions stay as they are.
            version = dm_.NextFormVersion(formId);
            KovaQueryPtr update =
                dm_.GetQuery(QStringLiteral("update kova.FORMS set VerID=?, Name=?, Notes=? where ID=?"));
            update->BindInt(1, version);
            update->BindText(2, name);
            update->BindBlob(3, TextBlob(notes));
            update->BindInt(4, formId);
            update->Exec();
        } else {
            KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.FORMS set Name=?, Notes=? where ID=?"));
            update->BindText(1, name);
            update->BindBlob(2, TextBlob(notes));
            update->BindInt(3, formId);
            update->Exec();
        }
        // An absent form is an error, not a new version of nothing.
        version = GetFormVersionChecked(formId);
        ResetActiveFormsOnCommit();
    });
    return version;
}

void TKovaForms::DeleteForm(int formId)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.FORMS set Status=? where ID=?"));
    update->BindInt(1, KovaFormsDeleted);
    update->BindInt(2, formId);
    update->Exec();
    ResetActiveFormsOnCommit();
}

QString TKovaForms::GetFormName(int formId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select Name from kova.FORMS where ID=?"));
    query->BindInt(1, formId);
    query->Open();
    const bool found = !query->Eof();
    const QString name = found ? query->Text(0) : QString();
    query->Close();
    // Raised only after the query is closed, so a missing form does not leave it open.
    if (!found)
        RaiseNotFound(KovaRecord::Form, formId);
    return name;
}

QString TKovaForms::GetFormNotes(int formId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select Notes from kova.FORMS where ID=?"));
    query->BindInt(1, formId);
    query->Open();
    // A missing form gives empty notes here, not an error as in GetFormName.
    const QString notes = query->Eof() ? QString() : TextOfBlob(query->Blob(0));
    query->Close();
    return notes;
}

int TKovaForms::GetFormVersionChecked(int formId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select MAX(VerID) from kova.FORMS where ID=?"));
    query->BindInt(1, formId);
    query->Open();
    // MAX without grouping returns one row even when nothing matches, and that row holds null. The
    // null test is therefore what tells a missing form from version 0.
    const bool found = !query->Eof() && !query->IsNull(0);
    const int version = query->Int(0);
    query->Close();
    if (!found)
        RaiseNotFound(KovaRecord::Form, formId);
    return version;
}

// Raises no not-found error. As 0 is also a form's first version, a caller that must know whether
// the form exists needs GetFormVersionChecked.
int TKovaForms::GetFormVersion(int formId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select MAX(VerID) from kova.FORMS where ID=?"));
    query->BindInt(1, formId);
    query->Open();
    const int version = query->Eof() ? 0 : query->Int(0);
    query->Close();
    return version;
}

int TKovaForms::NextFormVersion(int formId)
{
    return dm_.NextFormVersion(formId);
}

void TKovaForms::FillForms(TStringObjects& list)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID, Name from kova.FORMS where Status=? order by ID"));
    query->BindInt(1, KovaFormsActive);
    query->Open();
    // Cleared only once the query is open, so a failed open leaves the caller's list as it was.
    list.clear();
    for (; !query->Eof(); query->Next())
        list.append({query->Text(1), query->Int(0)});
    query->Close();
}

void TKovaForms::FillActiveForms(TStringObjects& list)
{
    // The leading entry carries an invalid QVariant, by which it differs from the real forms,
    // whose data is a TActiveForm with ID and version. The cached list itself does not get this
    // entry.
    list = TStringObjects{{NoneCaption, QVariant()}} + caches_.ActiveForms.Forms();
}

// Fields

int TKovaForms::InsertFormField(const TFormField& field)
{
    // One field in gives exactly one ID back, so front is valid.
    return InsertFormFields({field}).front();
}

std::vector<int> TKovaForms::InsertFormFields(const std::vector<TFormField>& fields)
{
    std::vector<int> ids;
    // Returns before any ID is requested for an empty batch.
    if (fields.empty())
        return ids;
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.FMFIELDS (ID, FormID, VerID, FdType, Caption, iLeft, iTop, iWidth, iHeight, DefValue, "
        "Notes, TabOrder, Req, ReqClose, ClVal) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // One call takes a run of IDs for the whole batch. With three fields and a first ID of 40, the
    // rows get 40, 41 and 42, returned in the order of the fields.
    int id = dm_.NextIDs(KovaTable::FMFIELDS, int(fields.size()));
    for (const TFormField& field : fields) {
        insert->BindInt(1, id);
        insert->BindInt(2, field.FormID);
        insert->BindInt(3, field.VerID);
        insert->BindInt(4, field.FdType);
        KovaFormsBindField(*insert, 5, field);
        insert->Exec();
        ids.push_back(id++);
    }
    return ids;
}

void TKovaForms::UpdateFormField(int fieldId, const TFormField& field)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral(
        "update kova.FMFIELDS set Caption=?, iLeft=?, iTop=?, iWidth=?, iHeight=?, DefValue=?, Notes=?, "
        "TabOrder=?, Req=?, ReqClose=?, ClVal=? where ID=?"));
    // Form, version and type are not among the columns updated, so the field keeps them whatever
    // the passed record says.
    KovaFormsBindField(*update, 1, field);
    update->BindInt(12, fieldId);
    update->Exec();
}

std::vector<TFormFieldRow> TKovaForms::FormFields(int formId, int version)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select ID, FdType, Caption, iLeft, iTop, iWidth, iHeight, DefValue, Notes, Req, ReqClose, ClVal, TabOrder "
        "from kova.FMFIELDS where FormID=? and VerID=? order by TabOrder, ID"));
    query->BindInt(1, formId);
    query->BindInt(2, version);
    query->Open();
    std::vector<TFormFieldRow> rows;
    for (; !query->Eof(); query->Next()) {
        TFormFieldRow row;
        row.ID = query->Int(0);
        TFormField& field = row.Field;
        // Form and version come from the arguments, since the query selects by them and does not
        // return them.
        field.FormID = formId;
        field.VerID = version;
        field.FdType = query->Int(1);
        field.Caption = query->Text(2);
        field.Left = query->Int(3);
        field.Top = query->Int(4);
        field.Width = query->Int(5);
        field.Height = query->Int(6);
        field.DefValue = TextOfBlob(query->Blob(7));
        field.Notes = TextOfBlob(query->Blob(8));
        field.Req = query->Int(9) != 0;
        field.ReqClose = query->Int(10) != 0;
        field.ClVal = TextOfBlob(query->Blob(11));
        // TabOrder is the last column selected, hence index 12, though it is also the first sort
        // key; the ID settles equal tab orders.
        field.TabOrder = query->Int(12);
        rows.push_back(std::move(row));
    }
    query->Close();
    return rows;
}

// Values

KovaQueryPtr TKovaForms::OpenReportFields(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select ID, FieldID, ValInt, ValStr, ValFloat, ValDate, ValBlob from kova.RPFIELDS where RpID=? order by ID"));
    query->BindInt(1, reportId);
    // Handed back bound but not yet opened; the caller opens, reads and closes it.
    return query;
}

int TKovaForms::InsertReportField(int reportId, int fieldId, const TFieldValue& value)
{
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.RPFIELDS (ID, RpID, FieldID, ValInt, ValStr, ValFloat, ValDate, ValBlob) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)"));
    insert->BindInt(2, reportId);
    insert->BindInt(3, fieldId);
    KovaFormsBindValue(*insert, 4, value);
    return dm_.ExecInsertNewID(*insert, KovaTable::RPFIELDS, 1);
}

void TKovaForms::UpdateReportField(int valueId, const TFieldValue& value)
{
    KovaQueryPtr update = dm_.GetQuery(
        QStringLiteral("update kova.RPFIELDS set ValInt=?, ValStr=?, ValFloat=?, ValDate=?, ValBlob=? where ID=?"));
    KovaFormsBindValue(*update, 1, value);
    // Only the value columns change; the row stays with its event and field.
    update->BindInt(6, valueId);
    update->Exec();
}

void TKovaForms::ClearReportFields(int reportId)
{
    // Removes the event's values only. The form's fields remain, and OpenCloseCheckFields then
    // returns them without a value.
    KovaQueryPtr statement = dm_.GetQuery(QStringLiteral("delete from kova.RPFIELDS where RpID=?"));
    statement->BindInt(1, reportId);
    statement->Exec();
}

KovaQueryPtr TKovaForms::OpenCloseCheckFields(int reportId)
{
    // Every field of the event's form version: a value cleared (no row) is
    // checked as empty, not passed over.
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select fm.FdType, fm.ClVal, fm.DefValue, rf.ValInt, rf.ValStr, rf.ValFloat, rf.ValDate, rf.ValBlob, rf.ID "
        "from kova.REPORTS r, kova.FMFIELDS fm left outer join kova.RPFIELDS rf on (rf.FieldID=fm.ID and rf.RpID=?) "
        "where r.ID=? and fm.FormID=r.FormID and fm.VerID=r.FmVer and fm.ReqClose=? and (fm.ClVal is not null) "
        "order by fm.TabOrder, fm.ID"));
    // The event is bound twice. This one belongs to the join condition: placed in the where part,
    // it would drop the fields that have no value row. For those, the columns of rf, its ID
    // included, come back null.
    query->BindInt(1, reportId);
    query->BindInt(2, reportId);
    // Selects the fields marked for checking at closing; those without a ClVal are left out by the
    // statement.
    query->BindInt(3, 1);
    return query;
}

} // namespace kova::data
