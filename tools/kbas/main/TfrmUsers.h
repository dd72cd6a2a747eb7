// "Felhasználók": the users of the knowledge base with their unread counts,
// a new user, a changed user ("Restart the program": rights are read at the
// login) and "Mark as Read". "Felhasználó" (TfrmUserProp) edits one user's
// name, password, e-mail and the ten rights; it is made once with the users
// window and keeps the values of its last use.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class TTopFile;

namespace kbas {

class TfrmUserProp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUserProp(QWidget* parent = nullptr);
    void Fill(const QString& name, const QString& eMail, uint32_t rights);
    uint32_t Rights() const;

    QLineEdit* edtName;
    QLineEdit* edtPassword;
    QLineEdit* edtEMail;
    QCheckBox* cbRights[10];
    QPushButton* BtnRendben;
    QPushButton* BtnPardon;

private:
    void Ok();
};

class TfrmUsers : public QDialog {
    Q_OBJECT
public:
    TfrmUsers(TTopFile& users, TTopFile& marks, QWidget* parent = nullptr);
    // Refills the list as activation does.
    void Fill();

    QTreeWidget* lvUsers;
    QPushButton* btnNew;
    QPushButton* btnChange;
    QPushButton* btnClose;
    QAction* mnuMarkAsRead;
    TfrmUserProp* Prop;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void NewUser();
    void ChangeUser();
    void MarkAsRead();

    TTopFile& users_;
    TTopFile& marks_;
};

} // namespace kbas
