// The open invoices of the partner by ageing group with the three totals
// above them: the list of "Szá&llító kintlevőség" and of "Kintlevőségek".
#pragma once

#include <QByteArrayView>
#include <QWidget>

class QLabel;
class QTreeWidget;
class TDMFkw32;

class TReceivablesView : public QWidget {
public:
    // btip 1 lists customer invoices, 2 supplier invoices; listName names the list.
    TReceivablesView(int btip, const QString& listName, QWidget* parent);

    void Load(QByteArrayView partner, TDMFkw32& data);

    QTreeWidget* List = nullptr;
    QLabel* Open = nullptr;     // "Kintlevőség:"
    QLabel* NotDue = nullptr;   // "Lejárat előtt:"
    QLabel* Overdue = nullptr;  // "Lejárt:"
    QLabel* GroupsNote = nullptr;  // shown when the settings name more groups than they keep

private:
    int btip_;
};
