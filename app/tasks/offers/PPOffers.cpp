/*
 * Builds two sheet windows: the price offer of a project and the list of its contract closings.
 * ProjectTender prepares the window and its writer, then hands a TTenderThread to the progress
 * form; the worker loads the task table, walks it depth first from the rows with parent -1 and
 * ends with the summary formulas. Its cells go through Synchronize, as the sheet belongs to the
 * window thread. Both builders keep the window in a unique_ptr until it is shown, so an early exit
 * leaves none behind. ContractsSheet reads its records directly, without a worker.
 */
#include "app/tasks/offers/PPOffers.h"

#include "app/frames/listings/TListingForm.h"
#include "app/records/users/TUsersNames.h"
#include "app/tasks/data/PPRecordReads.h"
#include "app/tasks/data/PPWorkTime.h"
#include "app/tasks/data/TPPCom.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/TextHelpers.h"
#include "base/memory/TMemTable.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPCONT.h"

#include <QApplication>

#include <climits>
#include <memory>

namespace tasks {

namespace op = engine::op;

namespace {

constexpr int kTextLeft = 6;
constexpr int kTwoDecimals = 5;
constexpr int kDecimals = 12;
// A formula shown as the amounts are: grouped, with the rounding's decimals.
constexpr int kFormula = 100 + kDecimals;
constexpr int kColumns = 3;
const QString kListCode = QStringLiteral("frmPPMain");

#pragma pack(push, 1)
// Packed so that its eight bytes can be passed as raw memory for the search key of index 1 in the
// contract file: the project first, then the number.
struct TContractNumberKey {
    int32_t TreeID;
    int32_t Number;
};
#pragma pack(pop)

// The override cursor for the time of one step, restored however it ends.
class THourglass {
public:
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    // A copy would pop Qt's stack of override cursors once more than it was pushed.
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

} // namespace

TTenderThread::TTenderThread(TTopMan& tables, int32_t treeId, int32_t startTask, TMemTable& table)
    : tables_(tables), treeId_(treeId), startTask_(startTask), table_(table)
{
}

void TTenderThread::DoWork()
{
    SetTitle(Tr(QStringLiteral("rsProjectTender=Projekt árajánlat")));
    SetActionText(Tr(QStringLiteral("rsInit=Inicializálás")));
    LoadProjectTasks(tables_, treeId_, table_);
    // Adds up the top-level rows alone: a task of 5 days with children of 2 and 3 adds 5, whatever
    // levels are shown.
    TotalDays = 0;
    TProjectTaskRow row;
    for (bool found = FirstChild(-1, row); found && row.ParentID == -1 && !Stopped();
         found = table_.Execute(mtNext, &row)) {
        if (startTask_ != -1 && row.NodeID != startTask_)
            continue;
        WriteTaskRow(row, 0);
        TotalDays += row.Duration;
        // With mode 2 and limit 1 this holds at level 0 and fails at level 1, so the top tasks and
        // their direct children are written.
        if (WithChildren(0)) {
            // The recursion walks the same table and moves its current row; without the saved
            // position mtNext would go on from the last descendant instead of this row.
            table_.PushPosition();
            WriteTaskChildren(row.NodeID, 1);
            table_.PopPosition();
        }
    }
    // A stopped run still closes its sheet with the summary.
    Synchronize([this] { WriteSummary(); });
}

bool TTenderThread::FirstChild(int32_t parentId, TProjectTaskRow& row)
{
    row = TProjectTaskRow{};
    row.ParentID = parentId;
    // The lowest possible Position makes the search land on the first child; when the parent has
    // none it lands on another parent's row or fails, and the test below turns both into false.
    row.Position = INT32_MIN;
    return table_.Execute(mtGreaterOrEqual, &row) && row.ParentID == parentId;
}

void TTenderThread::WriteTaskChildren(int32_t parentId, int level)
{
    TProjectTaskRow row;
    for (bool found = FirstChild(parentId, row); found && row.ParentID == parentId && !Stopped();
         found = table_.Execute(mtNext, &row)) {
        WriteTaskRow(row, level);
        if (WithChildren(level)) {
            table_.PushPosition();
            WriteTaskChildren(row.NodeID, level + 1);
            table_.PopPosition();
        }
    }
}

void TTenderThread::WriteTaskRow(const TProjectTaskRow& row, int level)
{
    // row is captured by reference, which relies on Synchronize not returning before the cells are
    // written.
    Synchronize([&] {
        if (level == 0)
            writer_->StyleHighlight(1, kColumns, writer_->Book->Row(), 1, false);
        writer_->WriteCell(1, QStringLiteral("#%1").arg(row.NodeID), kTextLeft);
        writer_->WriteCellEx(2, ProjectTaskCaption(row), kTextLeft, level == 0 ? 1 : 0, 0);
        // Two decimals, so that the rows add up to the total the price uses.
        writer_->WriteFloat(3, 2, row.Duration, kTwoDecimals);
        writer_->NewLine();
    });
}

void TTenderThread::WriteSummary()
{
    TF1Pri& w = *writer_;
    w.StyleGrandTotalRow(1, kColumns, w.Book->Row(), 1);
    w.WriteCell(2, Tr(QStringLiteral("rsSumDay=Ráfordítás összesen, napban")), kTextLeft);
    w.WriteFloat(3, 2, TotalDays, kTwoDecimals);
    w.NewLine();
    w.StyleInfoRows(1, kColumns, w.Book->Row(), 3);
    w.WriteCell(2, Tr(QStringLiteral("rsNapidij=Napidíj")), kTextLeft);
    w.WriteCellEx(3, QString::number(dailyFee_, 'f', Sysr().kpkerekit), kDecimals, 0, Sysr().kpkerekit);
    w.NewLine();
    w.WriteCell(2, Tr(QStringLiteral("rsAllowance=Engedmény")) + QStringLiteral(" %"), kTextLeft);
    w.WriteFloat(3, 2, discount_, kTwoDecimals);
    w.NewLine();
    // The formulas count back from here: r-3 holds the days, r-2 the daily fee, r-1 the percent
    // and r the discount amount. With 10 days, a fee of 50000 and 10 percent, row r gives 50000
    // and the price below it 500000 - 50000 = 450000. A row put in between must shift these
    // numbers.
    const int r = w.Book->Row();
    w.WriteCell(2, Tr(QStringLiteral("rsAllowance=Engedmény")), kTextLeft);
    w.WriteCellEx(3, QStringLiteral("C%1*C%2*C%3/100").arg(r - 3).arg(r - 2).arg(r - 1), kFormula, 0,
                  Sysr().kpkerekit);
    w.NewLine();
    w.StyleHighlight(1, kColumns, w.Book->Row(), 1, false);
    w.WriteCell(2, Tr(QStringLiteral("rsProjectPrice=Ajánlott projekt költség")), kTextLeft);
    w.WriteCellEx(3, QStringLiteral("C%1*C%2-C%3").arg(r - 3).arg(r - 2).arg(r), kFormula, 0, Sysr().kpkerekit);
    w.NewLine();
}

void WriteTenderHeader(TF1Pri& writer)
{
    writer.WritePageHeader(Tr(QStringLiteral("rsProjectTender=Projekt árajánlat")), kListCode);
    writer.StyleColumnHeader(1, kColumns, writer.Book->Row(), 1);
    const QStringList headers{Tr(QStringLiteral("rsKod=Kód")), Tr(QStringLiteral("rsMegnevezes=Megnevezés")),
                              Tr(QStringLiteral("rsnapok=Napok"))};
    writer.WriteRow(1, headers.join(u'|'), QStringLiteral("ccc"));
    writer.NewLine();
}

TF1Form* ProjectTender(TPPCom& com, int32_t treeId, int32_t startTask, int mode, int level, double dailyFee,
                       double discount, TMemTable& table, QWidget* owner)
{
    DefineProjectTaskTable(table);
    auto sheet = std::make_unique<TF1Form>(owner);
    sheet->setObjectName(QStringLiteral("frmTender"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(Tr(QStringLiteral("rsProjectTender=Projekt árajánlat")));
    bool completed = false;
    {
        TF1Pri* writer = nullptr;
        TF1Pri pri(sheet->F1Book(), [&writer] { WriteTenderHeader(*writer); },
                   IntListToText({8, 25, 8}), listings::CurrentListingOptions().pageFeed);
        // The header callback needs the writer it is itself passed to, so it goes through this
        // pointer, which must be set before a page is started.
        writer = &pri;
        pri.NewPage(false);
        auto* thread = new TTenderThread(com.Tables(), treeId, startTask, table);
        thread->SetWriter(&pri);
        thread->SetMode(mode);
        thread->SetLevelLimit(level);
        thread->SetDailyFee(dailyFee);
        thread->SetDiscount(discount);
        // The thread works on pri and table, so the run has to end inside this block.
        completed = com.EnsureProgressForm().ExecuteToEnd(thread);
    }
    // sheet still owns the window here, so returning destroys it together with the rows written so
    // far.
    if (!completed)
        return nullptr;
    // The discount and the price are formulas, so they are worked out before the window appears.
    sheet->F1Book().Recalc();
    sheet->show();
    return sheet.release();
}

static void WriteContractsHeader(TF1Pri& writer, const QString& projectName)
{
    writer.WritePageHeader(Tr(QStringLiteral("rsSzerzodesKotesek=Szerződéskötések")), kListCode);
    writer.StyleInfoRows(1, kColumns, writer.Book->Row(), 1);
    writer.WriteCell(1, Tr(QStringLiteral("rsProject=Projekt")) + u':', kTextLeft);
    writer.WriteCell(2, projectName, kTextLeft);
    writer.NewLine();
    writer.NewLine();
    writer.StyleColumnHeader(1, kColumns, writer.Book->Row(), 1);
    const QStringList headers{Tr(QStringLiteral("rsDatum=Dátum")), Tr(QStringLiteral("rsSubject=Téma")),
                              Tr(QStringLiteral("rsUser=Felhasználó"))};
    writer.WriteRow(1, headers.join(u'|'), QStringLiteral("ccc"));
    writer.NewLine();
}

TF1Form* ContractsSheet(TPPCom& com, int32_t treeId, QWidget* owner)
{
    THourglass hourglass;
    auto sheet = std::make_unique<TF1Form>(owner);
    sheet->setObjectName(QStringLiteral("frmContracts"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(Tr(QStringLiteral("rsSzerzodesKotesek=Szerződéskötések")));
    const QString projectName = com.ProjectName(treeId);
    {
        TF1Pri* writer = nullptr;
        TF1Pri pri(sheet->F1Book(), [&writer, &projectName] { WriteContractsHeader(*writer, projectName); },
                   RepeatIntList(kColumns, 15), listings::CurrentListingOptions().pageFeed);
        writer = &pri;
        pri.NewPage(false);
        TTopFile& contracts = *com.Tables().Ppcont();
        schema::PPCONT_Record contract{};
        // Number 0 with GetGreaterOrEqual finds the project's lowest number from 0 up; the loop
        // ends at the first record of another project.
        TContractNumberKey key{treeId, 0};
        for (bool found = ReadRecord(contracts, op::kGetGreaterOrEqual, &contract, sizeof contract, 1, &key);
             found && contract.TreeID == treeId;
             found = ReadRecord(contracts, op::kGetNext, &contract, sizeof contract, 1, &key)) {
            pri.WriteCell(1, DateToText(contract.Closed), kTextLeft);
            // Title is a fixed-length field, so its size is passed along and the blanks around the
            // text are cut off.
            pri.WriteCell(2, FromCp1250(QByteArrayView(contract.Title, sizeof contract.Title)).trimmed(), kTextLeft);
            pri.WriteCell(3, UsersNames().GetLongName(contract.Closer), kTextLeft);
            pri.NewLine();
        }
    }
    sheet->show();
    return sheet.release();
}

} // namespace tasks
