/*
 * Builds the work-time sheet of a project in a worker. The undeleted tasks are copied from the
 * store into the caller's memory table and the KOVA minutes into a table of the worker's own. The
 * task tree is then walked depth first from parent -1, a task's row before those of its children,
 * and a total row closes the sheet. The walk and its nested sums share one table cursor, so a
 * descent saves the position and restores it afterwards. Both tables are looked up by key and are
 * therefore sorted after filling. Rows go out through Synchronize, while reading and summing stay
 * in the worker.
 */
#include "app/tasks/data/PPWorkTime.h"

#include "app/frames/listings/TListingForm.h"
#include "app/tasks/data/PPRecordReads.h"
#include "app/tasks/data/TPPCom.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPNODE.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace tasks {

namespace op = engine::op;

namespace {

constexpr int kTextLeft = 6;
constexpr int kTextRight = 7;
constexpr int kWholeNumber = 0;
constexpr int kColumns = 5;

#pragma pack(push, 1)
// Packed, so that TaskID fills bytes 1 to 4 of the row, the place the key of minutes_ names.
struct TMinutesRow {
    int32_t TaskID;
    int32_t Minutes;
};
// The layout of key 1 of the task file: the tasks of a tree lie together, within it those of a
// parent, by position.
struct TWorkNodeKey {
    int32_t TreeID;
    int32_t ParentID;
    int32_t Position;
};
#pragma pack(pop)

// Compared, not subtracted: a difference would overflow for the INT32_MIN that FirstChild searches
// with.
int CompareIds(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The table hands out bare bytes; copying them avoids reading a double through a misaligned
// pointer.
TProjectTaskRow TaskRowOf(const uint8_t* bytes)
{
    TProjectTaskRow row;
    std::memcpy(&row, bytes, sizeof row);
    return row;
}

QString MinutesText(int64_t minutes) { return SecondsToText(int(minutes)); }

} // namespace

// Key positions count from 1: ParentID lies at offset 4, so the key starts at 5, and its 8 bytes
// take in Position too. Rows are ordered by the comparison as signed numbers, which puts parent -1
// before parent 3.
void DefineProjectTaskTable(TMemTable& table)
{
    table.Clear();
    table.RecordLength = sizeof(TProjectTaskRow);
    table.AddKey(offsetof(TProjectTaskRow, ParentID) + 1, 8);
    table.OnCompare = [](const uint8_t* item1, const uint8_t* item2) {
        const TProjectTaskRow a = TaskRowOf(item1);
        const TProjectTaskRow b = TaskRowOf(item2);
        const int parent = CompareIds(a.ParentID, b.ParentID);
        return parent != 0 ? parent : CompareIds(a.Position, b.Position);
    };
}

// The length byte is capped at 40, so a larger value in it cannot read past the 41 bytes of the
// field.
QString ProjectTaskCaption(const TProjectTaskRow& row)
{
    const int length = std::min<int>(row.Caption[0], 40);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(row.Caption + 1), length));
}

// Walks key 1 from the lowest parents of the tree until a record of another tree turns up.
// ReadRecord throws on a refused read, so a report is not written from half a project.
void LoadProjectTasks(TTopMan& tables, int32_t treeId, TMemTable& table)
{
    table.Clear();
    TTopFile& nodes = *tables.Ppnode();
    schema::PPNODE_Record node{};
    TWorkNodeKey key{treeId, INT32_MIN + 1, 0};
    for (bool found = ReadRecord(nodes, op::kGetGreaterOrEqual, &node, sizeof node, 1, &key);
         found && node.TreeID == treeId; found = ReadRecord(nodes, op::kGetNext, &node, sizeof node, 1, &key)) {
        if (node.Deleted == 1)
            continue;
        TProjectTaskRow row{};
        row.NodeID = node.NodeID;
        row.ParentID = node.ParentID;
        row.Position = node.Position;
        // Trimmed as text and turned back into bytes, since the stored field is fixed in width
        // while the row wants a counted string.
        const QByteArray caption = ToCp1250(FromCp1250(QByteArrayView(node.Caption, sizeof node.Caption)).trimmed());
        row.Caption[0] = uint8_t(std::min<qsizetype>(caption.size(), 40));
        std::memcpy(row.Caption + 1, caption.constData(), row.Caption[0]);
        row.Duration = node.Duration;
        row.StartDate = node.StartDate;
        row.ClosedDate = node.ClosedDate;
        row.LogicalGroup = uint8_t(node.LogGroup & 0xFF);
        row.LogicalGroupAgain = row.LogicalGroup;
        table.Execute(mtInsert, &row);
    }
    // The rows arrive in store order and are sorted once here; FirstChild and the mtNext steps
    // depend on it.
    table.SortBy(0);
}

