// "Bizonylatok": the invoices that still have an open balance, so that a
// credit note, a debit note or a cash voucher can be set against one. The
// header window keeps two, one for customer and one for supplier invoices;
// the caller sets the partner code, loads the list and reads ResultKey
// after ShowModal (all zero when nothing was chosen).
#pragma once

#include <QDialog>
#include <QByteArray>

#include <array>
#include <cstdint>

class QTabWidget;
class QTreeWidget;
class TTopFile;
class TXButton;

class TSmartList : public QDialog {
    Q_OBJECT
public:
    explicit TSmartList(QWidget* owner);

    QTabWidget* XPageControl1 = nullptr;
    QTreeWidget* PartnerLis = nullptr;  // "P&artner szerint"
    QTreeWidget* AllBiz = nullptr;      // "&Minden Bizonylat"
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnFrissit = nullptr;

    QByteArray PartnerCode = QByteArray(6, ' ');
    // Type, number, date of the chosen invoice; zero when none.
    std::array<uint8_t, 12> ResultKey{};

    // The invoices a voucher of the type settles (customer invoices for 3
    // and 7, supplier invoices otherwise) with an open balance, on the
    // "all" page. bizfej answers the settlement look-ups; the invoices are
    // walked on a read handle of their own.
    void SmartBizListLoad(TTopFile* biztet, TTopFile* bizfej, int voucherType, TTopFile* ugyfel);
    // The partner's rows of the "all" page on the partner page.
    void PartnerListLoad();
    void Choose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TTopFile* biztet_ = nullptr;
    TTopFile* bizfej_ = nullptr;
    TTopFile* ugyfel_ = nullptr;
    int voucherType_ = 0;
    uint8_t invoiceType_ = 0;  // the type of the invoices listed
};
