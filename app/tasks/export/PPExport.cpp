/*
 * Writes a project's tasks, or one task's certificate, into a word-processor document on a worker
 * thread. TKXRTExport refuses unusable file names before any job starts, creates the thread and
 * runs it to its end under the progress form. The thread's DoWork fills a TWordDocument in memory
 * and saves it as its last step. The project job loads the tasks into a memory table and walks
 * that from the root, writing a heading and a data table per chosen task. Success comes back
 * through Completed, which OnFinish copies into a local of the calling method.
 */
#include "app/tasks/export/PPExport.h"

#include "app/records/users/TUsersNames.h"
#include "app/tasks/data/PPRecordReads.h"
#include "app/tasks/data/PPWorkTime.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/memory/TMemTable.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace tasks {

namespace op = engine::op;

namespace {

using TRun = TWordDocument::TRun;
using TParagraph = TWordDocument::TParagraph;
using TCell = TWordDocument::TCell;
using TRow = TWordDocument::TRow;

const QString kArial = QStringLiteral("Arial");
const QString kGrey10 = QStringLiteral("E6E6E6");
const QString kDarkBlue = QStringLiteral("000080");
const QString kGrey65 = QStringLiteral("595959");

QString Label(const QString& resource) { return Tr(resource) + u':'; }

TCell TextCell(const QString& text)
{
    return TCell{{TParagraph{{TRun{text}}}}, {}};
}

TCell HeaderCell(const QString& text)
{
    TParagraph paragraph{{TRun{text, true, 10, {}, kArial}}};
    paragraph.SpaceBefore = 3;
    paragraph.SpaceAfter = 3;
    return TCell{{paragraph}, kGrey10};
}

TCell JustifiedCell(const QString& text)
{
    TParagraph paragraph{{TRun{text, false, 10, {}, kArial}}};
    paragraph.SpaceBefore = 3;
    paragraph.SpaceAfter = 3;
    paragraph.Alignment = 3;
    return TCell{{paragraph}, {}};
}

QString DayText(TDateTime day) { return DateToTextOrEmpty(day); }

// False when no record has this id. The key is a local copy because the read takes a pointer it
// may write through; the record is cleared first, so nothing of an earlier task stays in it.
bool ReadTask(TTopMan& tables, int32_t id, schema::PPNODE_Record& task)
{
    task = {};
    int32_t key = id;
    return ReadRecord(*tables.Ppnode(), op::kGetEqual, &task, sizeof task, 0, &key);
}

// The size is that of the whole fixed-length field, passed with sizeof, so the text need not end
// in a zero.
QString Trimmed(const char* text, size_t size) { return FromCp1250(QByteArrayView(text, qsizetype(size))).trimmed(); }

} // namespace

void RefuseOldWordFile(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        throw EBorvikaException(Tr(QStringLiteral("rsNoFileName=Nincs megadva az állomány neve!")));
    // suffix() is the part after the last dot: "a.DOC" is refused, "a.docx" passes.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0)
        throw EBorvikaException(
            Tr(QStringLiteral("rsWordDocOld=A(z) %1 régi formátumú Word dokumentum; csak .docx sablon használható."))
                .arg(QFileInfo(fileName).fileName()));
}

// --- Project export ----------------------------------------------------------------

TExportThread::TExportThread(TPPCom& com, int32_t treeId, const TExportSettings& settings,
                             std::vector<int32_t> taskIds)
    : com_(com), treeId_(treeId), settings_(settings), taskIds_(std::move(taskIds)),
      table_(std::make_unique<TMemTable>())
{
    // WalkTasks looks ids up with binary_search, which needs this order.
    std::sort(taskIds_.begin(), taskIds_.end());
}

// Defined here, where TMemTable is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
TExportThread::~TExportThread() = default;

// The table must be defined before it is loaded, and loaded before the walk. Completed is set
// last, so a stop or an exception from the save leaves it false.
void TExportThread::DoWork()
{
    SetActionText(Tr(QStringLiteral("rsNewDocument=Új dokumentum létrehozása")));
    document_.NewEmpty();
    document_.DefineStyles(settings_.NormalStyle, settings_.HeadingBase);
    document_.AddPageNumbers();
    WriteTitlePage();
    DefineProjectTaskTable(*table_);
    LoadProjectTasks(com_.Tables(), treeId_, *table_);
    WalkTasks(-1, 0, {});
    if (Stopped())
        return;
    SetActionText(Tr(QStringLiteral("rsSaving=Mentés")));
    document_.SaveAs(settings_.FileName);
    Completed = true;
}

