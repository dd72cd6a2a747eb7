// "Üzenet" (one message): its header, its whole history and the actions on
// it. One window per message; each action hides the window, runs through
// the service object, tells OnChanged and closes the window.
#pragma once

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QTextBrowser;
class QWidget;

namespace kova {
class TExpandBox;
class THotLabel;
}

namespace kova::common {
class TKovaCom;
}

namespace kova::messages {

class TfrmModMsg : public QMainWindow {
    Q_OBJECT
public:
    TfrmModMsg(common::TKovaCom& com, QWidget* owner);
    ~TfrmModMsg() override;

    // A message without a row raises "Nem található a(z) %d kódú üzenet
    // rekord.".
    void LoadMessage(int messageId);
    int MessageID() const { return messageId_; }
    // Compact: 32 pixels, subject, sender and date on one line; full: 118
    // pixels, a field a line.
    void SetCompactHeader(bool compact);
    bool CompactHeader() const { return compact_; }

    std::function<void(TfrmModMsg* window, int messageId)> OnChanged;

private:
    QAction* AddAction(const QString& name, const QString& caption, const QString& hint, const QKeySequence& key);
    void RunAction(const std::function<void()>& operation);
    void UpdateActions();

    common::TKovaCom& com_;
    int messageId_ = -1;
    int ownerId_ = -1;
    int projectId_ = -1;
    int assignId_ = -1;
    bool compact_ = false;
    QWidget* header_;
    QWidget* fullHeader_;
    QLabel* lbCompact_;
    kova::THotLabel* lbSender_;
    QLabel* lbDate_;
    QLabel* lbSubject_;
    QLabel* lbType_;
    kova::THotLabel* lbProject_;
    kova::THotLabel* lbAssign_;
    kova::TExpandBox* expandBox_;
    QTextBrowser* reHistory_;
    QAction* aEdit_;
    QAction* aAssign_;
    QAction* aClose_;
    QAction* aCloseAndSave_;
    QAction* aCompactHeader_;
};

}  // namespace kova::messages
