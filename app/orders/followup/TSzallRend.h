// "Szállítói rendelés ütemezés" (KESZ17): the open supplier orders due by
// the date of ERT "rendelvdat" (late, today, within "Napok:" days), that
// date moved in place in the grid, and the selected order's items with
// their dispositions, whose dates "&Dátum" moves (rules/Schedule.h).
#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QTableWidget;
class QTreeWidget;
class TBtnPardon;
class TSuperIO;
class TTopMan;
class TXButton;

namespace followup {

class TSzallRend : public QDialog {
    Q_OBJECT
public:
    enum { ColOrder = 0, ColSupplier, ColDate };
    enum { ItemCode = 0, ItemName, ItemOrdered, ItemExpected, ItemDisposition };

    explicit TSzallRend(QWidget* owner);
    ~TSzallRend() override;

    QTableWidget* RendelLis = nullptr;
    QComboBox* rendelesek = nullptr;
    TSuperIO* napok = nullptr;
    TSuperIO* partner = nullptr;
    QTreeWidget* tetel = nullptr;
    TXButton* BtnFeldolg1 = nullptr;
    TXButton* BtnModos1 = nullptr;
    TBtnPardon* BtnPardon1 = nullptr;

    void LoadOrders();
    void ShowOrderItems(int row);

public slots:
    void rendelesekChange();
    void RendelLisModBegin(int row);
    void RendelLisModEnd(int row, int col);
    void BtnFeldolg1Click();
    void BtnModos1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void SavePlacement();
    void ShowStoredDate(int row);

    std::unique_ptr<TTopMan> man_;
    bool placed_ = false;
    int shownRow_ = -1;
};

QWidget* CreateSzallRend(QWidget* owner);

} // namespace followup
