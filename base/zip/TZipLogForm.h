// "ZipLogForm": the zip component's log in a read-only memo, with a print
// button and "Rendben".
#pragma once

#include <QDialog>

class QPrinter;
class TBtnRendben;
class TXButton;
class TXMemo;

class TZipLogForm : public QDialog {
    Q_OBJECT
public:
    explicit TZipLogForm(QWidget* parent = nullptr);

    TXMemo* Memo;
    TXButton* BtnNyomtat;
    TBtnRendben* BtnRendben;

    // The lines onto the printer (the print button asks for it first).
    void Print(QPrinter& printer) const;
};
