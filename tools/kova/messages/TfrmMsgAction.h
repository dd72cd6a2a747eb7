// "Üzenet" (the action dialog): a comment, a forward to another responsible
// or a close of one message. The service object prepares it (subject and
// responsible) and saves what it hands back; a save that failed opens it
// again with the text still there, since only preparing empties it.
#pragma once

#include "tools/kova/common/KovaActions.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kova::common {
class TKovaCom;
}

namespace kova::messages {

class TfrmMsgAction : public QDialog, public common::TKovaMessageActionDialog {
    Q_OBJECT
public:
    TfrmMsgAction(common::TKovaCom& com, QWidget* owner);
    ~TfrmMsgAction() override;

    // A new action: the subject, an empty comment.
    void SetSubject(const QString& subject) override;
    void SetAssign(int userId) override;
    void SetAssignMode(bool canChange) override;
    bool Execute() override;
    common::TMessageActionInput Answer() const override;

private:
    void UpdateOk();

    common::TKovaCom& com_;
    QLineEdit* edSubject_;
    QComboBox* cbAssign_;
    QTextEdit* reText_;
    QPushButton* btnOk_;
    int currentAssign_ = -1;
};

}  // namespace kova::messages
