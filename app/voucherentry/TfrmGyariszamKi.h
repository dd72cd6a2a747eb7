// "Gyáriszámos kiadás": which serial numbers of an article leave a warehouse
// on one outgoing item row. The serials in stock are listed with their free
// quantity (in a location-managed warehouse under the boxes that hold
// them); the chosen ones fill a column as long as the quantity for
// articles with a serial per piece. On OK the row's serial list holds the
// choice; the voucher save stores it as BIZMIN rows.
//
// The caller sets the warehouse, the article, the quantity and the row's
// list in this order, each setter reloading the stock; then exec().
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class TTopMan;

class TfrmGyariszamKi : public QDialog {
    Q_OBJECT
public:
    // One serial number (in one box) in stock.
    struct TStockEntry {
        QByteArray serial;   // 15
        int32_t box = 0;     // 0 when the warehouse keeps no boxes
        double stock = 0;
        QString boxName;
        double reserved = 0;
        double Free() const { return stock - reserved; }
    };
    // One record of the row's serial list.
    struct TSerial {
        QByteArray serial;   // 15
        float quantity = 0;
        int32_t box = 0;
    };

    explicit TfrmGyariszamKi(QWidget* owner = nullptr);
    ~TfrmGyariszamKi() override;

    // A blank code takes the article's default warehouse; an article that
    // cannot be read raises EBorvikaException with the file's status text.
    void SetWarehouse(const QByteArray& code);
    // A missing article clears the field and raises.
    void SetArticle(const QByteArray& code);
    // A negative quantity becomes 0 and raises "rsGYSZHibasMennyiseg".
    void SetQuantity(double value);
    // Adopts the row's list and takes its serials again.
    void SetSerialTable(std::vector<TSerial>* list);

    int SerialCount() const;
    QString SerialText(int index) const;
    float SerialQuantity(int index) const;
    int32_t SerialBox(int index) const;

    // A code read by the item window's reader while the window is open.
    void ScanSerial(const QString& text);
    void LoadStock();
    // "&<", "&>", "&Rendben".
    void btn1Click();
    void btn2Click();
    void acRendbenExecute();

    // The stock entries listed, in the tree's order.
    const std::vector<TStockEntry>& Listed() const { return listed_; }
    int SerialMode() const { return serialMode_; }
    bool LocationMode() const { return locationMode_; }
    int32_t BoxFilter() const { return boxFilter_; }

    QLineEdit* ioRaktar = nullptr;
    QLabel* raktarNev = nullptr;
    QLineEdit* ioCikk = nullptr;
    QLabel* cikkNev = nullptr;
    QLineEdit* ioMennyiseg = nullptr;
    QTableWidget* sgGyariszamok = nullptr;
    QTreeWidget* vtGyariszamok = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
    QAction* acRendben = nullptr;
    QAction* acPardon = nullptr;

private:
    TTopMan& OwnMan();
    void RefreshGrid();
    void BuildTree();
    // The entry of the tree node; none for a serial's node in location mode.
    std::optional<TStockEntry> EntryOf(QTreeWidgetItem* node) const;
    QTreeWidgetItem* NodeOf(const QByteArray& serial, int32_t box) const;
    void Take(QTreeWidgetItem* node);
    void GiveBack(int row);
    void NextRow();
    // key: the voucher key and line number of the issue.
    bool IsReservationRow(const uint8_t (&key)[vouchers::kRowKeyLength]);
    QString BoxName(int32_t box);
    double BoxQuantity(int32_t box);
    bool IsInGrid(const QByteArray& serial) const;

    std::unique_ptr<TTopMan> ownMan_;
    std::vector<TSerial> ownList_;
    std::vector<TSerial>* serialTable_ = &ownList_;
    QByteArray warehouse_;
    QByteArray article_;
    double quantity_ = 0;
    int serialMode_ = 0;
    bool locationMode_ = false;
    int32_t boxFilter_ = 0;
    std::vector<TStockEntry> listed_;
    std::vector<std::optional<TStockEntry>> taken_;  // per grid row
};
