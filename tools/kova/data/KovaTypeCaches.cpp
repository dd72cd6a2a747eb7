/*
 * Keeps the area, event and message types in memory and maintains their tables, along with the
 * links that say which event types an area type allows. A list is read from the database on first
 * use and stays until its Reset method clears it. The Locked methods do the reading and expect
 * lock_ to be held; the public ones take the lock, call them and hand out copies. The Open,
 * Insert, Update and Delete methods go straight to the database without lock_.
 */
#include "tools/kova/data/KovaTypeCaches.h"

#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

#include <algorithm>

namespace kova::data {

namespace {

// Position of the first entry with the ID, or -1. Type needs only an ID member; the search is
// linear, so the order of the list does not matter to it.
template <typename Type>
int IndexOf(const std::vector<Type>& types, int typeId)
{
    const auto found =
        std::find_if(types.begin(), types.end(), [typeId](const Type& type) { return type.ID == typeId; });
    return found == types.end() ? -1 : int(found - types.begin());
}

// Gives a copy and not a pointer into the list, so the result stays valid after the lock is
// released and the cache is reset.
template <typename Type>
std::optional<Type> Find(const std::vector<Type>& types, int typeId)
{
    const int index = IndexOf(types, typeId);
    if (index < 0)
        return std::nullopt;
    return types[size_t(index)];
}

} // namespace

// The mutex is the caller's and is only referred to here, so it has to outlive this object.
TKovaTypeCaches::TKovaTypeCaches(TKovaDM& dm, TKovaImages& images, std::mutex& cacheLock)
    : dm_(dm), images_(images), lock_(cacheLock)
{
}

// Area types

const std::vector<TAreaType>& TKovaTypeCaches::AreaTypesLocked()
{
    // A flag, and not an empty list, marks the unread state; otherwise an empty table would be
    // read again on every call. The flag is set after the read has finished, so a read that fails
    // is tried again next time.
    if (!areaTypesRead_) {
        KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID, Caption, ImgIndex from kova.ARTYPE"));
        query->Open();
        std::vector<TAreaType> types;
        for (; !query->Eof(); query->Next())
            types.push_back({query->Int(0), query->Text(1), query->Int(2)});
        query->Close();
        SortByName(types, [](const TAreaType& type) { return type.Caption; });
        areaTypes_ = std::move(types);
        areaTypesRead_ = true;
    }
    return areaTypes_;
}

std::vector<TAreaType> TKovaTypeCaches::AreaTypes()
{
    // The copy is made while the guard still holds the lock. lock_ is a std::mutex, which one
    // thread must not lock twice, so code that already holds it has to call AreaTypesLocked and
    // not this method.
    std::lock_guard guard(lock_);
    return AreaTypesLocked();
}

void TKovaTypeCaches::ResetAreaTypes()
{
    // The list and its flag change together under the lock; the next reader fetches the table
    // anew.
    std::lock_guard guard(lock_);
    areaTypes_.clear();
    areaTypesRead_ = false;
}

std::optional<TAreaType> TKovaTypeCaches::FindAreaType(int typeId)
{
    std::lock_guard guard(lock_);
    return Find(AreaTypesLocked(), typeId);
}

int TKovaTypeCaches::AreaTypeIndex(int typeId)
{
    std::lock_guard guard(lock_);
    // The position in the sorted order of AreaTypes. FillAreaTypes puts a "none" entry in front,
    // so index 0 here is entry 1 there.
    return IndexOf(AreaTypesLocked(), typeId);
}

int TKovaTypeCaches::GetAreaTypeImageID(int typeId)
{
    // FindAreaType takes and releases the lock itself, so none may be held here.
    const std::optional<TAreaType> type = FindAreaType(typeId);
    return type ? type->ImgIndex : -1;
}

int TKovaTypeCaches::GetAreaTypeImageIndex(int typeId)
{
    const int imageId = GetAreaTypeImageID(typeId);
    // An unknown type and a type stored with image -1 both end at the default icon. The lock is no
    // longer held when images_ is asked.
    return imageId == -1 ? TKovaImages::DefaultAreaIcon : images_.ImageIndexOf(imageId);
}

QString TKovaTypeCaches::GetAreaTypeName(int typeId)
{
    // IDs of 0 or less mean "no type" and get the caption, but a positive ID that is not found is
    // an error. GetReportTypeName is milder and gives NoneCaption for that as well.
    if (typeId <= 0)
        return NoneCaption;
    const std::optional<TAreaType> type = FindAreaType(typeId);
    if (!type)
        RaiseNotFound(KovaRecord::AreaType, typeId);
    return type->Caption;
}

void TKovaTypeCaches::FillAreaTypes(TStringObjects& list)
{
    // Read from the table and not from the cache, so the list is current even before
    // ResetAreaTypes. Its objects are plain IDs, with -1 for the first entry, unlike the whole
    // records FillReportTypes hands out.
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID, Caption from kova.ARTYPE order by Caption"));
    query->Open();
    TStringObjects types;
    for (; !query->Eof(); query->Next())
        types.append({query->Text(1), query->Int(0)});
    query->Close();
    // Sorted again here, although the statement orders by Caption, to match the order of the
    // cached list.
    SortByName(types, [](const TStringObject& type) { return type.Text; });
    list = TStringObjects{{NoneCaption, -1}} + types;
}

KovaQueryPtr TKovaTypeCaches::OpenAreaTypeList()
{
    return dm_.GetQuery(QStringLiteral("select ID, Caption, Notes, ImgIndex from kova.ARTYPE order by Caption"));
}

KovaQueryPtr TKovaTypeCaches::OpenAreaTypesWithNotes()
{
    return dm_.GetQuery(QStringLiteral("select ID, Caption, ImgIndex, Notes from kova.ARTYPE order by Caption"));
}

int TKovaTypeCaches::InsertAreaType(const QString& caption, const QString& notes, int imageId)
{
    KovaQueryPtr insert =
        dm_.GetQuery(QStringLiteral("insert into kova.ARTYPE (ID, Caption, Notes, ImgIndex) values (?, ?, ?, ?)"));
    // Parameter 1 is left for ExecInsertNewID to fill. Nothing here resets the area type cache; a
    // list already read stays in use until ResetAreaTypes.
    insert->BindText(2, caption);
    insert->BindBlob(3, TextBlob(notes));
    insert->BindInt(4, imageId);
    return dm_.ExecInsertNewID(*insert, KovaTable::ARTYPE, 1);
}

void TKovaTypeCaches::UpdateAreaType(int typeId, const QString& caption, const QString& notes, int imageId)
{
    KovaQueryPtr update =
        dm_.GetQuery(QStringLiteral("update kova.ARTYPE set Caption=?, Notes=?, ImgIndex=? where ID=?"));
    update->BindText(1, caption);
    update->BindBlob(2, TextBlob(notes));
    update->BindInt(3, imageId);
    update->BindInt(4, typeId);
    update->Exec();
}

void TKovaTypeCaches::DeleteAreaType(int typeId)
{
    // The areas are set to -1 before the type goes, so no area names a type that is already
    // deleted; GetAreaTypeName would raise an error for such an ID.
    for (const char* sql :
         {"update kova.AREAS set ArTypeID=-1 where ArTypeID=?", "delete from kova.ARTYPE where ID=?"}) {
        KovaQueryPtr statement = dm_.GetQuery(QString::fromLatin1(sql));
        statement->BindInt(1, typeId);
        statement->Exec();
    }
}

// Event types

const std::vector<TReportType>& TKovaTypeCaches::ReportTypesLocked()
{
    // Same pattern as AreaTypesLocked: lock_ must be held, and the flag is set only after a
    // complete read.
    if (!reportTypesRead_) {
        KovaQueryPtr query =
            dm_.GetQuery(QStringLiteral("select ID, Name, ImgIndex, FormID, WType from kova.RPTYPES order by Name"));
        query->Open();
        std::vector<TReportType> types;
        for (; !query->Eof(); query->Next())
            types.push_back({query->Int(0), query->Text(1), query->Int(2), query->Int(3), query->Int(4)});
        query->Close();
        // The backends order accented names differently; the list shows them
        // as the other lists do.
        SortByName(types, [](const TReportType& type) { return type.Name; });
        reportTypes_ = std::move(types);
        reportTypesRead_ = true;
    }
    return reportTypes_;
}

std::vector<TReportType> TKovaTypeCaches::ReportTypes()
{
    std::lock_guard guard(lock_);
    return ReportTypesLocked();
}

void TKovaTypeCaches::ResetReportTypes()
{
    std::lock_guard guard(lock_);
    reportTypes_.clear();
    reportTypesRead_ = false;
}

std::optional<TReportType> TKovaTypeCaches::FindReportType(int typeId)
{
    std::lock_guard guard(lock_);
    return Find(ReportTypesLocked(), typeId);
}

int TKovaTypeCaches::ReportTypeIndex(int typeId)
{
    std::lock_guard guard(lock_);
    return IndexOf(ReportTypesLocked(), typeId);
}

int TKovaTypeCaches::GetReportTypeImageID(int typeId)
{
    const std::optional<TReportType> type = FindReportType(typeId);
    return type ? type->ImgIndex : -1;
}

int TKovaTypeCaches::GetReportTypeImageIndex(int typeId)
{
    const int imageId = GetReportTypeImageID(typeId);
    return imageId == -1 ? TKovaImages::DefaultEventIcon : images_.ImageIndexOf(imageId);
}

QString TKovaTypeCaches::GetReportTypeName(int typeId)
{
    // Answered without touching the lock or the cache.
    if (typeId == -1)
        return NoneCaption;
    const std::optional<TReportType> type = FindReportType(typeId);
    return type ? type->Name : NoneCaption;
}

int TKovaTypeCaches::GetReportTypeFormID(int typeId)
{
    const std::optional<TReportType> type = FindReportType(typeId);
    return type ? type->FormID : -1;
}

int TKovaTypeCaches::GetReportTypeWType(int typeId)
{
    const std::optional<TReportType> type = FindReportType(typeId);
    // 0 stands for an unknown type here, whereas the image and form look-ups give -1.
    return type ? type->WType : 0;
}

void TKovaTypeCaches::FillReportTypes(TStringObjects& list)
{
    // Entry 0 carries a default TReportType, so a caller can read a TReportType from every entry
    // without a special case for "none".
    TStringObjects filled{{NoneCaption, QVariant::fromValue(TReportType{})}};
    // Works on the copy ReportTypes returns, so the lock is not held while the entries are built.
    for (const TReportType& type : ReportTypes())
        filled.append({type.Name, QVariant::fromValue(type)});
    list = std::move(filled);
}

TReportTypeRecord TKovaTypeCaches::GetReportType(int typeId)
{
    // Reads the row itself and not the cache, because Notes is not cached. It therefore sees
    // changes made before a reset, and it raises an error for an unknown ID.
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select Name, Notes, ImgIndex, FormID, WType from kova.RPTYPES where ID=?"));
    query->BindInt(1, typeId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::ReportType, typeId);
    }
    TReportTypeRecord record{query->Text(0), TextOfBlob(query->Blob(1)), query->Int(2), query->Int(3),
                             query->Int(4)};
    query->Close();
    return record;
}