void WriteWorkTimeHeader(TF1Pri& writer)
{
    writer.WritePageHeader(Tr(QStringLiteral("rsMunkaido=Munkaidő")), QStringLiteral("KXRT"));
    writer.StyleColumnHeader(1, kColumns, writer.Book->Row(), 1);
    const QStringList headers{
        Tr(QStringLiteral("rsKod=Kód")),
        Tr(QStringLiteral("rsMegnevezes=Megnevezés")),
        Tr(QStringLiteral("rsBecsultMunkaido=Becsült idő (nap)")),
        Tr(QStringLiteral("rsMunkaidoLezarasig=Teljesítési idő (nap)")),
        Tr(QStringLiteral("rsKovaMunkaido=Munkaidő az eseményekből")),
    };
    writer.WriteRow(1, headers.join(u'|'), QString(kColumns, u'c'));
    writer.NewLine();
}

TPPWorkTimeThread::TPPWorkTimeThread(TPPCom& com, kova::TKovaDM* kova, int32_t treeId, TMemTable& tasks,
                                     TF1Pri& writer)
    : com_(com), kova_(kova), treeId_(treeId), tasks_(tasks), writer_(writer)
{
    minutes_.RecordLength = sizeof(TMinutesRow);
    minutes_.AddKey(1, 4);
    minutes_.OnCompare = [](const uint8_t* item1, const uint8_t* item2) {
        TMinutesRow a;
        TMinutesRow b;
        std::memcpy(&a, item1, sizeof a);
        std::memcpy(&b, item2, sizeof b);
        return CompareIds(a.TaskID, b.TaskID);
    };
}

// Both tables are filled before the first row is written, and the totals are cleared because
// WriteRows adds to them. The top tasks have parent -1. The total row comes last, once
// TotalMinutes is known.
void TPPWorkTimeThread::DoWork()
{
    SetTitle(Tr(QStringLiteral("rsWorkTimes=Munkaidők...")));
    SetActionText(Tr(QStringLiteral("rsInit=Inicializálás")));
    LoadProjectTasks(com_.Tables(), treeId_, tasks_);
    LoadKovaMinutes();
    CompletionDays = 0;
    PlannedDays = 0;
    TotalMinutes = WriteRows(-1, 0);
    Synchronize([this] { WriteTotalRow(); });
}

// Without a connected KOVA the table stays empty, and KovaMinutes then answers 0 for a task.
void TPPWorkTimeThread::LoadKovaMinutes()
{
    minutes_.Clear();
    if (kova_ == nullptr || !kova_->IsConnected())
        return;
    for (const kova::TKovaDM::TTaskWorkTime& time : kova_->OpenTaskWorkTimes()) {
        TMinutesRow row{time.TaskID, time.Minutes};
        minutes_.Execute(mtInsert, &row);
    }
    minutes_.SortBy(0);
}

int64_t TPPWorkTimeThread::KovaMinutes(int32_t nodeId)
{
    TMinutesRow row{nodeId, 0};
    return minutes_.Execute(mtEqual, &row) ? row.Minutes : 0;
}

// The search starts below the lowest position, so it lands on the first child. For a parent
// without children it lands on a row of a later parent, which the comparison of ParentID refuses.
bool TPPWorkTimeThread::FirstChild(int32_t parentId, TProjectTaskRow& row)
{
    row = TProjectTaskRow{};
    row.ParentID = parentId;
    row.Position = INT32_MIN;
    return tasks_.Execute(mtGreaterOrEqual, &row) && row.ParentID == parentId;
}

