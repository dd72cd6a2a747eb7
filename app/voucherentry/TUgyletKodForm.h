// "Ügyleti kódok": the EU transaction kinds, one chosen for the item row's
// transaction-code column. The list is the system's, refilled at every show.
#pragma once

#include <QDialog>

class QTreeWidget;
class TXButton;

class TUgyletKodForm : public QDialog {
    Q_OBJECT
public:
    explicit TUgyletKodForm(QWidget* owner);

    QTreeWidget* XLV = nullptr;  // "Megnevezés", "Kód"
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The "Kód" of the selected row; 0 when none is selected.
    int SelectedCode() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};