QString TKovaTypeCaches::GetReportTypeNameChecked(int typeId)
{
    // For callers that need an error for a missing type, where GetReportTypeName would quietly
    // give NoneCaption. It costs a query each time.
    return GetReportType(typeId).Name;
}

KovaQueryPtr TKovaTypeCaches::OpenReportTypeList()
{
    return dm_.GetQuery(QStringLiteral("select ID, Name, Notes, ImgIndex from kova.RPTYPES order by Name"));
}

KovaQueryPtr TKovaTypeCaches::OpenReportTypesWithForms()
{
    // The outer join keeps event types that have no form; they come with an empty form name. The
    // rows have no set order.
    return dm_.GetQuery(QStringLiteral("select t.ID, t.ImgIndex, t.Name, t.FormID, f.Name from kova.RPTYPES t "
                                       "left outer join kova.FORMS f on (t.FormID=f.ID)"));
}

int TKovaTypeCaches::InsertReportType(const QString& name, const QString& notes, int imageId, int formId,
                                      int workTimeRule)
{
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.RPTYPES (ID, Name, Notes, ImgIndex, FormID, WType) values (?, ?, ?, ?, ?, ?)"));
    insert->BindText(2, name);
    insert->BindBlob(3, TextBlob(notes));
    insert->BindInt(4, imageId);
    insert->BindInt(5, formId);
    insert->BindInt(6, workTimeRule);
    return dm_.ExecInsertNewID(*insert, KovaTable::RPTYPES, 1);
}

