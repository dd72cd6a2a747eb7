/*
 * Keeps projects, templates, tasks and their forms, descriptions, notes, conditions and
 * subscriptions in record files, and fills the task view and task lists from them. Changes of
 * several steps open a TWrite, which joins a transaction the caller holds, so a tree copy or a
 * completion is built from smaller operations and commits as one. New numbers are taken from the
 * highest key inside that transaction. Updates and deletes act on the record their handle was last
 * positioned on. Tasks and conditions therefore have a second handle for reads, which leaves a
 * walk on the first one undisturbed.
 */
#include "app/tasks/data/TPPCom.h"

#include "app/kova/KovaServices.h"
#include "app/records/term/TTerm.h"
#include "app/records/users/TUsersNames.h"
#include "app/tasks/mail/TPostMaster.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/FileHelpers.h"
#include "base/memory/TMemTable.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPCOND.h"
#include "schema/records/PPFIELDS.h"
#include "schema/records/PPFORM.h"
#include "schema/records/PPMEMO.h"
#include "schema/records/PPMSG.h"
#include "schema/records/PPNOTE.h"
#include "schema/records/PPTREE.h"
#include "schema/records/PPVALS.h"

#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QSignalBlocker>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace tasks {

namespace op = engine::op;
using schema::PPNODE_Record;

namespace {

constexpr int kKeyBuffer = engine::kMaxKeyLength;
// The fixed head, the longest text LimitedText lets through and its closing zero byte.
constexpr int kMemoBuffer = int(sizeof(schema::PPMEMO_Record)) + kMemoLimit + 1;
constexpr int kNoteBuffer = int(sizeof(schema::PPNOTE_Record)) + kNoteLimit + 1;
constexpr int kFieldBuffer = 32946;
constexpr int kValueBuffer = int(sizeof(schema::PPVALS_Record)) + 32768;
constexpr int kRecentLimit = 10;
constexpr int kSubtreeRow = 32;

// Day 0 of a TDateTime; 1 January 1900 is therefore day 2.
const QDate kEpoch(1899, 12, 30);

TDateTime Today() { return double(kEpoch.daysTo(QDate::currentDate())); }
// Whole days since the epoch with the time of day as the fraction: 06:00 is 21600000 of 86400000
// milliseconds, so .25.
TDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(kEpoch.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}
// Drops the time of day, so that two moments of one day compare equal and a date not set gives 0.
double Day(TDateTime value) { return std::floor(value); }

int32_t CurrentUser() { return PrgIni().UserNumber; }

QString TaskNotFound(int32_t id) { return QStringLiteral("Nem található a(z) %1 kódú feladat").arg(id); }
QString ProjectNotFound(int32_t id) { return QStringLiteral("Nem található a(z) %1 kódú project").arg(id); }


// A text for a variable part: trimmed, refused past the limit.
QByteArray LimitedText(const QString& text, int limit, const QString& what)
{
    // Measured after trimming, so surrounding blanks do not count against the limit. The code page
    // has one byte per character, which makes the limit hold for the stored bytes as well.
    const QString trimmed = text.trimmed();
    if (trimmed.size() > limit)
        throw EBorvikaException(
            Tr(QStringLiteral("rsTextTooLong=%1 legfeljebb %2 karakter lehet, ez %3 karakter"))
                .arg(what)
                .arg(limit)
                .arg(trimmed.size()));
    return ToCp1250(trimmed);
}

// The text behind a fixed head ends at its first zero byte or, lacking one, at the length read.
// With a head of 20 bytes and 26 read, the six bytes "abcd", zero, "x" give "abcd". A record no
// longer than its head has an empty text.
QString VariableText(const QByteArray& buffer, int fixed, int length)
{
    if (length <= fixed)
        return {};
    QByteArrayView text(buffer.constData() + fixed, length - fixed);
    const qsizetype end = text.indexOf('\0');
    return FromCp1250(end < 0 ? text : text.first(end));
}

QStringList TextLines(const QString& text)
{
    // Splitting an empty string would give one empty line; no text is to mean no lines.
    if (text.isEmpty())
        return {};
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain.split(u'\n');
}

void Insert(TTopFile& file, void* record, int length)
{
    // The call needs room for a key even though nothing is looked up here, so it gets a full-sized
    // buffer of its own.
    uint8_t key[kKeyBuffer] = {};
    if (!QuietOp(file, op::kInsert, record, uint16_t(length), 0, key))
        RaiseInsertError();
}
// Within a walk the walk's key and key buffer keep its place.
void Update(TTopFile& file, void* record, int length, uint8_t keyNum, void* key)
{
    if (!QuietOp(file, op::kUpdate, record, uint16_t(length), keyNum, key))
        RaiseUpdateError();
}
// For a single change outside a walk: the handle must stand on the record already, and where it
// stands in key order afterwards does not matter.
void Update(TTopFile& file, void* record, int length)
{
    uint8_t key[kKeyBuffer] = {};
    Update(file, record, length, 0, key);
}
// Removes the record the handle stands on. The caller has to read it through the same handle
// immediately before.
void Delete(TTopFile& file)
{
    uint8_t key[kKeyBuffer] = {};
    uint8_t record[1] = {};
    if (!QuietOp(file, op::kDelete, record, 0, 0, key))
        throw EBorvikaException(Tr(QStringLiteral("rsErrorDeleting=Hiba a rekord törlése közben")));
}

// A read that finds nothing is an answer; other statuses are shown by the file.
template <typename Record>
bool Read(TTopFile& file, uint16_t operation, Record& record, uint8_t keyNum, void* key)
{
    // DataLen is the room offered going in and the length read coming out, so it is set anew
    // before each read.
    file.DataLen = sizeof record;
    return file.btrv(operation, &record, keyNum, key);
}

// The several writes of one change: a transaction of its own unless the
// caller holds one.
class TWrite {
public:
    // Starts a transaction when none is running and joins the running one otherwise. Methods here
    // can thus call one another inside their own TWrite: SetTasksUser holds one while each
    // SetTaskUser opens another, and the tasks change together.
    TWrite() : transaction_(!InTransaction())
    {
        if (!transaction_.Started())
            throw ETranException(Tr(QStringLiteral("rsNoTransaction=Nincs futó tranzakció")));
    }
    void Commit() { transaction_.Commit(); }

private:
    TRecordTransaction transaction_;
};

// The layout of key 1 of the task file. A walk over a parent's children starts with Position at
// INT32_MIN, one over a whole tree with ParentID at INT32_MIN too, and stops at the first record
// whose leading fields differ.
struct TKey1 {
    int32_t TreeID;
    int32_t ParentID;
    int32_t Position;
};
// For the keys of two numbers whose first one is the owner: a task with its field values, linked
// fields or subscriptions, or a user with his tasks.
struct TKey2 {
    int32_t First;
    int32_t Second;
};

} // namespace

// Active is 0, but an unknown value reads as active too.
QString StateText(int32_t state)
{
    switch (state) {
    case 1: return QStringLiteral("Felfüggesztett");
    case 2: return QStringLiteral("Lezárt");
    default: return QStringLiteral("Aktív");
    }
}
QString DeletedText(int32_t deleted) { return deleted == 1 ? QStringLiteral("Törölt") : QStringLiteral("Aktív"); }
// InsertTask stores 1, the normal priority; other values outside 0 and 2 read the same.
QString PriorityText(int32_t priority)
{
    switch (priority) {
    case 0: return QStringLiteral("Alacsony");
    case 2: return QStringLiteral("Magas");
    default: return QStringLiteral("Normál");
    }
}

namespace {

// The one table of the change events: the names, the lines of the mail and the rows of the
// subscription tree come from it, in its order.
struct TEventRow {
    int32_t Bit;
    const char16_t* Text;
    const char16_t* Line;  // nullptr: no line in the mail
};
const TEventRow kEvents[] = {
    {evClose, u"Lezárás", u"rsChangedClose= - A feladat lezárásra került"},
    {evSuspend, u"Felfüggesztés", nullptr},
    {evResume, u"Felfüggesztés megszűnik", nullptr},
    {evDelete, u"Törlés", u"rsChangedDelete= - A feladatot törölték"},
    {evDueDate, u"Határidő változása", u"rsChangedDueDate= - Megváltozott a feladat várható befejezése"},
    {evStartDate, u"Kezdődátum változása", u"rsChangedStartDate= - Megváltozott a kezdési dátum"},
    {evPriority, u"Prioritás változása", u"rsChangedPriority= - Megváltozott a feladat prioritása"},
    {evNewNote, u"Új hozzászólás", u"rsChangedNewNote= - Új feljegyzést fűztek a feladathoz"},
    {evConditions, u"Feltételek változása", u"rsChangedCond= - Megváltozott a feladat feltételrendszere"},
    {evField, u"Űrlapon végzett változás", u"rsChangedField= - Változás a feladathoz rendelt űrlapon"},
};

} // namespace

// Expects a single event or evAny. Two events joined in one mask match no row and end in the
// exception.
QString EventTypeText(int32_t event)
{
    if (event == evAny)
        return QStringLiteral("Bármilyen változás");
    for (const TEventRow& row : kEvents)
        if (row.Bit == event)
            return QString::fromUtf16(row.Text);
    throw EBorvikaException(QStringLiteral("Érvénytelen eseménytípus (%1)").arg(event));
}

// The caption line and a blank line are set even when the answer is false, so the caller must go
// by the answer and not by the list being empty. A mask of evClose and evDelete against changes of
// evClose and evPriority gives one event line, the closing. Suspending and resuming have no line:
// alone they give true with just the introduction.
bool ComposeChangeLines(const QString& caption, int32_t mask, int32_t changes, QStringList& lines)
{
    lines.clear();
    lines << Tr(QStringLiteral("rsModifiedNode=Változás a(z) %1 feladatban")).arg(caption) << QString();
    if ((mask & changes) == 0)
        return false;
    lines << Tr(QStringLiteral("rsActionChanged=A feladat alábbi állapotaiban következett be olyan változás, "
                               "amiről értesítést kért:"));
    for (const TEventRow& row : kEvents)
        if (row.Line != nullptr && (mask & changes & row.Bit) != 0)
            lines << Tr(QString::fromUtf16(row.Line));
    return true;
}

// A fresh filter shows the tasks of the current user in the projects at large, as an empty project
// list excludes none.
void InitFilter(TPPListFilter& filter)
{
    filter = TPPListFilter{};
    filter.Users = {CurrentUser()};
}

namespace {
// Keeps the list ascending and without repeats, which the binary search of TaskPasses needs.
// Adding 5 to 3, 7 gives 3, 5, 7; adding 7 changes nothing.
void AddSorted(std::vector<int32_t>& ids, int32_t id)
{
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id)
        ids.insert(at, id);
}
} // namespace

void AddFilterUser(TPPListFilter& filter, int32_t userId) { AddSorted(filter.Users, userId); }
void AddFilterProject(TPPListFilter& filter, int32_t treeId) { AddSorted(filter.Projects, treeId); }

