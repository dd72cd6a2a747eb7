// "Postafiók beállítása": the knowledge base's mailbox, edited where the
// receive command reads it. The password is never shown back; an empty
// field keeps the one stored, sealed.
#pragma once

#include <QDialog>

class QLineEdit;
class TBtnPardon;
class TBtnRendben;

namespace kbas {

class TfrmMailAccount : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMailAccount(QWidget* parent = nullptr);

    QLineEdit* edtHost;
    QLineEdit* edtPort;
    QLineEdit* edtUser;
    QLineEdit* edtPassword;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

    // Stores the mailbox; a fault is said and the window stays open with
    // what was typed.
    void accept() override;

protected:
    void done(int result) override;

private:
    void Refuse(QLineEdit* field, const QString& message);
};

// The dialog over the stored mailbox; true when it was stored.
bool EditMailAccount(QWidget* parent);

} // namespace kbas