void TKovaTypeCaches::UpdateReportType(int typeId, const QString& name, const QString& notes, int imageId,
                                       int formId, int workTimeRule)
{
    // Every column is overwritten, so the caller has to pass the current value of whatever should
    // stay. SetReportTypeForm changes the form alone.
    KovaQueryPtr update = dm_.GetQuery(
        QStringLiteral("update kova.RPTYPES set Name=?, Notes=?, ImgIndex=?, FormID=?, WType=? where ID=?"));
    update->BindText(1, name);
    update->BindBlob(2, TextBlob(notes));
    update->BindInt(3, imageId);
    update->BindInt(4, formId);
    update->BindInt(5, workTimeRule);
    update->BindInt(6, typeId);
    update->Exec();
}

void TKovaTypeCaches::SetReportTypeForm(int typeId, int formId)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.RPTYPES set FormID=? where ID=?"));
    update->BindInt(1, formId);
    update->BindInt(2, typeId);
    update->Exec();
}

void TKovaTypeCaches::DeleteReportType(int typeId)
{
    // Events of the type are kept and set to -1. Until the second statement has run they name a
    // missing type, which GetReportTypeName shows as NoneCaption without raising an error.
    for (const char* sql :
         {"delete from kova.RPTYPES where ID=?", "update kova.REPORTS set RepTypID=-1 where RepTypID=?"}) {
        KovaQueryPtr statement = dm_.GetQuery(QString::fromLatin1(sql));
        statement->BindInt(1, typeId);
        statement->Exec();
    }
}

