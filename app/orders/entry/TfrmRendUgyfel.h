// The customer's figures beside an order being entered ("Info"): its
// invoices with their settlements and what it owes, its last purchase, its
// credit limit and its totals.
#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;
class TTopMan;

namespace orders {

class TfrmRendUgyfel : public QDialog {
    Q_OBJECT
public:
    TfrmRendUgyfel(QWidget* owner, TTopMan& man);

    QTreeWidget* Lista = nullptr;
    QLabel* UtolsoVasarlas = nullptr;
    QLabel* HitelLimit = nullptr;
    QLabel* OsszesTartozas = nullptr;
    QLabel* OsszesVasarlas = nullptr;

    // The partner's figures; the caption is its code and name.
    void Fill(const QByteArray& partner, const QString& name, double creditLimit);

private:
    TTopMan& man_;
};

} // namespace orders