// Brings accented Hungarian vowels to their plain letter, so that Ő and ö both give o. Other
// characters are just made lower case.
QChar FoldAccentedInitial(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'á': return u'a';
    case u'é': return u'e';
    case u'í': return u'i';
    case u'ó': case u'ö': case u'ő': return u'o';
    case u'ú': case u'ü': case u'ű': return u'u';
    default: return c.toLower();
    }
}

// The newest id goes to the front and its earlier entry is dropped, so an id stands in the list
// once. Pushing 7 onto 3, 7, 9 gives 7, 3, 9; an eleventh entry falls off the end.
void PushRecentID(QStringList& list, int32_t id)
{
    const QString text = QString::number(id);
    list.removeAll(text);
    list.prepend(text);
    while (list.size() > kRecentLimit)
        list.removeLast();
}

// ---------------------------------------------------------------------------
// The task view's model

TPPTaskModel::TPPTaskModel(QObject* parent) : QStandardItemModel(parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Feladat"), QStringLiteral("Felelős"), QStringLiteral("Határidő")});
    // The other columns show what the node data says.
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // A change of the node data is passed on as a change of columns 1 and 2. The
                // signal sent here starts at column 1, so it fails this test and does not call
                // itself again.
                if (topLeft.column() == 0 && bottomRight.column() == 0 && roles.contains(NodeDataRole))
                    emit dataChanged(topLeft.siblingAtColumn(1), bottomRight.siblingAtColumn(2), {Qt::DisplayRole});
            });
}

// The node data travels with the first column; the texts of the other two are worked out from it
// in data(). The item has no owner until the caller puts it into a model.
QStandardItem* TPPTaskModel::NewNode(const TPPNodeData& data)
{
    auto* item = new QStandardItem(data.Caption);
    item->setData(QVariant::fromValue(data), NodeDataRole);
    item->setEditable(false);
    // Outside a model the columns of its children cost nothing; inside, a
    // first column would make the view lay everything out again.
    item->setColumnCount(3);
    return item;
}

QVariant TPPTaskModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() == 0 || role != Qt::DisplayRole)
        return QStandardItemModel::data(index, role);
    // No item exists for these columns, so the text is taken from the first column's node data.
    // The project root, NodeID -1, has no due date, nor has a task whose end day is 0.
    const TPPNodeData data = index.siblingAtColumn(0).data(NodeDataRole).value<TPPNodeData>();
    if (index.column() == 1)
        return data.UserName;
    if (index.column() == 2)
        return data.NodeID == -1 || Day(data.EndDate) == 0 ? QString() : DateToText(data.EndDate);
    return {};
}

Qt::ItemFlags TPPTaskModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() == 0)
        return QStandardItemModel::flags(index);
    // The rest of the row is enabled and selectable as its first column is, but takes neither
    // editing nor a check box.
    return QStandardItemModel::flags(index.siblingAtColumn(0)) & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
}

// Shows the expander of a node whose children are not loaded yet. The role comes from
// HasLiveChildren, so a leaf gets none.
bool TPPTaskModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid() || parent.column() != 0)
        return QStandardItemModel::hasChildren(parent);
    return QStandardItemModel::hasChildren(parent) || parent.data(ExpandableRole).toBool();
}

// True until the node is marked as loaded. LoadChildNodes sets that mark even if it finds no
// child, so the view does not ask for ever.
bool TPPTaskModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && parent.column() == 0 && parent.data(ExpandableRole).toBool()
        && !parent.data(LoadedRole).toBool();
}

void TPPTaskModel::fetchMore(const QModelIndex& parent)
{
    if (Com != nullptr && canFetchMore(parent))
        Com->LoadChildNodes(*this, itemFromIndex(parent));
}

// ---------------------------------------------------------------------------

TPPCom::TPPCom() : tables_(std::make_unique<TTopMan>()), postMaster_(std::make_unique<TPostMaster>())
{
    TTopMan& man = *tables_;
    // The first call opens the handle that writes and positioned updates use. ForceNew makes the
    // following call give a second one for the same file, with a position of its own.
    man.Ppnode();
    man.ForceNew = true;
    node2_ = man.Ppnode();
    man.Ppcond();
    man.ForceNew = true;
    cond2_ = man.Ppcond();
    man.Ppvals();
    man.ForceNew = true;
    vals2_ = man.Ppvals();
    man.Ppfields();
    man.ForceNew = true;
    fields2_ = man.Ppfields();
}

TPPCom::~TPPCom() = default;

int32_t TPPCom::NextKey0(TTopFile& file)
{
    // Inside the writing transaction: this read through the writing handle
    // locks the store until the insert is committed.
    int32_t key[kKeyBuffer / 4] = {};
    uint8_t none[1] = {};
    // No record is wanted, just the key, so no room is offered for data.
    file.DataLen = 0;
    if (!file.btrv(op::kKeyOnlyBias + op::kGetLast, none, 0, key))
        return 1;
    // Key 0 must begin with the record's number. If the last one is 41 the answer is 42; a file
    // without records starts at 1. The number counts as taken once it is inserted, so the next
    // call has to come after that insert.
    return key[0] + 1;
}

// --- Projects and templates -------------------------------------------------

namespace {
[[noreturn]] void RefuseTakenName(const QString& name)
{
    throw EBorvikaException(QStringLiteral("%1 néven már létezik projekt vagy sablon").arg(name.trimmed()));
}
} // namespace

int32_t TPPCom::NewProject(const QString& name, int32_t responsibleId, int32_t kovaAreaId)
{
    return InsertTree(name, false, responsibleId, kovaAreaId);
}

int32_t TPPCom::NewTemplate(const QString& name) { return InsertTree(name, true, -1, -1); }

// Projects and templates share one file and one set of names, so a template cannot take a
// project's name either. A template gets no responsible user and no KOVA area. FormID -1 means
// that ProjectForm is still to create the form.
int32_t TPPCom::InsertTree(const QString& name, bool isTemplate, int32_t responsibleId, int32_t kovaAreaId)
{
    TTopFile& file = *tables_->Pptree();
    schema::PPTREE_Record record{};
    SetFixedField(record.Name, name);
    TWrite write;
    schema::PPTREE_Record existing{};
    char key[kKeyBuffer] = {};
    // Key 1 is searched with the name in its stored, fixed-width form, so two inputs that would be
    // stored alike count as one name.
    std::memcpy(key, record.Name, sizeof record.Name);
    if (Read(file, op::kGetEqual, existing, 1, key))
        RefuseTakenName(name);
    record.TreeID = NextKey0(file);
    record.CreatorID = CurrentUser();
    record.Created = Now();
    record.State = 0;
    record.IsTemplate = isTemplate ? 1 : 0;
    record.FormID = -1;
    record.RespID = isTemplate ? -1 : responsibleId;
    record.KovaArea = isTemplate ? -1 : kovaAreaId;
    Insert(file, &record, sizeof record);
    write.Commit();
    return record.TreeID;
}

void TPPCom::UpdateProject(int32_t id, const QString& name, int32_t responsibleId, int32_t kovaAreaId,
                           int32_t state)
{
    TTopFile& file = *tables_->Pptree();
    TWrite write;
    schema::PPTREE_Record record{};
    SetFixedField(record.Name, name);
    char key[kKeyBuffer] = {};
    std::memcpy(key, record.Name, sizeof record.Name);
    // Finding the project itself under the name is no conflict; that is the case when just its
    // state or its user changes.
    if (Read(file, op::kGetEqual, record, 1, key) && record.TreeID != id)
        RefuseTakenName(name);
    // Positions the handle for the update below. The project's own number is the key, so a project
    // no longer in the file ends the call without a write.
    if (!Read(file, op::kGetEqual, record, 0, &id))
        return;
    // The read by number has filled the record with the stored fields, the old name among them, so
    // the new name is set again.
    SetFixedField(record.Name, name);
    record.RespID = responsibleId;
    record.KovaArea = kovaAreaId;
    record.State = state;
    Update(file, &record, sizeof record);
    MirrorProjectState(id, state);
    write.Commit();
}

// Tasks carry a copy of their project's state, so that TaskPasses can leave out those of a project
// that is not active without reading the project. Deleted tasks are marked too.
void TPPCom::MirrorProjectState(int32_t treeId, int32_t state)
{
    TTopFile& file = *tables_->Ppnode();
    TKey1 key{treeId, INT32_MIN, INT32_MIN};
    PPNODE_Record record{};
    for (bool found = Read(file, op::kGetGreaterOrEqual, record, 1, &key); found && record.TreeID == treeId;
         found = Read(file, op::kGetNext, record, 1, &key)) {
        record.ProjState = uint8_t(state);
        // Updated on the walk's own key and buffer. ProjState is no part of key 1, so the record
        // keeps its place and the walk goes on behind it.
        Update(file, &record, sizeof record, 1, &key);
    }
}

// Goes through UpdateProject with the stored name, user and area, which also carries the state
// over to the tasks.
void TPPCom::SetProjectState(int32_t id, int32_t state)
{
    schema::PPTREE_Record record{};
    tables_->FindPptree(id, &record);
    UpdateProject(id, FixedFieldText(record.Name), record.RespID, record.KovaArea, state);
}

QString TPPCom::ProjectName(int32_t id)
{
    schema::PPTREE_Record record{};
    tables_->FindPptree(id, &record);
    return FixedFieldText(record.Name);
}

bool TPPCom::ProjectIsTemplate(int32_t id)
{
    schema::PPTREE_Record record{};
    tables_->FindPptree(id, &record);
    return record.IsTemplate == 1;
}

// --- Tasks ------------------------------------------------------------------

PPNODE_Record TPPCom::ReadTask(int32_t id)
{
    // Read through the second handle, so a walk over the tasks on the first one can call this
    // between two steps.
    PPNODE_Record record{};
    if (!Read(*node2_, op::kGetEqual, record, 0, &id))
        throw EBorvikaException(TaskNotFound(id));
    return record;
}

void TPPCom::WriteTask(const PPNODE_Record& record)
{
    // Updated through the first handle, positioned on the record first.
    TTopFile& file = *tables_->Ppnode();
    // This read is just for the position; what it brings is not used.
    PPNODE_Record stored{};
    int32_t id = record.NodeID;
    if (!Read(file, op::kGetEqual, stored, 0, &id))
        throw EBorvikaException(TaskNotFound(id));
    // The whole record is replaced, not single fields. A record read before someone else's change
    // would therefore undo that change, which is why ChangeTask reads inside its transaction.
    PPNODE_Record copy = record;
    Update(file, &copy, sizeof copy);
}

// Searches backwards from the highest possible position, which lands on the parent's last child
// or, without children, on a record of an earlier parent or tree. A last position of 4 gives 5, no
// child gives 0. Deleted children keep their positions and count.
int32_t TPPCom::NextChildOrder(int32_t treeId, int32_t parentId)
{
    TKey1 key{treeId, parentId, INT32_MAX};
    PPNODE_Record record{};
    if (!Read(*tables_->Ppnode(), op::kGetLessOrEqual, record, 1, &key) || record.TreeID != treeId
        || record.ParentID != parentId)
        return 0;
    return record.Position + 1;
}