// Event types of area types

KovaQueryPtr TKovaTypeCaches::OpenAreaTypeReportTypes(int areaTypeId)
{
    // In ARREPTYP the column AreaID holds the ID of an area type, not of an area, and RpID that of
    // an event type, not of an event.
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("select RpID, Name, ImgIndex, FormID from kova.ARREPTYP, kova.RPTYPES "
                       "where ARREPTYP.RpID=RPTYPES.ID and AreaID=? order by Name"));
    query->BindInt(1, areaTypeId);
    return query;
}

void TKovaTypeCaches::FillAreaReportTypes(int areaTypeId, TStringObjects& list)
{
    KovaQueryPtr query = OpenAreaTypeReportTypes(areaTypeId);
    query->Open();
    // The statement gives no WType, so these entries carry 0; GetReportTypeWType has the stored
    // value.
    std::vector<TReportType> types;
    for (; !query->Eof(); query->Next())
        types.push_back({query->Int(0), query->Text(1), query->Int(2), query->Int(3), 0});
    query->Close();
    SortByName(types, [](const TReportType& type) { return type.Name; });
    TStringObjects filled{{NoneCaption, QVariant::fromValue(TReportType{})}};
    for (const TReportType& type : types)
        filled.append({type.Name, QVariant::fromValue(type)});
    list = std::move(filled);
}

bool TKovaTypeCaches::IsReportTypeAllowed(int areaId, int reportTypeId)
{
    // Goes from the area to its type and looks for a link row. If area 7 has type 3, event type 12
    // is allowed when ARREPTYP holds the pair (3, 12). An area without a type finds no row unless
    // one is stored for its ArTypeID.
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("select k.AreaID from kova.ARREPTYP k, kova.AREAS a "
                       "where k.RpID=? and a.ID=? and k.AreaID=a.ArTypeID"));
    query->BindInt(1, reportTypeId);
    query->BindInt(2, areaId);
    query->Open();
    // One row is proof enough, so the values are not read.
    const bool allowed = !query->Eof();
    query->Close();
    return allowed;
}

