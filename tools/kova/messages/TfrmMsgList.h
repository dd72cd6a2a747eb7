// "Üzenetek": the stand-alone message list, one message frame with the
// message commands. Made once, kept hidden when closed.
#pragma once

#include <QMainWindow>

class QAction;
class QActionGroup;

namespace kova::common {
class TKovaCom;
}

namespace kova::messages {

class TFrameMsg;

class TfrmMsgList : public QMainWindow {
    Q_OBJECT
public:
    TfrmMsgList(common::TKovaCom& com, QWidget* owner);
    ~TfrmMsgList() override;

    // The frame in the view, reloaded under "Elemek betöltése...".
    void ShowView(int view);
    TFrameMsg* Frame() const { return frame_; }

private:
    QAction* AddAction(const QString& name, const QString& caption, const QString& hint, const QKeySequence& key);
    void UpdateActions();
    void NewMessage();

    common::TKovaCom& com_;
    TFrameMsg* frame_;
    QActionGroup* views_;
    QAction* aOpen_;
    QAction* aEdit_;
    QAction* aForward_;
    QAction* aClose_;
    QAction* aSave_;
};

}  // namespace kova::messages