// The caller chooses the position, usually from NextChildOrder. -1 stands for no form,
// predecessor, marker or KOVA link. MemoID stays 0, and the first UpdateTask creates the
// description.
int32_t TPPCom::InsertTask(int32_t treeId, int32_t parentId, int32_t position, const QString& caption)
{
    TTopFile& file = *tables_->Ppnode();
    PPNODE_Record record{};
    record.TreeID = treeId;
    record.ParentID = parentId;
    SetFixedField(record.Caption, caption);
    record.StartDate = Today();
    record.Priority = 1;
    record.UserID = CurrentUser();
    record.FormID = -1;
    record.Position = position;
    record.PredID = -1;
    record.MarkerID = -1;
    record.KovaEvent = -1;
    record.KovaArea = -1;
    record.FrozenMemo = -1;
    TWrite write;
    record.NodeID = NextKey0(file);
    Insert(file, &record, sizeof record);
    write.Commit();
    return record.NodeID;
}

// The end is not stored but derived: start 45000 with a duration of 5 gives 45005. MarkerImage is
// an index into the marker list as loaded now, so it is to be read again after LoadMarkers.
void TPPCom::ReadNodeData(const PPNODE_Record& record, TPPNodeData& data)
{
    data.NodeID = record.NodeID;
    data.RecordID = record.NodeID;
    data.Caption = FixedFieldText(record.Caption);
    data.Deleted = record.Deleted;
    data.State = record.State;
    data.StartMode = record.StartMode;
    data.StartDate = record.StartDate;
    data.ClosedDate = record.ClosedDate;
    data.EndDate = record.StartDate + record.Duration;
    data.Duration = record.Duration;
    data.Lag = record.Lag;
    data.PredecessorID = record.PredID;
    data.Priority = record.Priority;
    data.UserID = record.UserID;
    data.FormID = record.FormID;
    data.Position = record.Position;
    data.UserName = UsersNames().GetLongName(record.UserID);
    data.AutoClose = record.AutoClose == 1;
    data.MarkerID = record.MarkerID;
    data.MarkerImage = MarkerImageIndex(record.MarkerID);
    data.TreeID = record.TreeID;
    data.LogicalGroup = uint8_t(record.LogGroup & 0xFF);
    data.MemoID = record.MemoID;
    data.FrozenMemoID = record.FrozenMemo;
    data.WorkDaysOnly = record.WorkDays == 1;
}

void TPPCom::LoadNodeData(TPPNodeData& data, int32_t id) { ReadNodeData(ReadTask(id), data); }

// Follows the stored predecessors from the proposed one. If 7 follows 5 and 5 follows 3, giving 3
// the predecessor 7 leads back to 3 and is refused. The chain ends at 0 or -1, and at a task that
// is no longer there.
bool TPPCom::ClosesCycle(int32_t id, int32_t predecessorId)
{
    std::vector<int32_t> seen;
    for (int32_t at = predecessorId; at > 0;) {
        if (at == id)
            return true;
        if (std::find(seen.begin(), seen.end(), at) != seen.end())
            return false;  // a cycle stored earlier, not through id
        seen.push_back(at);
        PPNODE_Record record{};
        if (!Read(*node2_, op::kGetEqual, record, 0, &at))
            return false;
        at = record.PredID;
    }
    return false;
}

namespace {
[[noreturn]] void RefuseRecursiveLink()
{
    throw EBorvikaException(Tr(QStringLiteral("rsRecursiveLink=Nem adhat meg önmagára mutató hivatkozást")));
}
} // namespace

void TPPCom::UpdateTask(TPPNodeData& data, const QStringList& memoLines)
{
    TWrite write;
    PPNODE_Record record = ReadTask(data.NodeID);
    // Tested just when the predecessor changes, so a task whose links already form a cycle can
    // still be edited in its other fields.
    if (data.PredecessorID != record.PredID && ClosesCycle(data.NodeID, data.PredecessorID))
        RefuseRecursiveLink();
    // Tree, parent and deleted mark are not taken over: the record keeps the stored ones whatever
    // the caller's data says.
    SetFixedField(record.Caption, data.Caption);
    record.State = data.State;
    record.StartMode = data.StartMode;
    record.ClosedDate = data.ClosedDate;
    record.Duration = data.Duration;
    record.StartDate = data.StartDate;
    record.PredID = data.PredecessorID;
    record.Lag = data.Lag;
    record.Priority = data.Priority;
    record.UserID = data.UserID;
    record.FormID = data.FormID;
    record.Position = data.Position;
    record.AutoClose = data.AutoClose ? 1 : 0;
    record.LogGroup = data.LogicalGroup;
    record.MarkerID = data.MarkerID;
    record.WorkDays = data.WorkDaysOnly ? 1 : 0;
    // MemoID 0 means no description yet. The number of a new one is set before WriteTask stores
    // the record.
    if (record.MemoID == 0)
        record.MemoID = NewMemoFromLines(memoLines);
    else
        UpdateMemo(record.MemoID, memoLines);
    WriteTask(record);
    write.Commit();
    // Gives the caller the values as stored, along with the derived ones such as the end date, the
    // user's name and the marker image.
    ReadNodeData(record, data);
}

void TPPCom::ChangeTask(int32_t id, const std::function<bool(PPNODE_Record&)>& change)
{
    // Read inside the writing transaction, so that another workstation's
    // change of the other fields is not written over.
    TWrite write;
    PPNODE_Record record = ReadTask(id);
    // The change answers whether there is anything to store; on false the record is left unwritten
    // and the transaction just ends.
    if (change(record))
        WriteTask(record);
    write.Commit();
}

// Sets a mark and leaves the record, its children and its links in place. A task that is not there
// is passed over, whereas ChangeTask would throw.
void TPPCom::MarkTaskDeleted(int32_t id)
{
    PPNODE_Record record{};
    if (!Read(*node2_, op::kGetEqual, record, 0, &id))
        return;
    ChangeTask(id, [](PPNODE_Record& task) {
        task.Deleted = 1;
        return true;
    });
}

void TPPCom::SetTaskForm(int32_t id, int32_t formId)
{
    ChangeTask(id, [formId](PPNODE_Record& task) {
        task.FormID = formId;
        return true;
    });
}

void TPPCom::SetTaskUser(int32_t id, int32_t userId)
{
    // exchange gives back the former value, so the answer is true when the user really differs: 4
    // to 9 is written, 4 to 4 is not.
    ChangeTask(id, [userId](PPNODE_Record& task) { return std::exchange(task.UserID, userId) != userId; });
}

// The outer transaction makes the list one change: an unknown id throws before the commit.
void TPPCom::SetTasksUser(const std::vector<int32_t>& ids, int32_t userId)
{
    TWrite write;
    for (const int32_t id : ids)
        SetTaskUser(id, userId);
    write.Commit();
}

void TPPCom::SetTaskMarker(int32_t id, int32_t markerId)
{
    ChangeTask(id, [markerId](PPNODE_Record& task) { return std::exchange(task.MarkerID, markerId) != markerId; });
}

void TPPCom::SetTaskOrder(int32_t id, int32_t position)
{
    ChangeTask(id, [position](PPNODE_Record& task) { return std::exchange(task.Position, position) != position; });
}

void TPPCom::SetTaskKovaEvent(int32_t id, int32_t eventId)
{
    ChangeTask(id, [eventId](PPNODE_Record& task) {
        task.KovaEvent = eventId;
        return true;
    });
}

void TPPCom::SetTaskKovaArea(int32_t id, int32_t areaId)
{
    ChangeTask(id, [areaId](PPNODE_Record& task) { return std::exchange(task.KovaArea, areaId) != areaId; });
}

// Called by the event methods before they open a transaction, so a missing connection stops them
// with nothing begun.
kova::TKovaDM& TPPCom::ConnectedKova() const
{
    if (KovaDM == nullptr || !KovaDM->IsConnected())
        throw EBorvikaException(Tr(QStringLiteral("rsKovaNotConnected=A KOVA adatbázisa nem érhető el")));
    return *KovaDM;
}

void TPPCom::AttachTaskEvent(int32_t id, int32_t eventId)
{
    kova::TKovaDM& kova = ConnectedKova();
    TWrite write;
    // Asked before the event is given its new task, since afterwards the answer would be that new
    // task.
    int32_t former = kova.GetReportTaskID(eventId);
    kova.SetReportTaskID(eventId, id);
    // A former task removed from the file has no link to clear.
    PPNODE_Record record{};
    // The former task has lost this event, so its link goes to the last one it still has.
    if (former >= 0 && former != id && Read(*node2_, op::kGetEqual, record, 0, &former))
        SetTaskKovaEvent(former, kova.LastTaskReportID(former));
    SetTaskKovaEvent(id, eventId);
    write.Commit();
}

// The event is released first; only then does LastTaskReportID tell which of the remaining events
// the task is to point to.
void TPPCom::DetachTaskEvent(int32_t id, int32_t eventId)
{
    kova::TKovaDM& kova = ConnectedKova();
    TWrite write;
    kova.SetReportTaskID(eventId, -1);
    SetTaskKovaEvent(id, kova.LastTaskReportID(id));
    write.Commit();
}

void TPPCom::DetachTaskEvents(int32_t id)
{
    kova::TKovaDM& kova = ConnectedKova();
    TWrite write;
    std::vector<int32_t> detached;
    // There is no list of a task's events to walk: the last one is asked for and released until
    // the answer is negative.
    for (int32_t eventId = kova.LastTaskReportID(id); eventId >= 0; eventId = kova.LastTaskReportID(id)) {
        // An event the store keeps attached would come back for ever.
        if (std::find(detached.begin(), detached.end(), eventId) != detached.end())
            throw EBorvikaException(QStringLiteral("Az esemény (#%1) nem választható le").arg(eventId));
        kova.SetReportTaskID(eventId, -1);
        detached.push_back(eventId);
    }
    SetTaskKovaEvent(id, -1);
    write.Commit();
}

void TPPCom::SetTaskDuration(int32_t id, double days)
{
    ChangeTask(id, [days](PPNODE_Record& task) {
        task.Duration = days;
        return true;
    });
}

void TPPCom::SetTaskPredecessor(int32_t id, int32_t predecessorId)
{
    ChangeTask(id, [&](PPNODE_Record& task) {
        // Inside the transaction, so that the chain is judged as it stands when the link is
        // written.
        if (ClosesCycle(id, predecessorId))
            RefuseRecursiveLink();
        task.PredID = predecessorId;
        return true;
    });
}

// Puts the task behind the new parent's last child. treeId must be the tree the task is in, as
// just parent and position are rewritten. Its own children come along because they refer to it by
// number.
void TPPCom::MoveTask(int32_t treeId, int32_t id, int32_t newParentId)
{
    ChangeTask(id, [&](PPNODE_Record& task) {
        task.ParentID = newParentId;
        task.Position = NextChildOrder(treeId, newParentId);
        return true;
    });
}

