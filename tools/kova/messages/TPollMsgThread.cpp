#include "tools/kova/messages/TPollMsgThread.h"

#include "tools/kova/data/TKovaDM.h"

namespace kova::messages {

TPollMsgThread::TPollMsgThread(data::TKovaDM& dm, data::TKovaCaches& caches, int userId, TRowSource source,
                               TRowHandler onRow, TDoneEvent onDone)
    : kova::TXThread(std::move(onDone)), dm_(dm), caches_(caches), userId_(userId), source_(std::move(source)),
      onRow_(std::move(onRow))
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
    try {
        for (; !query->Eof() && !Terminated(); query->Next()) {
            SetActionText(QStringLiteral("Rekordok: %1").arg(++count));
            data::TMessageNodeData node;
            data::InitMessageNodeData(node);
            messages.FillMessageNode(*query, node);
            onRow_(node);
        }
    } catch (...) {
        query->Close();
        throw;
    }
    SetActionText(QStringLiteral("Lezárás..."));
    query->Close();
}

TPollMsgThread::TRowSource AssignedMessagesSource(data::TKovaDM& dm, data::TKovaCaches& caches)
{
    return [&dm, &caches](int userId) { return data::TKovaMessages(dm, caches).OpenMessagesAssignedTo(userId); };
}

}  // namespace kova::messages