// Adds the minutes of the non-group tasks at any depth below the parent. With tasks of 30 and 45
// minutes and a subgroup holding one of 15, the sum is 90. The saved position lets the caller's
// own mtNext go on where it stood.
int64_t TPPWorkTimeThread::GroupKovaMinutes(int32_t parentId)
{
    int64_t sum = 0;
    tasks_.PushPosition();
    TProjectTaskRow row;
    for (bool found = FirstChild(parentId, row); found && row.ParentID == parentId;
         found = tasks_.Execute(mtNext, &row)) {
        if (row.LogicalGroupAgain == 0)
            sum += KovaMinutes(row.NodeID);
        sum += GroupKovaMinutes(row.NodeID);
    }
    tasks_.PopPosition();
    return sum;
}

int64_t TPPWorkTimeThread::WriteRows(int32_t parentId, int level)
{
    int64_t sum = 0;
    TProjectTaskRow row;
    for (bool found = FirstChild(parentId, row); found && row.ParentID == parentId && !Terminated() && !Cancelled();
         found = tasks_.Execute(mtNext, &row)) {
        const bool group = row.LogicalGroupAgain != 0;
        const int64_t minutes = group ? GroupKovaMinutes(row.NodeID) : KovaMinutes(row.NodeID);
        // Both end days count: started on day 45008 and closed on 45010 gives 2 + 1 = 3 days. An
        // open task gets 0, which WriteRow leaves blank.
        const double completion = row.ClosedDate != 0 ? std::trunc(row.ClosedDate - row.StartDate) + 1 : 0;
        const double planned = std::trunc(row.Duration);
        Synchronize([&] { WriteRow(row, level, minutes, planned, completion); });
        // A group shows the sum of its tasks but is not added itself, since the descent below adds
        // those tasks one by one.
        if (!group) {
            CompletionDays += completion;
            PlannedDays += planned;
            sum += minutes;
        }
        // The descent moves the same cursor; without the restored position mtNext would go on from
        // the last descendant.
        tasks_.PushPosition();
        sum += WriteRows(row.NodeID, level + 1);
        tasks_.PopPosition();
    }
    return sum;
}

void TPPWorkTimeThread::WriteRow(const TProjectTaskRow& row, int level, int64_t minutes, double planned,
                                 double completion)
{
    const int line = writer_.Book->Row();
    if (level == 0)
        writer_.StyleHighlight(1, kColumns, line, 1, false);
    writer_.WriteCell(1, QStringLiteral("#%1").arg(row.NodeID), kTextLeft);
    writer_.WriteCellEx(2, ProjectTaskCaption(row), kTextLeft, level == 0 ? 1 : 0, 0);
    writer_.WriteInt(3, int32_t(planned), kWholeNumber);
    if (completion != 0)
        writer_.WriteInt(4, int32_t(completion), kWholeNumber);
    writer_.WriteCell(5, MinutesText(minutes), kTextRight);
    writer_.NewLine();
}

void TPPWorkTimeThread::WriteTotalRow()
{
    writer_.StyleTotalRow(1, kColumns, writer_.Book->Row(), 1);
    writer_.WriteCell(1, Tr(QStringLiteral("rsOsszesen=Összesen")), kTextLeft);
    writer_.WriteInt(3, int32_t(PlannedDays), kWholeNumber);
    writer_.WriteInt(4, int32_t(CompletionDays), kWholeNumber);
    writer_.WriteCell(5, MinutesText(TotalMinutes), kTextRight);
    writer_.NewLine();
}

TF1Form* TPPCom::WorkTimeReport(int32_t treeId, TMemTable& table)
{
    auto* sheet = new TF1Form(nullptr);
    sheet->setObjectName(QStringLiteral("frmWorkTime"));
    sheet->setWindowTitle(Tr(QStringLiteral("rsMunkaido=Munkaidő")));
    {
        // The header callback needs the writer that is still being constructed, so it goes through
        // a pointer, which is set before NewPage starts the first page.
        TF1Pri* writer = nullptr;
        TF1Pri pri(sheet->F1Book(), [&writer] { WriteWorkTimeHeader(*writer); }, QStringLiteral("5,25,8,8,5"),
                   listings::CurrentListingOptions().pageFeed);
        writer = &pri;
        pri.NewPage(false);
        // The worker holds a reference to pri, so it has to finish inside this block.
        EnsureProgressForm().ExecuteToEnd(new TPPWorkTimeThread(*this, KovaDM, treeId, table, pri));
    }
    sheet->show();
    return sheet;
}

} // namespace tasks