int32_t TPPCom::TreeOfTask(int32_t id) { return ReadTask(id).TreeID; }

QString TPPCom::TaskCaption(int32_t id) { return FixedFieldText(ReadTask(id).Caption); }

// Collects the captions upwards and puts each in front, so a task C under B under A gives A\B\C.
// The list of seen tasks ends the climb if parents form a ring; a missing ancestor throws.
QString TPPCom::TaskPath(int32_t id)
{
    QStringList captions;
    std::vector<int32_t> seen;
    for (int32_t at = id; at != -1 && std::find(seen.begin(), seen.end(), at) == seen.end();) {
        seen.push_back(at);
        const PPNODE_Record record = ReadTask(at);
        captions.prepend(FixedFieldText(record.Caption));
        at = record.ParentID;
    }
    return captions.join(u'\\');
}

int32_t TPPCom::RootTask(int32_t id)
{
    std::vector<int32_t> seen;
    // Stops at the task without a parent or, where parents form a ring, at the last one before a
    // repeat.
    for (PPNODE_Record record = ReadTask(id);; record = ReadTask(record.ParentID)) {
        seen.push_back(record.NodeID);
        if (record.ParentID == -1 || std::find(seen.begin(), seen.end(), record.ParentID) != seen.end())
            return record.NodeID;
    }
}

// Looks through key 4, which groups tasks by parent, and stops at the first child not deleted. It
// uses the second handle, so it can be asked while the first is in a walk.
bool TPPCom::HasLiveChildren(int32_t id)
{
    uint8_t key[kKeyBuffer] = {};
    std::memcpy(key, &id, 4);
    std::memset(key + 4, 0, 4);
    PPNODE_Record record{};
    for (bool found = Read(*node2_, op::kGetGreaterOrEqual, record, 4, key); found && record.ParentID == id;
         found = Read(*node2_, op::kGetNext, record, 4, key))
        if (record.Deleted != 1)
            return true;
    return false;
}

// --- Task views ---------------------------------------------------------------

TPPNodeData TPPCom::NodeData(const QStandardItem* node)
{
    return node == nullptr ? TPPNodeData{} : node->data(TPPTaskModel::NodeDataRole).value<TPPNodeData>();
}

Qt::CheckState TPPCom::StateToCheckState(int32_t state) { return state == 2 ? Qt::Checked : Qt::Unchecked; }

// The project itself becomes the top node. Its NodeID -1 is also the parent number of the top
// tasks, so LoadChildNodes treats it like a task. Two fields are borrowed: Position holds the tree
// number and State tells whether it is a template.
QStandardItem* TPPCom::AddProjectRoot(TPPTaskModel& model, int32_t treeId)
{
    schema::PPTREE_Record tree{};
    tables_->FindPptree(treeId, &tree);
    TPPNodeData data;
    data.NodeID = -1;
    data.RecordID = -1;
    data.Caption = FixedFieldText(tree.Name);
    data.Position = treeId;
    data.State = tree.IsTemplate;
    data.TreeID = treeId;
    model.Com = this;
    model.TreeID = treeId;
    QStandardItem* item = TPPTaskModel::NewNode(data);
    item->setData(true, TPPTaskModel::ExpandableRole);
    model.appendRow(item);
    LoadChildNodes(model, item);
    return item;
}

void TPPCom::LoadChildNodes(TPPTaskModel& model, QStandardItem* node)
{
    // The loaded mark makes a second call harmless: a level is read once, whether the view,
    // FindTaskNode or ExpandTaskNode asks for it.
    if (node == nullptr || node->data(TPPTaskModel::LoadedRole).toBool())
        return;
    {
        // Only the model asks: the view is not told.
        const QSignalBlocker quiet(&model);
        node->setData(true, TPPTaskModel::LoadedRole);
    }
    const TPPNodeData parent = NodeData(node);
    const int32_t parentId = parent.NodeID;
    // A view may hold several projects: the node knows its own.
    const int32_t treeId = parent.TreeID >= 0 ? parent.TreeID : model.TreeID;
    TTopFile& file = *tables_->Ppnode();
    TKey1 key{treeId, parentId, INT32_MIN};
    std::vector<PPNODE_Record> children;
    PPNODE_Record record{};
    for (bool found = Read(file, op::kGetGreaterOrEqual, record, 1, &key);
         found && record.TreeID == treeId && record.ParentID == parentId;
         found = Read(file, op::kGetNext, record, 1, &key))
        if (record.Deleted != 1)
            children.push_back(record);
    QList<QStandardItem*> items;
    items.reserve(qsizetype(children.size()));
    for (const PPNODE_Record& child : children) {
        TPPNodeData data;
        ReadNodeData(child, data);
        QStandardItem* item = TPPTaskModel::NewNode(data);
        // Asked for now, without loading the grandchildren, so the view knows whether to draw an
        // expander.
        item->setData(HasLiveChildren(child.NodeID), TPPTaskModel::ExpandableRole);
        if (model.WithCheckState) {
            item->setCheckable(true);
            item->setCheckState(StateToCheckState(child.State));
        }
        items.push_back(item);
    }
    // One insertion: the view takes the level at once.
    if (!items.isEmpty())
        node->appendRows(items);
}

int TPPCom::ExpandTaskNode(TPPTaskModel& model, QStandardItem* node)
{
    LoadChildNodes(model, node);
    return node == nullptr ? 0 : node->rowCount();
}

// Climbs from the task to its top ancestor through the store, then goes down the view along that
// chain, loading the levels it passes. For 9 under 5 under 2 it picks 2, then 5, then 9. start has
// to be the project's root node or the chain's top task. A deleted task on the way is not in the
// view and gives nullptr; id -1 gives start itself.
QStandardItem* TPPCom::FindTaskNode(TPPTaskModel& model, int32_t id, QStandardItem* start)
{
    if (start == nullptr)
        return nullptr;
    std::vector<int32_t> chain;  // the task and its ancestors, the task first
    for (int32_t at = id; at != -1 && std::find(chain.begin(), chain.end(), at) == chain.end();) {
        PPNODE_Record record{};
        if (!Read(*node2_, op::kGetEqual, record, 0, &at))
            return nullptr;
        chain.push_back(at);
        at = record.ParentID;
    }
    QStandardItem* node = start;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        // start may be the first task of the chain itself; it is not to be sought among its own
        // children.
        if (NodeData(node).NodeID == *at)
            continue;
        LoadChildNodes(model, node);
        QStandardItem* next = nullptr;
        for (int row = 0; row < node->rowCount() && next == nullptr; ++row)
            if (NodeData(node->child(row)).NodeID == *at)
                next = node->child(row);
        if (next == nullptr)
            return nullptr;
        node = next;
    }
    return node;
}

// Climbs from node towards the root: true when target is node itself or lies above it.
bool TPPCom::IsSameOrAncestorNode(const QStandardItem* node, const QStandardItem* target)
{
    for (const QStandardItem* at = node; at != nullptr; at = at->parent())
        if (at == target)
            return true;
    return false;
}

// --- Copies -----------------------------------------------------------------

struct TPPCom::TCopy {
    std::map<int32_t, int32_t> Map;  // old id to new id
    std::vector<int32_t> Copied;     // old ids in copy order

    // A task that was not copied gives -1, the very value that means no link in the fields this is
    // stored into.
    int32_t Mapped(int32_t old) const
    {
        const auto found = Map.find(old);
        return found == Map.end() ? -1 : found->second;
    }
};

// Copies the children of srcParent with what lies below them, but not srcParent itself. A child is
// inserted before its own children are copied, because they need its new number as their parent.
// Deleted tasks are copied along with their mark.
void TPPCom::CopySubtree(TCopy& copy, int32_t srcTree, int32_t srcParent, int32_t dstTree, int32_t dstParent)
{
    TTopFile& file = *tables_->Ppnode();
    TKey1 key{srcTree, srcParent, INT32_MIN};
    std::vector<PPNODE_Record> children;  // read whole first: the inserts move the walk
    PPNODE_Record record{};
    for (bool found = Read(file, op::kGetGreaterOrEqual, record, 1, &key);
         found && record.TreeID == srcTree && record.ParentID == srcParent;
         found = Read(file, op::kGetNext, record, 1, &key))
        children.push_back(record);
    for (PPNODE_Record child : children) {
        if (copy.Map.count(child.NodeID) != 0)
            continue;  // the destination lies inside the source
        const int32_t old = child.NodeID;
        // The previous copy is already inserted, so the highest number plus one is free again.
        child.NodeID = NextKey0(file);
        child.TreeID = dstTree;
        child.ParentID = dstParent;
        // Appended in the order read: if the destination has positions 0 to 2, two copies get 3
        // and 4.
        child.Position = NextChildOrder(dstTree, dstParent);
        if (child.MemoID != 0)
            child.MemoID = NewMemo(MemoText(child.MemoID));  // a description of its own
        Insert(file, &child, sizeof child);
        copy.Map[old] = child.NodeID;
        copy.Copied.push_back(old);
        CopySubtree(copy, srcTree, old, dstTree, child.NodeID);
    }
}

