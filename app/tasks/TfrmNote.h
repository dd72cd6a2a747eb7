// "Új feljegyzés": asks the text of a note, for a task's notes and for a
// memo the voucher engine appends a signed note to. It keeps its placement.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class TXButton;

class TfrmNote : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNote(QWidget* owner);
    ~TfrmNote() override;

    // The note typed, trimmed, and true on OK (blanks only give an empty
    // text); an empty text and false otherwise. A caption replaces the
    // window's own.
    static bool Execute(QString& text, const QString& caption, QWidget* owner = nullptr);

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
