// "Kompenzálás" (KOMP): a partner's open customer invoices (left) offset
// against its open supplier invoices (right). The user ticks items on both
// sides until the ticked totals balance (the selected row of the larger
// side taken in part); "&Kompenzálás" writes the settling vouchers in one
// transaction and lists again; "F&unkciók" opens the letters of the
// compensations made (TKompPrint).
#pragma once

#include "app/banking/clearing/rules/Compensation.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TSuperIO;
class TTopMan;

namespace clearing {

class TKomp : public QDialog {
    Q_OBJECT
public:
    explicit TKomp(QWidget* owner);
    ~TKomp() override;

    TSuperIO* PartnerIO = nullptr;
    QLabel* PartnerName = nullptr;
    TSuperIO* Datum = nullptr;
    QTreeWidget* XLVevo = nullptr;
    QTreeWidget* XLVszallito = nullptr;
    QLabel* VevoSum = nullptr;
    QLabel* VevoKomp = nullptr;
    QLabel* SzallSum = nullptr;
    QLabel* SzallKomp = nullptr;
    QPushButton* BtnFeldolg = nullptr;
    QPushButton* BtnKomp = nullptr;
    QPushButton* BtnPardon = nullptr;
    QAction* MnuKompPrint = nullptr; // "F&unkciók" / "Kompenzálások nyomtatása"

    // "&Feldolgozás": both lists of the typed partner.
    void Collect();
    // "&Kompenzálás": false when nothing was written (the reason shown).
    bool Compensate();
    // The compensation account exists and is valid; else the window says so and closes on show.
    bool AccountReady() const { return accountError_.isEmpty(); }
    // "Kompenzálások nyomtatása", modal over this window.
    void OpenKompPrint();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill(QTreeWidget* list, const std::vector<TOpenItem>& items, QLabel* total);
    void Recount();
    static double Ticked(QTreeWidget* list, std::vector<TOpenItem>* items, int* selected);

    std::unique_ptr<TTopMan> man_;
    TOpenItems items_;
    vouchers::TAccountList customer_{}, supplier_{};
    QString accountError_;
    bool collecting_ = false;
};

QWidget* CreateKomp(QWidget* owner);

} // namespace clearing