// Runs after the whole tree is copied, because a link may point to a task that is copied later
// than the one holding it; by now the map has both.
void TPPCom::CopyLinks(TCopy& copy, int32_t srcTree, int32_t dstTree)
{
    // Predecessors
    for (const int32_t old : copy.Copied) {
        PPNODE_Record record = ReadTask(copy.Mapped(old));
        if (record.PredID != 0 && record.PredID != -1) {
            // With 5 and 6 copied as 21 and 22, a predecessor 5 of task 6 becomes 21 in the copy,
            // while a predecessor 2 outside the branch becomes -1.
            record.PredID = copy.Mapped(record.PredID);
            WriteTask(record);
        }
    }
    // Condition groups and field values
    TTopFile& conditions = *tables_->Ppcond();
    TTopFile& values = *tables_->Ppvals();
    for (const int32_t old : copy.Copied) {
        const int32_t mapped = copy.Mapped(old);
        // Read whole before anything is inserted, since the inserts go through the same handle and
        // would move the walk.
        std::vector<schema::PPCOND_Record> groups;
        int32_t key[3] = {old, INT32_MIN, INT32_MIN};
        schema::PPCOND_Record condition{};
        for (bool found = Read(conditions, op::kGetGreaterOrEqual, condition, 0, key);
             found && condition.NodeID == old; found = Read(conditions, op::kGetNext, condition, 0, key))
            groups.push_back(condition);
        for (schema::PPCOND_Record row : groups) {
            row.NodeID = mapped;
            // A required task outside the copy becomes -1, a row that ListConditions and WaitsOn
            // pass over.
            row.RequiredID = copy.Mapped(row.RequiredID);
            Insert(conditions, &row, sizeof row);
        }
        std::vector<QByteArray> rows;
        TKey2 valueKey{old, INT32_MIN};
        QByteArray value(kValueBuffer, '\0');
        values.DataLen = uint16_t(value.size());
        for (bool found = values.btrv(op::kGetGreaterOrEqual, value.data(), 0, &valueKey); found;
             found = values.btrv(op::kGetNext, value.data(), 0, &valueKey)) {
            int32_t node = 0;
            // The record starts with the task's number, which is enough to see where this task's
            // values end.
            std::memcpy(&node, value.constData(), 4);
            if (node != old)
                break;
            // Values differ in length, so just the bytes read are kept. DataLen now holds that
            // length and must go back to the full buffer size, or the next longer value would not
            // fit.
            rows.push_back(value.left(values.DataLen));
            values.DataLen = uint16_t(value.size());
        }
        for (QByteArray& row : rows) {
            std::memcpy(row.data(), &mapped, 4);
            Insert(values, row.data(), int(row.size()));
        }
    }
    // The project form and its fields linked to copied tasks
    schema::PPTREE_Record source{};
    tables_->FindPptree(srcTree, &source);
    // Without a project form in the source there are no fields to carry over.
    if (source.FormID <= 0)
        return;
    schema::PPTREE_Record destination{};
    tables_->FindPptree(dstTree, &destination);
    const int32_t formId =
        NewForm(QStringLiteral("#%1 - %2").arg(dstTree).arg(FixedFieldText(destination.Name)), 1);
    TTopFile& trees = *tables_->Pptree();
    int32_t treeKey = dstTree;
    // Read again by number so that the handle stands on this project for the update below.
    if (!Read(trees, op::kGetEqual, destination, 0, &treeKey))
        throw EBorvikaException(ProjectNotFound(dstTree));
    destination.FormID = formId;
    Update(trees, &destination, sizeof destination);
    TTopFile& fields = *tables_->Ppfields();
    for (const int32_t old : copy.Copied) {
        std::vector<QByteArray> linked;
        TKey2 fieldKey{old, INT32_MIN};
        QByteArray field(kFieldBuffer, '\0');
        fields.DataLen = uint16_t(field.size());
        for (bool found = fields.btrv(op::kGetGreaterOrEqual, field.data(), 2, &fieldKey); found;
             found = fields.btrv(op::kGetNext, field.data(), 2, &fieldKey)) {
            schema::PPFIELDS_Record head{};
            std::memcpy(&head, field.constData(), sizeof head);
            if (head.LinkedNode != old)
                break;
            // A task may be linked to fields of other forms as well; just those of the source
            // project's own form are copied.
            if (head.FormID == source.FormID)
                linked.push_back(field.left(fields.DataLen));
            fields.DataLen = uint16_t(field.size());
        }
        for (QByteArray& row : linked) {
            schema::PPFIELDS_Record head{};
            std::memcpy(&head, row.constData(), sizeof head);
            // Number, form and task are replaced in the fixed head alone; the variable part behind
            // it goes over byte for byte.
            head.FieldID = NextKey0(fields);
            head.FormID = formId;
            head.LinkedNode = copy.Mapped(old);
            std::memcpy(row.data(), &head, sizeof head);
            Insert(fields, row.data(), int(row.size()));
        }
    }
}

void TPPCom::CopyTree(int32_t srcTree, int32_t srcParent, int32_t dstTree, int32_t dstParent)
{
    TCopy copy;
    TWrite write;
    CopySubtree(copy, srcTree, srcParent, dstTree, dstParent);
    CopyLinks(copy, srcTree, dstTree);
    write.Commit();
    // Told after this method's own commit. When SaveAsTemplate or another caller holds the
    // transaction, it is still open at this moment, and a listener's writes join it.
    if (OnTaskCopied)
        for (const int32_t old : copy.Copied)
            OnTaskCopied(old, copy.Mapped(old));
}

// The template and its tasks are one change: if the copy fails, the exception passes by the
// commit. Parent -1 takes the tree from its top tasks.
int32_t TPPCom::SaveAsTemplate(int32_t treeId, const QString& name)
{
    TWrite write;
    const int32_t id = NewTemplate(name);
    CopyTree(treeId, -1, id, -1);
    write.Commit();
    return id;
}

// The tasks below nodeId become the top tasks of the template; nodeId itself is not among them.
int32_t TPPCom::SaveBranchAsTemplate(int32_t treeId, int32_t nodeId, const QString& name)
{
    TWrite write;
    const int32_t id = NewTemplate(name);
    CopyTree(treeId, nodeId, id, -1);
    write.Commit();
    return id;
}

// With nodeId -1 the whole template is taken, with a task's number what lies below that task.
int32_t TPPCom::NewProjectFromTemplate(int32_t templateId, int32_t nodeId, int32_t responsibleId,
                                       int32_t kovaAreaId, const QString& name)
{
    TWrite write;
    const int32_t id = NewProject(name, responsibleId, kovaAreaId);
    CopyTree(templateId, nodeId, id, -1);
    write.Commit();
    return id;
}

void TPPCom::CopyTemplateUnder(int32_t treeId, int32_t parentId, int32_t templateId)
{
    TWrite write;
    CopyTree(templateId, -1, treeId, parentId);
    write.Commit();
}

// The name is looked up in its stored form, and the number taken, in the transaction that inserts
// the record. A name already in use throws, which also undoes the hopes of a caller such as
// CopyLinks: its commit is not reached.
int32_t TPPCom::NewForm(const QString& name, uint8_t formType)
{
    TTopFile& file = *tables_->Ppform();
    schema::PPFORM_Record record{};
    SetFixedField(record.Name, name);
    record.FormTyp = formType;
    TWrite write;
    schema::PPFORM_Record existing{};
    char key[kKeyBuffer] = {};
    std::memcpy(key, record.Name, sizeof record.Name);
    if (Read(file, op::kGetEqual, existing, 1, key))
        throw EBorvikaException(QStringLiteral("%1 néven már létezik űrlap").arg(FixedFieldText(record.Name)));
    record.FormID = NextKey0(file);
    Insert(file, &record, sizeof record);
    write.Commit();
    return record.FormID;
}

// The form is created at the first request and its number kept in the project. A project that is
// not there gives -1.
int32_t TPPCom::ProjectForm(int32_t treeId)
{
    TTopFile& file = *tables_->Pptree();
    TWrite write;
    schema::PPTREE_Record record{};
    if (!Read(file, op::kGetEqual, record, 0, &treeId))
        return -1;
    if (record.FormID == -1) {
        record.FormID = NewForm(QStringLiteral("#%1 - %2").arg(treeId).arg(FixedFieldText(record.Name)), 1);
        // NewForm works on other files, so this handle still stands on the project read above.
        Update(file, &record, sizeof record);
    }
    write.Commit();
    return record.FormID;
}

// --- Descriptions and notes -----------------------------------------------------

namespace {
QString MemoWhat() { return Tr(QStringLiteral("rsMemoText=A leírás")); }
QString NoteWhat() { return Tr(QStringLiteral("rsNoteText=A hozzászólás")); }
} // namespace

int32_t TPPCom::NewMemo(const QString& text)
{
    // Before the transaction: a text that is too long is refused with nothing begun.
    const QByteArray bytes = LimitedText(text, kMemoLimit, MemoWhat());
    TTopFile& file = *tables_->Ppmemo();
    // Filled with zeros, so the one byte beyond the text is its end mark.
    QByteArray record(int(sizeof(schema::PPMEMO_Record)) + bytes.size() + 1, '\0');
    schema::PPMEMO_Record head{};
    head.Writer = CurrentUser();
    head.Written = Today();
    TWrite write;
    head.MemoID = NextKey0(file);
    // The head is copied once its number is known; the text follows directly behind it.
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof head, bytes.constData(), size_t(bytes.size()));
    Insert(file, record.data(), int(record.size()));
    write.Commit();
    return head.MemoID;
}

int32_t TPPCom::NewMemoFromLines(const QStringList& lines) { return NewMemo(lines.join(QStringLiteral("\r\n"))); }

QString TPPCom::MemoText(int32_t id)
{
    TTopFile& file = *tables_->Ppmemo();
    QByteArray record(kMemoBuffer, '\0');
    // Offers the whole buffer; after the read DataLen tells how long this description really is.
    file.DataLen = uint16_t(record.size());
    if (!file.btrv(op::kGetEqual, record.data(), 0, &id))
        return {};
    return VariableText(record, sizeof(schema::PPMEMO_Record), file.DataLen).trimmed();
}

// With replace the list becomes the lines of the text, empty if there is no such description.
// Without it the text is added as one entry, line breaks included, and a missing description adds
// nothing.
void TPPCom::ReadMemo(int32_t id, QStringList& lines, bool replace)
{
    if (replace)
        lines.clear();
    TTopFile& file = *tables_->Ppmemo();
    QByteArray record(kMemoBuffer, '\0');
    file.DataLen = uint16_t(record.size());
    if (!file.btrv(op::kGetEqual, record.data(), 0, &id))
        return;
    const QString text = VariableText(record, sizeof(schema::PPMEMO_Record), file.DataLen).trimmed();
    if (replace)
        lines = TextLines(text);
    else
        lines << text;
}

void TPPCom::UpdateMemo(int32_t id, const QStringList& lines)
{
    const QByteArray bytes = LimitedText(lines.join(QStringLiteral("\r\n")), kMemoLimit, MemoWhat());
    TTopFile& file = *tables_->Ppmemo();
    QByteArray record(kMemoBuffer, '\0');
    TWrite write;
    file.DataLen = uint16_t(record.size());
    if (!file.btrv(op::kGetEqual, record.data(), 0, &id))
        return;
    // The head stays as read, so the description keeps its number, its writer and its day; just
    // the text behind it is exchanged.
    record.truncate(int(sizeof(schema::PPMEMO_Record)));
    record.append(bytes);
    record.append('\0');
    Update(file, record.data(), int(record.size()));
    write.Commit();
}

// Blank text is passed over without a message. The time of writing goes in with its fraction of a
// day, as it is part of the key that orders the notes.
void TPPCom::AddNote(int32_t nodeId, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const QByteArray bytes = LimitedText(text, kNoteLimit, NoteWhat());
    TTopFile& file = *tables_->Ppnote();
    schema::PPNOTE_Record head{};
    head.NodeID = nodeId;
    head.Author = CurrentUser();
    head.Written = Now();
    QByteArray record(int(sizeof head) + bytes.size() + 1, '\0');
    TWrite write;
    head.NoteID = NextKey0(file);
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof head, bytes.constData(), size_t(bytes.size()));
    Insert(file, record.data(), int(record.size()));
    write.Commit();
}

