/*
 * Closes a project's contract by copying task descriptions into version memos inside one
 * transaction, and reads those versions back as text lines. CloseContract hands a worker to a
 * shared progress form; the worker writes the contract record, then walks the project's nodes and
 * gives the chosen ones a frozen memo and a version record that names both node and contract.
 * ContractID is set after the commit, and CloseContract reads it to tell success. ListTaskVersions
 * follows the same links from the other end, from a node to its versions and on to the contract's
 * title.
 */
#include "app/tasks/data/PPContract.h"

#include "app/tasks/data/PPRecordReads.h"
#include "app/tasks/data/TPPCom.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/FileHelpers.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPCONT.h"
#include "schema/records/PPNODE.h"
#include "schema/records/PPNVER.h"

#include <QDate>

#include <algorithm>
#include <climits>
#include <cstring>

namespace tasks {

namespace op = engine::op;

namespace {

// Whole days counted from 30 December 1899, without a time part: 1 January 1900 gives 2.
TDateTime ContractDay() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

#pragma pack(push, 1)
struct TContractNodeKey {
    int32_t TreeID;
    int32_t ParentID;
    int32_t Position;
};
struct TContractKey1 {
    int32_t TreeID;
    int32_t Number;
};
// Packed to 12 bytes; natural alignment would put four bytes of padding before VerDate and break
// the key's layout.
struct TVersionKey {
    int32_t NodeID;
    double VerDate;
};
#pragma pack(pop)

} // namespace

TPPCloseContractThread::TPPCloseContractThread(TPPCom& com, int32_t treeId, const QString& title,
                                               const std::vector<int32_t>& taskIds, const QString& text)
    : com_(com), treeId_(treeId), title_(title), taskIds_(taskIds), text_(text)
{
    // Chosen searches by bisection, so the worker's own copy of the ids has to be sorted before
    // DoWork starts.
    std::sort(taskIds_.begin(), taskIds_.end());
}

bool TPPCloseContractThread::Chosen(int32_t nodeId) const
{
    return taskIds_.empty() || std::binary_search(taskIds_.begin(), taskIds_.end(), nodeId);
}

void TPPCloseContractThread::DoWork()
{
    TTopMan& tables = com_.Tables();
    TTopFile& contracts = *tables.Ppcont();
    TTopFile& versions = *tables.Ppnver();
    TTopFile& nodes = *tables.Ppnode();
    // Taken once, so the contract and its versions carry the same day even if midnight passes
    // during the run.
    const TDateTime today = ContractDay();

    // One transaction: the tasks are read again inside it, so what is frozen
    // is each chosen task as it is now, whatever the list showed.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsNoTransaction=Nincs futó tranzakció")));

    schema::PPCONT_Record contract{};
    contract.ContractID = com_.NextKey0(contracts);
    contract.TreeID = treeId_;
    // Seeks the project's highest number from above. With contracts 1, 2 and 3 it finds 3 and
    // gives 4; with none, the read fails or lands on another project's record, and the number is
    // 1.
    TContractKey1 numberKey{treeId_, INT32_MAX};
    schema::PPCONT_Record last{};
    contract.Number = ReadRecord(contracts, op::kGetLessOrEqual, &last, sizeof last, 1, &numberKey)
                              && last.TreeID == treeId_
                          ? last.Number + 1
                          : 1;
    contract.Closer = PrgIni().UserNumber;
    contract.Closed = today;
    // Cut by bytes after the conversion, then laid over blanks: the stored title is padded with
    // spaces and has no closing NUL.
    const QByteArray title = ToCp1250(title_.trimmed()).left(sizeof contract.Title);
    std::memset(contract.Title, ' ', sizeof contract.Title);
    std::memcpy(contract.Title, title.constData(), size_t(title.size()));
    contract.MemoID = com_.NewMemo(text_);
    uint8_t insertKey[engine::kMaxKeyLength] = {};
    if (!QuietOp(contracts, op::kInsert, &contract, sizeof contract, 0, insertKey))
        throw EBorvikaException(Tr(QStringLiteral("rsErrorInsert=Hiba az adat rögzítése közben")));

    int32_t versionId = com_.NextKey0(versions);
    schema::PPNODE_Record node{};
    // The walk starts at parent -1, position 0 of the project and ends at the first node of
    // another project.
    TContractNodeKey key{treeId_, -1, 0};
    for (bool found = ReadRecord(nodes, op::kGetGreaterOrEqual, &node, sizeof node, 1, &key);
         found && node.TreeID == treeId_; found = ReadRecord(nodes, op::kGetNext, &node, sizeof node, 1, &key)) {
        // Leaving here passes over Commit and keeps ContractID at -1, so CloseContract returns
        // false.
        if (Stopped())
            return;
        SetActionText(FromCp1250(QByteArrayView(node.Caption, sizeof node.Caption)).trimmed());
        if (!Chosen(node.NodeID))
            continue;
        // Deleted tasks are frozen like the others.
        const int32_t frozen = com_.NewMemo(node.MemoID == 0 ? QString() : com_.MemoText(node.MemoID));
        // The node and its version record share this one memo.
        node.FrozenMemo = frozen;
        // FrozenMemo is no part of the key being walked, so the updated node keeps its place and
        // the next read goes on from it.
        if (!QuietOp(nodes, op::kUpdate, &node, sizeof node, 1, &key))
            RaiseUpdateError();
        schema::PPNVER_Record version{};
        version.VersionID = versionId++;
        version.NodeID = node.NodeID;
        version.VerDate = today;
        version.ContractID = contract.ContractID;
        version.MemoID = frozen;
        if (!QuietOp(versions, op::kInsert, &version, sizeof version, 0, insertKey))
            RaiseInsertError();
        // Counts the frozen tasks, not the nodes passed over.
        ++Position;
    }
    // Catches a stop asked for during the last node, after which the loop's own check does not run
    // again.
    if (Stopped())
        return;
    transaction.Commit();
    ContractID = contract.ContractID;
}

TfrmThread& TPPCom::EnsureProgressForm()
{
    if (!progressForm_) {
        // The form is made at the first call and kept for later ones. The deleter uses
        // deleteLater, so the form goes from the event loop and not in the middle of one of its
        // own handlers.
        progressForm_ = std::shared_ptr<TfrmThread>(new TfrmThread, [](TfrmThread* form) { form->deleteLater(); });
        progressForm_->SetStepping(true);
        progressForm_->SetTitle(Tr(QStringLiteral("rsFeldolgozas=Feldolgozás...")));
    }
    return *progressForm_;
}

bool TPPCom::CloseContract(int32_t treeId, const QString& title, const std::vector<int32_t>& taskIds,
                           const QString& text)
{
    auto* thread = new TPPCloseContractThread(*this, treeId, title, taskIds, text);
    bool closed = false;
    // The callback writes to a local of this call, so it must have run before ExecuteToEnd
    // returns.
    thread->OnFinish = [&closed](TXThread* sender) {
        closed = static_cast<TPPCloseContractThread*>(sender)->ContractID != -1;
    };
    return EnsureProgressForm().ExecuteToEnd(thread) && closed;
}

void TPPCom::ListTaskVersions(int32_t nodeId, QStringList& lines)
{
    lines.clear();
    TTopMan& tables = Tables();
    TTopFile& versions = *tables.Ppnver();
    TTopFile& contracts = *tables.Ppcont();
    schema::PPNVER_Record version{};
    // The date -1 sorts before the real days, so the walk begins at the node's oldest version.
    TVersionKey key{nodeId, -1.0};
    bool first = true;
    for (bool found = ReadRecord(versions, op::kGetGreaterOrEqual, &version, sizeof version, 1, &key);
         found && version.NodeID == nodeId;
         found = ReadRecord(versions, op::kGetNext, &version, sizeof version, 1, &key)) {
        schema::PPCONT_Record contract{};
        int32_t contractId = version.ContractID;
        // A version without its contract raises, and lines then keeps what was gathered before it.
        if (!ReadRecord(contracts, op::kGetEqual, &contract, sizeof contract, 0, &contractId)) {
            const QString text = Tr(QStringLiteral("rsNotFoundCont=Nem található szerződéskötés-rekord (PPCont: %d)"));
            throw EBorvikaException(QString(text).replace(QStringLiteral("%d"), QString::number(version.ContractID)));
        }
        if (!first)
            lines << QString(60, u'-');
        first = false;
        const QString title = FromCp1250(QByteArrayView(contract.Title, sizeof contract.Title)).trimmed();
        // A version reads as its date and contract title, the memo's lines and an empty line; a
        // dashed line parts it from the one before.
        lines << QStringLiteral("%1 - %2").arg(DateToText(version.VerDate), title);
        ReadMemo(version.MemoID, lines, false);
        lines << QString();
    }
}

} // namespace tasks
