/*
 * Walks the user's messages for the poll and passes new or changed ones to the row handler in
 * batches of up to BatchSize. Work opens the query built by the row source, skips each row equal
 * to its listed copy and fills nodes for the rest. AssignedMessagesSource supplies a source that
 * opens the messages assigned to a user.
 */
#include "tools/kova/messages/TPollMsgThread.h"

#include "tools/kova/data/TKovaDM.h"

namespace kova::messages {


TPollMsgThread::TPollMsgThread(data::TKovaDM& dm, data::TKovaCaches& caches, int userId, TRowSource source,
                               TListedRows listed, TRowHandler onRow, TDoneEvent onDone)
    : kova::TXThread(std::move(onDone)), dm_(dm), caches_(caches), userId_(userId), source_(std::move(source)),
      listed_(std::move(listed)), onRow_(std::move(onRow))
{
    SetCaption(QStringLiteral("Üzenetek letöltése"));
}

void TPollMsgThread::Work()
{
    SetActionText(QStringLiteral("Adatok lekérdezése..."));
    data::KovaQueryPtr query = source_(userId_);
    query->Open();
    data::TKovaMessages messages(dm_, caches_);
    int count = 0;
    TNodes batch;
    try {
        for (; !query->Eof() && !Terminated(); query->Next()) {
            // Skipped rows count too, so the progress text tells the rows walked, not the nodes
            // handed on.
            ++count;
            TPolled polled{data::ReadMessageRow(*query), {}};
            // Most polls find the listed messages as they were.
            const auto listed = listed_.constFind(polled.Row.MsgID);
            if (listed != listed_.cend() && *listed == polled.Row)
                continue;
            data::InitMessageNodeData(polled.Node);
            messages.FillMessageNode(polled.Row, polled.Node);
            batch.push_back(std::move(polled));
            if (int(batch.size()) == BatchSize) {
                SetActionText(QStringLiteral("Rekordok: %1").arg(count));
                onRow_(std::move(batch));
                // A moved-from vector has no promised content; clear makes it surely empty.
                batch.clear();
            }
        }
    } catch (...) {
        query->Close();
        throw;
    }
    // The short rest goes out here, also when Terminated ended the loop: 250 changed rows make
    // 100, 100 and 50.
    if (!batch.empty()) {
        SetActionText(QStringLiteral("Rekordok: %1").arg(count));
        onRow_(std::move(batch));
    }
    SetActionText(QStringLiteral("Lezárás..."));
    query->Close();
}

TPollMsgThread::TRowSource AssignedMessagesSource(data::TKovaDM& dm, data::TKovaCaches& caches)
{
    // Captures references, so dm and caches must outlive every copy of the source.
    return [&dm, &caches](int userId) { return data::TKovaMessages(dm, caches).OpenMessagesAssignedTo(userId); };
}

}  // namespace kova::messages