void TPPCom::ShowNotes(int32_t nodeId, QTextEdit& edit, bool oldestFirst)
{
    edit.setUpdatesEnabled(false);
    edit.clear();
    TTopFile& file = *tables_->Ppnote();
#pragma pack(push, 1)
    // Packed to match key 1 of the notes: the double follows the number at offset 4, where the
    // compiler would otherwise leave a gap.
    struct {
        int32_t NodeID;
        // Oldest first starts at time 0 and goes forward; newest first starts at 1e12, far beyond
        // the days of real dates, and goes backward.
        double Written;
    } key{nodeId, oldestFirst ? 0.0 : 1e12};
#pragma pack(pop)
    QByteArray record(kNoteBuffer, '\0');
    QTextCursor cursor(edit.document());
    QTextCharFormat name;
    name.setFontWeight(QFont::Bold);
    name.setForeground(edit.palette().color(QPalette::Highlight));
    QTextCharFormat when;
    when.setFontPointSize(8);
    when.setForeground(QColor(128, 128, 128));
    const QTextCharFormat plain;
    file.DataLen = uint16_t(record.size());
    bool found = file.btrv(oldestFirst ? op::kGetGreaterOrEqual : op::kGetLessOrEqual, record.data(), 1, &key);
    while (found) {
        schema::PPNOTE_Record head{};
        std::memcpy(&head, record.constData(), sizeof head);
        // The walk has no end of its own at the task's last note; it runs on into the notes of the
        // neighbouring task.
        if (head.NodeID != nodeId)
            break;
        cursor.insertText(UsersNames().GetLongName(head.Author), name);
        cursor.insertText(QStringLiteral(" (%1)").arg(DateTimeToFriendlyText(head.Written)), when);
        cursor.insertText(QStringLiteral("\n"), plain);
        cursor.insertText(VariableText(record, sizeof head, file.DataLen).trimmed() + QStringLiteral("\n\n"), plain);
        file.DataLen = uint16_t(record.size());
        found = file.btrv(oldestFirst ? op::kGetNext : op::kGetPrevious, record.data(), 1, &key);
    }
    edit.setUpdatesEnabled(true);
}

// The same walk as in ShowNotes, oldest first, with the texts trimmed but not formatted.
std::vector<TPPCom::TNoteData> TPPCom::TaskNotes(int32_t nodeId)
{
    std::vector<TNoteData> notes;
    TTopFile& file = *tables_->Ppnote();
#pragma pack(push, 1)
    struct {
        int32_t NodeID;
        double Written;
    } key{nodeId, 0.0};
#pragma pack(pop)
    QByteArray record(kNoteBuffer, '\0');
    file.DataLen = uint16_t(record.size());
    for (bool found = file.btrv(op::kGetGreaterOrEqual, record.data(), 1, &key); found;
         found = file.btrv(op::kGetNext, record.data(), 1, &key)) {
        schema::PPNOTE_Record head{};
        std::memcpy(&head, record.constData(), sizeof head);
        if (head.NodeID != nodeId)
            break;
        notes.push_back({head.Author, head.Written, VariableText(record, sizeof head, file.DataLen).trimmed()});
        file.DataLen = uint16_t(record.size());
    }
    return notes;
}

// --- Durations --------------------------------------------------------------

namespace {
// Four numbers of 4 bytes and two of 8 make 32 without a gap, so rows can go to the table and back
// as they are.
struct TSubtreeRow {
    int32_t NodeID;
    int32_t ParentID;
    int32_t Position;
    int32_t LogicalGroup;
    double StartDate;
    double Duration;
};
static_assert(sizeof(TSubtreeRow) == kSubtreeRow);
} // namespace

void TPPCom::LoadSubtreeRows(int32_t parentId, TMemTable& table)
{
    // Gathered before the descent: the calls below use the same second handle and would move this
    // walk. Key 4 finds children by parent alone, deleted ones included.
    std::vector<PPNODE_Record> children;
    uint8_t key[kKeyBuffer] = {};
    std::memcpy(key, &parentId, 4);
    PPNODE_Record record{};
    for (bool found = Read(*node2_, op::kGetGreaterOrEqual, record, 4, key); found && record.ParentID == parentId;
         found = Read(*node2_, op::kGetNext, record, 4, key))
        children.push_back(record);
    for (const PPNODE_Record& child : children) {
        TSubtreeRow row{child.NodeID, child.ParentID, child.Position, child.LogGroup & 0xFF, child.StartDate,
                        child.Duration};
        table.Execute(mtInsert, &row);
        LoadSubtreeRows(child.NodeID, table);
    }
}

// Sets the row length of a table not yet defined and empties nothing, so the rows are added to
// those already there.
void TPPCom::LoadSubtree(int32_t parentId, TMemTable& table)
{
    if (table.RecordLength == 0)
        table.RecordLength = kSubtreeRow;
    LoadSubtreeRows(parentId, table);
}

// Adds up the durations below nodeId and stores the sum in the groups it meets on the way. With
// tasks of 2 and 3 days and a group H holding one of 4, H is stored with 4 and the answer is 9.
// nodeId itself is not written; that is left to the caller.
double TPPCom::SumDurations(int32_t nodeId, TMemTable& table)
{
    std::vector<TSubtreeRow> rows;
    TSubtreeRow row{};
    // Copied out first, since the nested sums go over the same rows and the table has just one
    // position.
    for (bool found = table.Execute(mtFirst, &row); found; found = table.Execute(mtNext, &row))
        rows.push_back(row);
    std::function<double(int32_t)> sum = [&](int32_t parent) {
        double total = 0;
        for (const TSubtreeRow& at : rows) {
            // A row that names itself as its parent would make the sum call itself without end.
            if (at.ParentID != parent || at.NodeID == parent)
                continue;
            if ((at.LogicalGroup & 0xFF) != 0) {
                const double group = sum(at.NodeID);
                SetTaskDuration(at.NodeID, group);
                total += group;
            } else {
                // A task that is no group counts with its own duration; what lies below it is not
                // looked at.
                total += at.Duration;
            }
        }
        return total;
    };
    return sum(nodeId);
}

// --- Completion and scheduling -------------------------------------------------

bool TPPCom::AllChildrenDone(int32_t treeId, int32_t parentId)
{
    // Deleted children do not hold the parent back, and a task without children passes.
    TKey1 key{treeId, parentId, INT32_MIN};
    PPNODE_Record record{};
    for (bool found = Read(*node2_, op::kGetGreaterOrEqual, record, 1, &key);
         found && record.TreeID == treeId && record.ParentID == parentId;
         found = Read(*node2_, op::kGetNext, record, 1, &key))
        if (record.State != 2 && record.Deleted != 1)
            return false;
    return true;
}

bool TPPCom::ConditionsMet(int32_t id)
{
    const std::vector<int32_t> groups = ListConditionGroups(id);
    if (groups.empty())
        return true;
    // Groups are alternatives, the tasks within one belong together: with groups 5, 6 and 7 alone,
    // either both 5 and 6 must be done or just 7. No group means no condition.
    for (const int32_t group : groups) {
        const std::vector<TCondData> required = ListConditions(id, group);
        if (std::all_of(required.begin(), required.end(), [](const TCondData& c) { return c.State == 2; }))
            return true;
    }
    return false;
}

bool TPPCom::CanCompleteTask(int32_t id) { return AllChildrenDone(TreeOfTask(id), id) && ConditionsMet(id); }

void TPPCom::CompleteTask(int32_t id)
{
    // Judged inside the transaction: what it read stays as it was until the commit.
    TWrite write;
    if (!CanCompleteTask(id))
        throw EBorvikaException(
            Tr(QStringLiteral("rsCannotCheckTask=A feladat (#%1) nem jelenthető készre, nem teljesültek az előírt "
                              "feltételek"))
                .arg(id));
    PPNODE_Record record = ReadTask(id);
    record.State = 2;
    record.ClosedDate = Today();
    // Stored before the next two steps, because AutoCompleteParent judges the parent by the state
    // of its children in the store.
    WriteTask(record);
    // Successors that follow the end get the real closing day, not the planned end.
    Reschedule(id, record.StartDate, record.ClosedDate);
    AutoCompleteParent(id);
    write.Commit();
}

void TPPCom::Reschedule(int32_t id, TDateTime predStart, TDateTime predEnd)
{
    // The task that started the move is listed from the outset, so a cycle cannot come back and
    // shift it.
    std::vector<int32_t> visited{id};
    RescheduleFrom(id, predStart, predEnd, visited);
}

// Moves the open successors of a task and passes their new dates on to their own successors. They
// are found by predecessor through key 6 and gathered first, because the recursion walks with the
// same handle.
void TPPCom::RescheduleFrom(int32_t id, TDateTime predStart, TDateTime predEnd, std::vector<int32_t>& visited)
{
    std::vector<PPNODE_Record> successors;
    int32_t key = id;
    PPNODE_Record record{};
    for (bool found = Read(*node2_, op::kGetEqual, record, 6, &key); found && record.PredID == id;
         found = Read(*node2_, op::kGetNext, record, 6, &key))
        successors.push_back(record);
    for (PPNODE_Record successor : successors) {
        // StartMode 0 keeps its own start date, and a closed task stays where it was. The chain
        // ends there: what follows such a task is not moved either.
        if (successor.StartMode == 0 || Day(successor.ClosedDate) != 0)
            continue;
        if (std::find(visited.begin(), visited.end(), successor.NodeID) != visited.end())
            continue;  // predecessors in a cycle: each task moves once
        visited.push_back(successor.NodeID);
        // StartMode 1 counts from the predecessor's start, the other modes from its end. An end of
        // 45010 with a lag of 2 gives the start 45012; with a duration of 5, 45017 is passed on as
        // the end.
        successor.StartDate = (successor.StartMode == 1 ? predStart : predEnd) + successor.Lag;
        WriteTask(successor);
        RescheduleFrom(successor.NodeID, successor.StartDate, successor.StartDate + successor.Duration, visited);
    }
}

// CompleteTask calls this again for the parent, so one completion can close ancestors level by
// level until one is not set to close or is not ready. CanCompleteTask is asked first because
// CompleteTask would throw.
void TPPCom::AutoCompleteParent(int32_t id)
{
    const PPNODE_Record task = ReadTask(id);
    if (task.ParentID == -1)
        return;
    PPNODE_Record parent{};
    int32_t parentId = task.ParentID;
    if (!Read(*node2_, op::kGetEqual, parent, 0, &parentId))
        return;
    // A parent closed already keeps its day.
    if (parent.AutoClose == 1 && parent.State != 2 && parent.Deleted != 1 && CanCompleteTask(parentId))
        CompleteTask(parentId);
}

// A cheap question before the work: is there a subscriber to tell, or a parent that might close
// itself?
bool TPPCom::NeedsChangeProcessing(int32_t id)
{
    if (!Subscriptions(id).empty())
        return true;
    const PPNODE_Record task = ReadTask(id);
    if (task.ParentID == -1)
        return false;
    PPNODE_Record parent{};
    int32_t parentId = task.ParentID;
    return Read(*node2_, op::kGetEqual, parent, 0, &parentId) && parent.AutoClose == 1;
}