void TExportThread::WriteTitlePage()
{
    TParagraph title{{TRun{com_.ProjectName(treeId_), true, 24}}};
    title.SpaceBefore = 6;
    title.SpaceAfter = 6;
    title.Alignment = 1;
    document_.AppendParagraph(title);
    TParagraph contents{{TRun{Tr(QStringLiteral("rsTartalom=Tartalomjegyzék")), true, 14}}};
    contents.SpaceBefore = 0;
    contents.SpaceAfter = 12;
    contents.Alignment = 1;
    document_.AppendParagraph(contents);
    document_.AppendContents();
    document_.AppendSectionBreak();
}

// Depth first: a task is written before its subtasks, siblings in Position order. The search
// starts at the parent's lowest possible Position and ends at the first row of another parent. The
// children are gathered before any is handled, because the recursion searches the same table and
// would move the place from which mtNext goes on.
void TExportThread::WalkTasks(int32_t parentId, int depth, const QString& path)
{
    std::vector<TProjectTaskRow> children;
    TProjectTaskRow row{};
    row.ParentID = parentId;
    row.Position = INT32_MIN;
    for (bool found = table_->Execute(mtGreaterOrEqual, &row); found && row.ParentID == parentId;
         found = table_->Execute(mtNext, &row))
        children.push_back(row);
    for (const TProjectTaskRow& child : children) {
        if (Stopped())
            return;
        const QString caption = ProjectTaskCaption(child);
        // Only the top task's caption is handed down. For A with child B and grandchild C the
        // action texts are "A", "A - B" and "A - C".
        const QString subPath = path.isEmpty() && depth == 0 ? caption : path;
        SetActionText(path.isEmpty() && depth == 0 ? caption : path + QStringLiteral(" - ") + caption);
        if (taskIds_.empty() || std::binary_search(taskIds_.begin(), taskIds_.end(), child.NodeID)) {
            schema::PPNODE_Record task;
            if (ReadTask(com_.Tables(), child.NodeID, task))
                WriteTask(task, depth);
        }
        // Outside the selection test: a chosen task may lie under one that was not chosen.
        WalkTasks(child.NodeID, depth + 1, subPath);
    }
}

void TExportThread::WriteTask(const schema::PPNODE_Record& task, int depth)
{
    // With a selection the parents may be absent from the document, so the chosen tasks stand side
    // by side at level 0.
    const int level = taskIds_.empty() ? depth : 0;
    TParagraph heading{{TRun{Trimmed(task.Caption, sizeof task.Caption)}}};
    // Both numbers stop at 9. Level 0 gives heading style 2 and outline level 1, level 7 gives 9
    // and 8, level 8 and deeper give 9 and 9.
    heading.Style = document_.HeadingStyle(std::min(level + 2, 9));
    heading.OutlineLevel = std::min(level, 8) + 1;
    document_.AppendParagraph(heading);

    const TDateTime end = task.StartDate + task.Duration;
    std::vector<TRow> rows{
        {TextCell(Label(QStringLiteral("rsAzonosito=Azonosító"))), TextCell(QStringLiteral("#%1").arg(task.NodeID)),
         TextCell(Label(QStringLiteral("rsStartDate=Kezdődátum"))), TextCell(DayText(task.StartDate))},
        {TextCell(Label(QStringLiteral("rsFelelos=Felelős"))), TextCell(UsersNames().GetLongName(task.UserID)),
         TextCell(Label(QStringLiteral("rsDueDate=Várható befejezés"))), TextCell(DayText(end))},
        {TextCell(Label(QStringLiteral("rsPrioritas=Prioritás"))), TextCell(PriorityText(task.Priority)),
         TextCell(Label(QStringLiteral("rsEndDate=Teljesítés"))), TextCell(DayText(task.ClosedDate))},
    };
    if (settings_.ShowDescription) {
        rows.push_back({HeaderCell(Tr(QStringLiteral("rsDescription=Leírás")))});
        // A MemoID of 0 means no description: the cell stays empty and no memo is read.
        rows.push_back({JustifiedCell(task.MemoID == 0 ? QString() : com_.MemoText(task.MemoID).trimmed())});
    }
    if (settings_.ShowNotes) {
        rows.push_back({HeaderCell(Tr(QStringLiteral("rsNotes=Feljegyzések")))});
        rows.push_back({NotesCell(task.NodeID)});
    }
    document_.AppendTable(rows, 4);
    if (!Stopped())
        document_.AppendParagraph({});
}

