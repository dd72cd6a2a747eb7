// "Új feljegyzés": asks the text of a note for a memo. The task manager's
// note window in its least form: the text and the two buttons; and the
// signed note appended to a memo through it.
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

// Asks a note ("Új feljegyzés", caption when given) and appends it to the
// memo after an empty line (none on an empty memo), then a line of the
// logged-in user's name and "yyyy.mm.dd hh:nn"; false when the note was
// cancelled or blank.
bool AppendNote(QPlainTextEdit& memo, const QString& caption);