// Besides the deleted mark, the project counts: a task of a template, or one whose project is not
// in the file, is not live.
bool TPPCom::IsLiveTask(const PPNODE_Record& task)
{
    if (task.Deleted == 1)
        return false;
    schema::PPTREE_Record tree{};
    int32_t treeId = task.TreeID;
    return Read(*tables_->Pptree(), op::kGetEqual, tree, 0, &treeId) && tree.IsTemplate != 1;
}

bool TPPCom::IsHighPriorityTask(const PPNODE_Record& task) { return task.Priority == 2 && IsLiveTask(task); }

// Compared by whole days: a task that starts today is not counted, one from yesterday is.
bool TPPCom::IsStartedTask(const PPNODE_Record& task) { return Day(task.StartDate) < Today() && IsLiveTask(task); }

// --- Condition groups -----------------------------------------------------------

std::vector<int32_t> TPPCom::ListConditionGroups(int32_t id)
{
    std::vector<int32_t> groups;
    int32_t key[3] = {id, INT32_MIN, INT32_MIN};
    schema::PPCOND_Record record{};
    // The key sorts by group, so equal group numbers follow one another and comparing with the
    // last one found is enough: 1, 1, 2 gives 1, 2.
    for (bool found = Read(*cond2_, op::kGetGreaterOrEqual, record, 0, key); found && record.NodeID == id;
         found = Read(*cond2_, op::kGetNext, record, 0, key))
        if (groups.empty() || groups.back() != record.GroupNo)
            groups.push_back(record.GroupNo);
    return groups;
}

std::vector<TCondData> TPPCom::ListConditions(int32_t id, int32_t group)
{
    std::vector<schema::PPCOND_Record> rows;
    int32_t key[3] = {id, group, INT32_MIN};
    schema::PPCOND_Record record{};
    for (bool found = Read(*cond2_, op::kGetGreaterOrEqual, record, 0, key);
         found && record.NodeID == id && record.GroupNo == group; found = Read(*cond2_, op::kGetNext, record, 0, key))
        rows.push_back(record);
    std::vector<TCondData> conditions;
    for (const schema::PPCOND_Record& row : rows) {
        if (row.RequiredID == -1)
            continue;  // a required task a copy left behind
        // A required task that is no longer in the file throws here, so the caller gets an error
        // and not a shortened group.
        const PPNODE_Record required = ReadTask(row.RequiredID);
        TCondData data;
        data.RequiredID = row.RequiredID;
        data.Caption = FixedFieldText(required.Caption);
        data.ParentPath = required.ParentID == -1 ? QString() : TaskPath(required.ParentID);
        data.UserName = UsersNames().GetLongName(required.UserID);
        // The end is derived as in ReadNodeData; a day of 0 is shown as an empty text.
        const double end = required.StartDate + required.Duration;
        data.EndText = Day(end) == 0 ? QString() : DateToText(end);
        data.State = required.State;
        data.GroupNo = row.GroupNo;
        conditions.push_back(data);
    }
    return conditions;
}

bool TPPCom::WaitsOn(int32_t requiredId, int32_t id)
{
    // The required task waits on the task when it is the task, or when one of
    // its children or of the tasks its conditions name does, at any depth (a
    // parent waits for its children).
    std::vector<int32_t> pending{requiredId};
    std::vector<int32_t> visited;
    while (!pending.empty()) {
        int32_t at = pending.back();
        pending.pop_back();
        // A task can be reached by several ways or in a ring; it is looked into once, so the
        // search ends.
        if (std::find(visited.begin(), visited.end(), at) != visited.end())
            continue;
        visited.push_back(at);
        if (at == id)
            return true;
        int32_t key[3] = {at, INT32_MIN, INT32_MIN};
        schema::PPCOND_Record record{};
        for (bool found = Read(*cond2_, op::kGetGreaterOrEqual, record, 0, key); found && record.NodeID == at;
             found = Read(*cond2_, op::kGetNext, record, 0, key))
            if (record.RequiredID != -1)
                pending.push_back(record.RequiredID);
        // A task waits on its children too.
        PPNODE_Record node{};
        if (!Read(*node2_, op::kGetEqual, node, 0, &at))
            continue;
        // at has served as the key buffer of the read, so the number is taken from the list. The
        // tree is kept in treeId because the walk overwrites node.
        const int32_t parent = visited.back();
        const int32_t treeId = node.TreeID;
        TKey1 childKey{treeId, parent, INT32_MIN};
        for (bool found = Read(*node2_, op::kGetGreaterOrEqual, node, 1, &childKey);
             found && node.ParentID == parent && node.TreeID == treeId;
             found = Read(*node2_, op::kGetNext, node, 1, &childKey))
            pending.push_back(node.NodeID);
    }
    return false;
}

void TPPCom::InsertConditions(int32_t id, int32_t group, const std::vector<int32_t>& required)
{
    // The whole list is judged before the first row is written. If 8 already requires 5, then 8 as
    // a condition of 5 is refused: the two would wait for each other.
    for (const int32_t requiredId : required) {
        if (requiredId == id)
            throw EBorvikaException(QStringLiteral("A feladat teljesülésének feltétele nem lehet önmaga teljesülése"));
        if (WaitsOn(requiredId, id))
            throw EBorvikaException(QStringLiteral("A(z) \"%1\" feladat maga is az adott feladat teljesülésére vár, "
                                                   "ezért nem lehet a feltétele")
                                        .arg(TaskCaption(requiredId)));
    }
    TTopFile& file = *tables_->Ppcond();
    for (const int32_t requiredId : required) {
        schema::PPCOND_Record record{};
        record.NodeID = id;
        record.GroupNo = group;
        record.RequiredID = requiredId;
        Insert(file, &record, sizeof record);
    }
}

void TPPCom::DeleteConditionRecords(int32_t id, int32_t group)
{
    TTopFile& file = *tables_->Ppcond();
    // Searches from the start of the group after a delete, so no step depends on a position the
    // delete has removed. Read and delete use the same handle, as Delete needs.
    for (;;) {
        int32_t key[3] = {id, group, INT32_MIN};
        schema::PPCOND_Record record{};
        if (!Read(file, op::kGetGreaterOrEqual, record, 0, key) || record.NodeID != id || record.GroupNo != group)
            return;
        Delete(file);
    }
}

int32_t TPPCom::AddConditionGroup(int32_t id, const std::vector<int32_t>& required)
{
    TWrite write;
    int32_t key[3] = {id, INT32_MAX, INT32_MAX};
    schema::PPCOND_Record last{};
    // Through the writing handle: two workstations never take one number.
    const bool found = Read(*tables_->Ppcond(), op::kGetLessOrEqual, last, 0, key) && last.NodeID == id;
    // One above the highest number in use: groups 1 and 3 give 4, and gaps stay unused. With an
    // empty list no row is stored, so the group does not exist although its number is returned.
    const int32_t group = found ? last.GroupNo + 1 : 1;
    InsertConditions(id, group, required);
    write.Commit();
    return group;
}

// The group keeps its number. InsertConditions may refuse the new list after the old rows are
// deleted, so both steps share one transaction.
void TPPCom::ReplaceConditionGroup(int32_t id, int32_t group, const std::vector<int32_t>& required)
{
    TWrite write;
    DeleteConditionRecords(id, group);
    InsertConditions(id, group, required);
    write.Commit();
}

void TPPCom::DeleteConditionGroup(int32_t id, int32_t group)
{
    TWrite write;
    DeleteConditionRecords(id, group);
    write.Commit();
}

// --- Subscriptions and notifications --------------------------------------------

std::vector<std::pair<int32_t, int32_t>> TPPCom::Subscriptions(int32_t id)
{
    // Returned as a copy, so NotifyChanges can send mail without a walk left open on the file.
    std::vector<std::pair<int32_t, int32_t>> found;
    TKey2 key{id, INT32_MIN};
    schema::PPMSG_Record record{};
    TTopFile& file = *tables_->Ppmsg();
    for (bool more = Read(file, op::kGetGreaterOrEqual, record, 0, &key); more && record.NodeID == id;
         more = Read(file, op::kGetNext, record, 0, &key))
        found.emplace_back(record.UserID, record.EventMask);
    return found;
}

void TPPCom::AddSubscription(int32_t id, int32_t userId, int32_t mask)
{
    TTopFile& file = *tables_->Ppmsg();
    TWrite write;
    TKey2 key{id, userId};
    schema::PPMSG_Record record{};
    // A user has one subscription per task, its events joined in one mask; changing it is the work
    // of SetSubscription.
    if (Read(file, op::kGetEqual, record, 0, &key))
        throw EBorvikaException(QStringLiteral("%1 felhasználónak %2 feladathoz már létezik értesítési eseménye")
                                    .arg(UsersNames().GetLogonName(userId).trimmed(), TaskCaption(id)));
    // Begins again from zeros rather than from whatever the search left in the record.
    record = schema::PPMSG_Record{};
    record.NodeID = id;
    record.UserID = userId;
    record.EventMask = mask;
    Insert(file, &record, sizeof record);
    write.Commit();
}

// Changes the mask of an existing subscription or adds a new one. The read also places the handle
// for the update.
void TPPCom::SetSubscription(int32_t id, int32_t userId, int32_t mask)
{
    TTopFile& file = *tables_->Ppmsg();
    TWrite write;
    TKey2 key{id, userId};
    schema::PPMSG_Record record{};
    if (Read(file, op::kGetEqual, record, 0, &key)) {
        record.EventMask = mask;
        Update(file, &record, sizeof record);
    } else {
        AddSubscription(id, userId, mask);
    }
    write.Commit();
}

// A single delete, so it opens no transaction of its own; without a subscription nothing happens.
void TPPCom::DeleteSubscription(int32_t id, int32_t userId)
{
    TTopFile& file = *tables_->Ppmsg();
    TKey2 key{id, userId};
    schema::PPMSG_Record record{};
    if (Read(file, op::kGetEqual, record, 0, &key))
        Delete(file);
}

namespace {
void AddEventNodes(QStandardItem& node, int32_t mask)
{
    // The old rows go first, so a node can be brought up to date as often as needed.
    node.removeRows(0, node.rowCount());
    if (mask == evAny) {
        node.appendRow(new QStandardItem(EventTypeText(evAny)));
        return;
    }
    for (const TEventRow& row : kEvents)
        if ((mask & row.Bit) != 0)
            node.appendRow(new QStandardItem(QString::fromUtf16(row.Text)));
}
} // namespace

void TPPCom::UpdateSubscriptionNode(QStandardItem& node, int32_t mask, int32_t userId)
{
    node.setText(UsersNames().GetLogonName(userId).trimmed());
    node.setEditable(false);
    // The raw mask and user number stay with the node, since the visible texts could not be turned
    // back into them.
    node.setData(mask, Qt::UserRole);
    node.setData(userId, Qt::UserRole + 1);
    AddEventNodes(node, mask);
}

QStandardItem* TPPCom::AddSubscriptionNode(QStandardItemModel& model, int32_t userId, int32_t mask)
{
    auto* node = new QStandardItem;
    UpdateSubscriptionNode(*node, mask, userId);
    model.appendRow(node);
    return node;
}

