// "Garanciális részszámlák": the part invoices of the closing invoice's
// partner with open retention invoices, their items and retentions. "&Rendben"
// draws the chosen part invoice: the item window is called back and appends
// its items (AppendItems). After the closing invoice's save the item window
// settles what was drawn and shows the retention report. Shown without
// waiting; kept, with its table, while the item window lives.
#pragma once

#include "app/invoicing/warranty/rules/PartInvoices.h"

#include <QDialog>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QTreeWidget;
class TTopMan;
class TXButton;

class TfrmGarancialisReszszamlak : public QDialog {
    Q_OBJECT
public:
    TfrmGarancialisReszszamlak(TTopMan& man, QWidget* owner);
    ~TfrmGarancialisReszszamlak() override;

    // The closing invoice's partner (6) and currency (3); drawn is called
    // when a part invoice was drawn. The table is kept while they stay.
    void Setup(const QByteArray& partner, const QByteArray& currency, std::function<void()> drawn);
    // Loads the table on the first call only, fills the lists and shows the window.
    void ShowList();
    void AppendItems(vouchers::TItems& items, int& count) { invoices_->AppendItems(items, count); }
    bool HasDrawn() const { return invoices_ && invoices_->HasDrawn(); }
    void SettleDrawn(const uint8_t (&due)[4]) { invoices_->SettleDrawn(due); }
    void ShowRetentionReport();

    QTreeWidget* LVSzamla = nullptr;
    QTreeWidget* LVSzamlaTetel = nullptr;
    QTreeWidget* LVGarTetel = nullptr;
    QPlainTextEdit* MemoNotesz = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

private:
    void FillInvoices();
    void ShowInvoice();
    void BtnRendbenClick();

    TTopMan& man_;
    std::unique_ptr<warranty::TPartInvoices> invoices_;
    std::vector<warranty::TPartInvoiceLine> lines_;
    std::function<void()> drawn_;
    int homeDecimals_ = 0;
    int foreignDecimals_ = 2;
};
