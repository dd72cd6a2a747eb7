// "Dokumentum": the small dialog beside the filled document in the desktop's
// editor. "Nyomtatás" and "Mentés" hand the copy the user saved back to the
// report, "Bezárás" (and Esc) ends the work on it.
#pragma once

#include <QDialog>

class QLabel;
class TXButton;

class TfrmWordDocument : public QDialog {
    Q_OBJECT
public:
    // The dialog's results: the report's events.
    enum { mrClose = 1, mrPrint = 2, mrSave = 3 };

    explicit TfrmWordDocument(const QString& file, QWidget* parent = nullptr);

    QLabel* lblFile;
    TXButton* BtnNyomtatas;
    TXButton* BtnMentes;
    TXButton* BtnBezaras;

    void reject() override { done(mrClose); }
};

// The dialog modally beside the file: the user's answer (mrClose, mrPrint,
// mrSave), 0 when a command file ended the dialog. The program registers it
// as the word document's opener (Openers.h).
int ShowWordDocument(QWidget* owner, const QString& file);
