// "Új feljegyzés": asks the text of a note for a memo. The task manager's
// note window in its least form: the text and the two buttons.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class TXButton;

class TfrmNote : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNote(QWidget* owner);

    QPlainTextEdit* Memo = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    QString Text() const;
};
