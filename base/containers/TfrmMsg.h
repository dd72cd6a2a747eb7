// "Üzenet": a read-only text of message lines with "Nyomtat" to print it and
// "Mentés..." to keep it in a text file; worker threads and loaders show
// their collected lines in it.
#pragma once

#include <QDialog>

class QTextEdit;
class TBtnPardon;
class QPushButton;

class TfrmMsg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMsg(QWidget* parent = nullptr);
    ~TfrmMsg() override;

    void SetText(const QString& text);
    void ClearText();
    void AddLine(const QString& text);
    QString Text() const;
    // Writes the lines to the file; false when it cannot be written.
    bool SaveTo(const QString& fileName) const;

    QTextEdit* Memo;
    TBtnPardon* BtnPardon1;
    QPushButton* btnPrint;
    QPushButton* btnSave;

private:
    void btnPrintClick();
    void btnSaveClick();
};
