// The message tree: by project (0), my active messages (1), by responsible
// (2) and by sender (3). Group nodes load their messages when first
// expanded; in view 1 a timer polls the user's messages on a worker thread
// and updates or appends their nodes. The frame stops its poll and waits for
// it before it goes, so no poll calls into a frame that is gone.
#pragma once

#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/messages/TPollMsgThread.h"

#include <QHash>
#include <QPointer>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::messages {

class TMsgItem;

class TFrameMsg : public common::TKovaMessageFrame {
    Q_OBJECT
public:
    // Node kinds besides the message node (1).
    enum { ProjectNode = 0, ResponsibleNode = 2, SenderNode = 3 };

    TFrameMsg(common::TKovaCom& com, QWidget* parent);
    ~TFrameMsg() override;

    void Setup(int viewMode) override;
    int ViewMode() const override { return view_; }
    void SetViewMode(int viewMode) override { view_ = viewMode; }
    void SetHostWindow(QWidget* host) override { host_ = host; }
    // A view outside 0 to 3 raises "Nem megjeleníthető üzenet-nézet"; the
    // tree keeps what was added before an error.
    void Reload() override;
    void Refresh() override { Reload(); }
    void RefreshFocusedMessage() override;
    void SetPolling(bool on) override;

    int32_t FocusedMessageID() const override;
    bool IsMessageFocused() const override;
    bool CanForwardFocused() const override;
    bool CanCloseFocused() const override;
    bool CanConvertFocused() const override;
    void OpenFocusedMessage() override;

    void ColumnsDialog() override;
    void DefaultColumns() override;
    void Cleanup() override;

    // The focused node's record; nullptr without one.
    const data::TMessageNodeData* FocusedNode() const;
    // One message read again into the record; a message that is gone
    // raises "Nem található a(z) %d kódú üzenet rekord.".
    void RefreshNode(data::TMessageNodeData& node);

    // The poll: started by the timer in view 1 while the program is the
    // active one; the timer stays off until the poll ended.
    void StartPoll();
    bool Polling() const { return poll_ != nullptr; }
    QTimer* PollTimer() const { return timerPoll_; }
    QTreeWidget* Tree() const { return tree_; }
    // What the poll reads (the user's active messages); a host or a test may
    // wrap it.
    TPollMsgThread::TRowSource PollSource;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A poll ended (also by an error), its nodes all placed.
    void PollFinished();

private:
    void TimerTick();
    void PollRow(const TPollMsgThread::TPolled& polled);
    void PollDone();
    // Stops a running poll and waits for it.
    void EndPoll();
    void LoadTopLevel();
    void ExpandNode(QTreeWidgetItem* item);
    TMsgItem* AddNode(QTreeWidgetItem* parent, const data::TMessageNodeData& node, bool hasChildren);
    void LoadChildren(TMsgItem* item);
    void UpdateItem(TMsgItem* item);
    void ClearTree();
    bool PollingWanted() const;

    common::TKovaCom& com_;
    QTreeWidget* tree_;
    QTimer* timerPoll_;
    QPointer<QWidget> host_;
    int view_ = 0;
    bool pollingOn_ = true;
    TPollMsgThread* poll_ = nullptr;
    QHash<int, TMsgItem*> byMessageId_;
    // View 1's messages as stored when listed or last polled: the poll
    // hands on only the rows that differ.
    TPollMsgThread::TListedRows listedRows_;
};

}  // namespace kova::messages