KovaQueryPtr TKovaTypeCaches::OpenAreaTypeReportTypeLinks()
{
    return dm_.GetQuery(QStringLiteral("select AreaID, RpID from kova.ARREPTYP"));
}

void TKovaTypeCaches::ClearAreaTypeReportTypes()
{
    // Removes the links of all area types, not of a single one; AddAreaTypeReportType then puts
    // them back pair by pair.
    dm_.GetQuery(QStringLiteral("delete from kova.ARREPTYP"))->Exec();
}

void TKovaTypeCaches::AddAreaTypeReportType(int areaTypeId, int reportTypeId)
{
    dm_.ExecWithTwoIDs(QStringLiteral("insert into kova.ARREPTYP (AreaID, RpID) values (?, ?)"), areaTypeId,
                       reportTypeId);
}

// Message types

const std::vector<TMessageType>& TKovaTypeCaches::MessageTypesLocked()
{
    if (!messageTypesRead_) {
        // Neither the statement nor the code below sorts, unlike the other two lists, so
        // MsgTypeIndex is a position in the order the database gave.
        KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID, Caption, ImgIndex from kova.MSGTYPE"));
        query->Open();
        std::vector<TMessageType> types;
        for (; !query->Eof(); query->Next())
            types.push_back({query->Int(0), query->Text(1), query->Int(2)});
        query->Close();
        messageTypes_ = std::move(types);
        messageTypesRead_ = true;
    }
    return messageTypes_;
}

std::vector<TMessageType> TKovaTypeCaches::MessageTypes()
{
    std::lock_guard guard(lock_);
    return MessageTypesLocked();
}

void TKovaTypeCaches::ResetMessageTypes()
{
    std::lock_guard guard(lock_);
    messageTypes_.clear();
    messageTypesRead_ = false;
}

std::optional<TMessageType> TKovaTypeCaches::FindMessageType(int typeId)
{
    std::lock_guard guard(lock_);
    return Find(MessageTypesLocked(), typeId);
}

int TKovaTypeCaches::MsgTypeIndex(int typeId)
{
    std::lock_guard guard(lock_);
    return IndexOf(MessageTypesLocked(), typeId);
}

int TKovaTypeCaches::GetMsgTypeImageID(int typeId)
{
    const std::optional<TMessageType> type = FindMessageType(typeId);
    return type ? type->ImgIndex : -1;
}

int TKovaTypeCaches::GetMsgTypeImageIndex(int typeId)
{
    const int imageId = GetMsgTypeImageID(typeId);
    return imageId == -1 ? TKovaImages::DefaultMessageIcon : images_.ImageIndexOf(imageId);
}

QString TKovaTypeCaches::GetMsgTypeName(int typeId)
{
    // No ID is treated specially: -1 is simply not found and so gives NoneCaption too.
    const std::optional<TMessageType> type = FindMessageType(typeId);
    return type ? type->Caption : NoneCaption;
}

void TKovaTypeCaches::FillMessageTypes(TStringObjects& list)
{
    TStringObjects filled{{NoneCaption, QVariant::fromValue(TMessageType{})}};
    for (const TMessageType& type : MessageTypes())
        filled.append({type.Caption, QVariant::fromValue(type)});
    list = std::move(filled);
}

int TKovaTypeCaches::InsertMessageType(const QString& caption, int imageId)
{
    KovaQueryPtr insert =
        dm_.GetQuery(QStringLiteral("insert into kova.MSGTYPE (ID, Caption, ImgIndex) values (?, ?, ?)"));
    insert->BindText(2, caption);
    insert->BindInt(3, imageId);
    const int id = dm_.ExecInsertNewID(*insert, KovaTable::MSGTYPE, 1);
    // The reset has to follow the insert. Done before it, another thread could refill the cache
    // from the table without the new row, and that list would then stay.
    ResetMessageTypes();
    return id;
}

} // namespace kova::data