// Two paragraphs a note: author and time, then the text. A stop breaks off with a partial cell,
// which does no harm because DoWork then returns before saving.
TCell TExportThread::NotesCell(int32_t taskId)
{
    TCell cell;
    for (const TPPCom::TNoteData& note : com_.TaskNotes(taskId)) {
        if (Stopped())
            break;
        TParagraph head{{TRun{UsersNames().GetLongName(note.Author).trimmed(), true, 9, kDarkBlue, kArial},
                         TRun{QStringLiteral(" (%1)").arg(DateTimeToText(note.Written)), false, 9, kGrey65, kArial}}};
        // The first note sits closer to the cell's top edge; later ones get a wider gap from the
        // note above.
        head.SpaceBefore = cell.Paragraphs.empty() ? 3 : 6;
        head.SpaceAfter = 0;
        TParagraph text{{TRun{note.Text, false, 10, {}, kArial}}};
        text.SpaceBefore = 0;
        text.SpaceAfter = 0;
        text.Alignment = 3;
        cell.Paragraphs.push_back(head);
        cell.Paragraphs.push_back(text);
    }
    return cell;
}

// --- Acceptance certificate ----------------------------------------------------------

TExportTaskThread::TExportTaskThread(TPPCom& com, int32_t taskId, const QString& fileName, TWordDocument document)
    : com_(com), taskId_(taskId), fileName_(fileName), document_(std::move(document))
{
}

// Rows and columns of the template's first table count from 1. The farthest cells written are row
// 4 and column 4, which is why ExportAcceptance demands a 4 by 4 table; raise that check if a cell
// beyond is ever filled.
void TExportTaskThread::DoWork()
{
    SetActionText(Tr(QStringLiteral("rsNewDocument=Új dokumentum létrehozása")));
    schema::PPNODE_Record task;
    if (ReadTask(com_.Tables(), taskId_, task)) {
        const auto cell = [this](int row, int column, const QString& text) {
            document_.SetTableCell(0, row, column, TextCell(text));
        };
        cell(1, 2, QStringLiteral("#%1 - %2").arg(task.NodeID).arg(Trimmed(task.Caption, sizeof task.Caption)));
        cell(2, 2, UsersNames().GetLongName(task.UserID));
        cell(3, 2, PriorityText(task.Priority));
        cell(1, 4, DayText(task.StartDate));
        cell(2, 4, DayText(task.StartDate + task.Duration));
        cell(3, 4, DayText(task.ClosedDate));
        document_.SetTableCell(0, 4, 1,
                               JustifiedCell(task.MemoID == 0 ? QString() : com_.MemoText(task.MemoID).trimmed()));
        // The bookmark is optional: a template without it simply gets no project name.
        if (document_.HasBookmark(QStringLiteral("cegnev")))
            document_.SetFieldResult(QStringLiteral("cegnev"), com_.ProjectName(task.TreeID));
    }
    if (Terminated() || Cancelled())
        return;
    SetActionText(Tr(QStringLiteral("rsSaving=Mentés")));
    document_.SaveAs(fileName_);
    Completed = true;
}

// --- The exporter ----------------------------------------------------------------------

bool TKXRTExport::ExportProject(const std::vector<int32_t>& taskIds)
{
    RefuseOldWordFile(Settings.FileName);
    auto* thread = new TExportThread(PPCom(), ProjectID, Settings, taskIds);
    bool completed = false;
    // The lambda writes to a local, so it relies on ExecuteToEnd returning after the job's end.
    // The return below tests completed second for the same reason. A job that left messages counts
    // as failed even if it saved.
    thread->OnFinish = [&completed](TXThread* sender) {
        completed = static_cast<TExportThread*>(sender)->Completed && sender->Messages().isEmpty();
    };
    return PPCom().EnsureProgressForm().ExecuteToEnd(thread) && completed;
}

// The template is opened and measured here, before a thread exists, so a bad one is reported by an
// exception to the caller.
bool TKXRTExport::ExportAcceptance()
{
    RefuseOldWordFile(Settings.FileName);
    RefuseOldWordFile(TemplateName);
    TWordDocument document;
    document.Open(TemplateName);
    int rows = 0;
    int columns = 0;
    if (!document.TableShape(0, rows, columns) || rows < 4 || columns < 4)
        throw EBorvikaException(
            Tr(QStringLiteral("rsAckTemplate=A(z) %1 sablon első táblázata nem legalább 4 oszlopos és 4 soros."))
                .arg(QFileInfo(TemplateName).fileName()));
    // The document is moved into the thread; the local one must not be used after this.
    auto* thread = new TExportTaskThread(PPCom(), TaskID, Settings.FileName, std::move(document));
    bool completed = false;
    thread->OnFinish = [&completed](TXThread* sender) {
        completed = static_cast<TExportTaskThread*>(sender)->Completed && sender->Messages().isEmpty();
    };
    return PPCom().EnsureProgressForm().ExecuteToEnd(thread) && completed;
}

} // namespace tasks
