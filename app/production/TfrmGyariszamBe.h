// "Gyáriszámos bevételezés": the identifiers of goods that arrive tracked,
// one serial number per piece (tracking kind 1) or one batch identifier for
// the whole quantity (kind 2). An identifier still in stock, or recorded
// before, is asked about or refused; the accepted ones become the
// identifier table (the item row's list of batch and serial numbers).
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTableWidget;
class TTopMan;
class TXButton;

class TfrmGyariszamBe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGyariszamBe(QWidget* owner = nullptr);
    ~TfrmGyariszamBe() override;

    // A missing article clears the field and raises; a blank store takes
    // the article's warehouse; a quantity of 0 or less becomes 1 and raises
    // "rsGYSZHibasMennyiseg". Each prepares the grid again.
    void SetArticle(const QByteArray& code);
    void SetStore(const QByteArray& code);
    void SetQuantity(double quantity);
    // The caller's table, its identifiers written into the rows.
    void SetIdentifierTable(std::vector<vouchers::TBatchEntry>* table);

    QString GetIdentifier(int n) const;
    double GetIdentifierQuantity(int n) const;
    int GetIdentifierCount() const;

    // A code of the reader into the current row.
    void ReceiveScannedCode(const QString& scanned);
    void acRendbenExecute();

    QLineEdit* ioRaktar = nullptr;
    QLabel* raktarNev = nullptr;
    QLineEdit* ioCikk = nullptr;
    QLabel* cikkNev = nullptr;
    QLineEdit* ioMennyiseg = nullptr;
    QTableWidget* sgGyariszamok = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;
    QAction* acRendben = nullptr;
    QAction* acPardon = nullptr;

private:
    TTopMan& Man();
    void PrepareGrid();
    QLineEdit* Cell(int row) const;
    bool CheckIdentifier(int row);

    std::unique_ptr<TTopMan> man_;
    std::vector<vouchers::TBatchEntry> ownTable_;
    std::vector<vouchers::TBatchEntry>* table_ = &ownTable_;
    QByteArray store_;
    double quantity_ = 1;
    int trackingKind_ = 0;
};

// The dialog for one receipt row, modal; true when it closed with OK.
bool ExecuteSerialReceipt(const QByteArray& store, const QByteArray& article,
                          std::vector<vouchers::TBatchEntry>& table, double quantity);
