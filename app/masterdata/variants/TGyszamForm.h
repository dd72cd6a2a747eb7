// "Gyáriszámok kezelése": the serial numbers of a given count of pieces of
// one component, typed or moved over from the serial numbers the warehouse
// holds. The table of the component line is the caller's; the window
// fills it on "&Rendben" and leaves it as entered so far otherwise.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TTopFile;

class TGyszamForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxSerials = 255;

    explicit TGyszamForm(QWidget* owner = nullptr);

    // The voucher type, the article (8) and warehouse (6) codes, the count
    // of serial numbers (1..kMaxSerials), the serial file and the line's
    // table; the grid and the list of serial numbers on hand are filled.
    void Start(uint8_t voucherType, const QByteArray& article, const QByteArray& warehouse, int count,
               TTopFile* bizmin, std::vector<vouchers::TBatchEntry>* table);

    // 1 confirmed, 2 cancelled.
    int Result = 2;

    QLineEdit* Cikk = nullptr;
    QLineEdit* Raktar = nullptr;
    QTableWidget* Grid = nullptr;
    QListWidget* Keszlet = nullptr;
    QPushButton* BtnRendben = nullptr;
    QPushButton* BtnPardon = nullptr;
    QPushButton* BtnAtemel = nullptr;
    QPushButton* BtnGyariszamok = nullptr;

    void AtemelClick();
    void RendbenClick();
    void PardonClick();
    // "&Gyáriszámok": the article's serial numbers in every warehouse.
    void GyariszamokClick();

    // The serial numbers of the article the warehouse holds (more receipts
    // than issues), in key order.
    static QList<QByteArray> SerialsOnHand(TTopFile& bizmin, const QByteArray& article, const QByteArray& warehouse);

private:
    void LoadList();
    QString RowText(int row) const;

    TTopFile* bizmin_ = nullptr;
    std::vector<vouchers::TBatchEntry>* table_ = nullptr;
    std::vector<vouchers::TBatchEntry> ownTable_;
    QByteArray article_;
    QByteArray warehouse_;
};