// Clearing takes the column headers away along with the rows.
void TPPCom::ShowSubscriptions(int32_t id, QStandardItemModel& model)
{
    model.clear();
    for (const auto& [user, mask] : Subscriptions(id))
        AddSubscriptionNode(model, user, mask);
}

// Mails the subscribers whose mask meets the changes. Messages are queued one by one and sent
// together at the end, and users without an account are gathered into a single warning after the
// sending. Changes of 0 or less end the call before the task is read.
void TPPCom::NotifyChanges(int32_t id, int32_t changes)
{
    if (changes <= 0)
        return;
    const QString caption = TaskCaption(id);
    QStringList missing;
    bool queued = false;
    for (const auto& [user, mask] : Subscriptions(id)) {
        QStringList lines;
        if (!ComposeChangeLines(caption, mask, changes, lines))
            continue;
        // One subscriber without a mailbox silences no other.
        if (postMaster_->AccountOfUser(user) < 0) {
            missing << TPostMaster::NoAccountText(user);
            continue;
        }
        postMaster_->SendToUser(user, lines, true);
        queued = true;
    }
    // The sending shows its own errors; the message stays waiting for the next.
    if (queued)
        postMaster_->SendPending();
    if (!missing.isEmpty())
        PrfStd().MessageBox(missing.join(u'\n'), mtWarning, mbOK, 0);
}

// --- Markers ------------------------------------------------------------------

void TPPCom::LoadMarkers()
{
    // Both lists are emptied together, because the markers refer to the images by index.
    markers_.clear();
    markerImages_.clear();
    TTerm containers;
    containers.LoadTableIcons(markerImages_, &markers_, 5);
}

int TPPCom::MarkerImageIndex(int32_t markerId) const { return ImageIndexOfId(markers_, markerId); }

// Choosing the first entry reports -1, the value of a task without a marker; the others report the
// marker's number.
void TPPCom::BuildMarkerMenu(QMenu& menu, const std::function<void(int32_t)>& onClick)
{
    menu.clear();
    QAction* clear = menu.addAction(Tr(QStringLiteral("rsClearFlag=Jelölő törlése")));
    QObject::connect(clear, &QAction::triggered, &menu, [onClick] { onClick(-1); });
    menu.addSeparator();
    for (const TTableIcon& marker : markers_) {
        // An index outside the loaded images gives an entry without an icon, not a read past the
        // list.
        const QIcon icon = marker.ImageIndex >= 0 && marker.ImageIndex < markerImages_.size()
            ? markerImages_[marker.ImageIndex]
            : QIcon();
        QAction* action = menu.addAction(icon, marker.Name);
        // Copied for the handler, which runs long after marker has gone out of scope.
        const int32_t id = marker.Id;
        QObject::connect(action, &QAction::triggered, &menu, [onClick, id] { onClick(id); });
    }
}

// --- Task lists ----------------------------------------------------------------

bool TPPCom::TaskPasses(const PPNODE_Record& record, const TPPListFilter& filter, const TTaskAccept& accept,
                        bool byUser) const
{
    // The mirrored project state: a suspended or closed project drops out here without a read of
    // the project file.
    if (record.ProjState != 0)
        return false;
    // Compared by day, so a task that starts at any hour of the last day still belongs to the
    // list.
    if (filter.To != 0 && Day(record.StartDate) > Day(filter.To))
        return false;
    // From may carry the time of the command (today's list): a task closed
    // today, its closing day a whole date, ends before it.
    if (filter.From != 0 && Day(record.ClosedDate) != 0 && record.ClosedDate < filter.From)
        return false;
    // The walk has already chosen by one of the two lists, so just the other is tested. Both must
    // be sorted, as AddSorted keeps them; an empty one excludes nobody.
    const std::vector<int32_t>& other = byUser ? filter.Projects : filter.Users;
    if (!other.empty() && !std::binary_search(other.begin(), other.end(), byUser ? record.TreeID : record.UserID))
        return false;
    // Asked last, after the cheap tests, as it may have to read; without one the task passes.
    return !accept || accept(record);
}

void TPPCom::FillListRow(TListData& row, const PPNODE_Record& record)
{
    row.NodeID = record.NodeID;
    row.TreeID = record.TreeID;
    row.ParentPath = ListParentPath(record.ParentID);
    row.ProjectName = ListProjectName(record.TreeID);
    row.Caption = FixedFieldText(record.Caption);
    row.LogonName = UsersNames().GetLogonName(record.UserID);
    row.Deleted = record.Deleted;
    row.State = record.State;
    row.StartDate = record.StartDate;
    row.ClosedDate = record.ClosedDate;
    row.EndDate = record.StartDate + record.Duration;
    row.Priority = record.Priority;
    row.UserID = record.UserID;
}

// Tasks of one parent share its path, so the climb through the ancestors is made once per fill.
// The reference holds until listPaths_ is cleared; FillListRow copies it at once.
const QString& TPPCom::ListParentPath(int32_t parentId)
{
    auto found = listPaths_.find(parentId);
    if (found == listPaths_.end())
        found = listPaths_.emplace(parentId, parentId == -1 ? QString() : TaskPath(parentId)).first;
    return found->second;
}

// A project that is not found is remembered with an empty name, so the list still shows its tasks
// and does not search again.
const QString& TPPCom::ListProjectName(int32_t treeId)
{
    auto found = listProjects_.find(treeId);
    if (found == listProjects_.end()) {
        schema::PPTREE_Record tree{};
        int32_t key = treeId;
        found = listProjects_
                    .emplace(treeId, Read(*tables_->Pptree(), op::kGetEqual, tree, 0, &key) ? FixedFieldText(tree.Name)
                                                                                          : QString())
                    .first;
    }
    return found->second;
}

void TPPCom::LoadListData(TListData& row, int32_t id)
{
    FillListRow(row, ReadTask(id));
    // A single row reads afresh.
    listPaths_.clear();
    listProjects_.clear();
}

void TPPCom::AddListRow(std::vector<TListData>& list, const PPNODE_Record& record)
{
    TListData row;
    FillListRow(row, record);
    list.push_back(std::move(row));
}

// Walks the tasks by project if projects are given, otherwise by user, otherwise all of them in
// user order. With project 3 and user 7 it goes through tree 3 and keeps the tasks of user 7. The
// parent paths are read through the second handle, so the walk on the first is not moved; accept
// must not move it either.
void TPPCom::BuildTaskList(std::vector<TListData>& list, const TPPListFilter& filter, const TTaskAccept& accept)
{
    list.clear();
    listPaths_.clear();
    listProjects_.clear();
    // Tidies up in a destructor, so the caches are emptied even when a read or accept throws.
    struct TAfterFill {
        TPPCom& com;
        ~TAfterFill()
        {
            com.ClearKovaTasks();
            // Names read for this fill go stale after it.
            com.listPaths_.clear();
            com.listProjects_.clear();
        }
    } afterFill{*this};
    // Loaded before the walk, because accept may ask HasKovaEvents.
    if (KovaDM != nullptr)
        LoadKovaTasks();
    TTopFile& file = *tables_->Ppnode();
    PPNODE_Record record{};
    const bool byUser = filter.Projects.empty();
    if (byUser && filter.Users.empty()) {
        uint8_t key[kKeyBuffer] = {};
        for (bool found = Read(file, op::kGetFirst, record, 2, key); found;
             found = Read(file, op::kGetNext, record, 2, key))
            if (TaskPasses(record, filter, accept, true))
                AddListRow(list, record);
    } else if (byUser) {
        for (const int32_t user : filter.Users) {
            TKey2 key{user, INT32_MIN};
            for (bool found = Read(file, op::kGetGreaterOrEqual, record, 2, &key); found && record.UserID == user;
                 found = Read(file, op::kGetNext, record, 2, &key))
                if (TaskPasses(record, filter, accept, true))
                    AddListRow(list, record);
        }
    } else {
        for (const int32_t project : filter.Projects) {
            TKey1 key{project, INT32_MIN, INT32_MIN};
            for (bool found = Read(file, op::kGetGreaterOrEqual, record, 1, &key); found && record.TreeID == project;
                 found = Read(file, op::kGetNext, record, 1, &key))
                if (TaskPasses(record, filter, accept, false))
                    AddListRow(list, record);
        }
    }
    // Column 1 is the user's logon name.
    SortTaskList(list, 1, true);
}

void TPPCom::SortTaskList(std::vector<TListData>& list, int column, bool ascending)
{
    const auto compare = [column](const TListData& a, const TListData& b) {
        int result = 0;
        switch (column) {
        case 0: result = a.Caption.compare(b.Caption, Qt::CaseInsensitive); break;
        case 1: result = a.LogonName.compare(b.LogonName, Qt::CaseInsensitive); break;
        case 4: result = a.ProjectName.compare(b.ProjectName, Qt::CaseInsensitive); break;
        case 5: result = a.ParentPath.compare(b.ParentPath, Qt::CaseInsensitive); break;
        case 2:
        case 3: {
            const double x = column == 2 ? a.StartDate : a.EndDate;
            const double y = column == 2 ? b.StartDate : b.EndDate;
            result = std::abs(x - y) < 0.005 ? 0 : (x < y ? -1 : 1);
            break;
        }
        default: break;
        }
        // Equal values, and a column without a rule, fall back on the task number; descending
        // order turns this around as well.
        if (result == 0)
            result = a.NodeID < b.NodeID ? -1 : (a.NodeID > b.NodeID ? 1 : 0);
        return result;
    };
    std::stable_sort(list.begin(), list.end(), [&](const TListData& a, const TListData& b) {
        const int result = compare(a, b);
        return ascending ? result < 0 : result > 0;
    });
}

void TPPCom::LoadKovaTasks()
{
    kovaTasks_.clear();
    if (KovaDM == nullptr || !Sysr().kxrtkova)
        return;
    kovaTasks_ = KovaDM->UserTaskIDs();
    // HasKovaEvents searches by halves and needs the order.
    std::sort(kovaTasks_.begin(), kovaTasks_.end());
}

void TPPCom::ClearKovaTasks() { kovaTasks_.clear(); }

// Speaks for the list as loaded by LoadKovaTasks; once ClearKovaTasks has emptied it, the answer
// is false.
bool TPPCom::HasKovaEvents(int32_t id) const
{
    return Sysr().kxrtkova && std::binary_search(kovaTasks_.begin(), kovaTasks_.end(), id);
}

// ---------------------------------------------------------------------------

namespace {
// Held inside a function, so it exists at the first call no matter in which order the program's
// other statics are set up.
std::unique_ptr<TPPCom>& PPComInstance()
{
    static std::unique_ptr<TPPCom> instance;
    return instance;
}
} // namespace

// Created at first use. After FreePPCom a further call builds a new object, and references handed
// out before are dead.
TPPCom& PPCom()
{
    if (!PPComInstance())
        PPComInstance() = std::make_unique<TPPCom>();
    return *PPComInstance();
}

void FreePPCom() { PPComInstance().reset(); }

} // namespace tasks
