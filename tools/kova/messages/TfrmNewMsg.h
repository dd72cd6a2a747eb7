// "Üzenet": a new message to one responsible in one project. Send stores the
// message and its first version in one transaction and mails the
// responsible only once that is committed (KuldesUzenetfelvetelkor), so no
// mail tells of a message that was rolled back; a mail that fails is shown
// and the message stays stored.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kova::common {
class TKovaCom;
}

namespace kova::messages {

class TfrmNewMsg : public QWidget {
    Q_OBJECT
public:
    TfrmNewMsg(common::TKovaCom& com, QWidget* owner);
    ~TfrmNewMsg() override;

    // The project (-1 none) and its name; with no responsible chosen yet,
    // the project's contact. A project without a row raises.
    void SetProject(int projectId);
    int ProjectID() const { return projectId_; }
    // The type's item (the first when it is not listed) and its icon.
    void SelectType(int typeId);
    // Stores the message; its ID. Raises when it could not be stored.
    int Send();
    // The mail's lines about the message as it stands, dated at the time.
    QStringList BuildMailBody(const QDateTime& now) const;

    // Told of the project and the new message once it is stored.
    std::function<void(int projectId, int messageId)> OnSent;

private:
    void UpdateOk();
    void UpdateTypeIcon();
    void OkClicked();
    void MailResponsible(int assignId);

    common::TKovaCom& com_;
    QLineEdit* edSubject_;
    QComboBox* cbAssign_;
    QComboBox* cbType_;
    QLabel* imgType_;
    QLabel* lbProject_;
    QTextEdit* reText_;
    QPushButton* btnOk_;
    int projectId_ = -1;
};

}  // namespace kova::messages
