// "Bizonylat tulajdonságok": the properties of the voucher item selected in
// the process manager, with its voucher data, memo, history and references.
#pragma once

#include <QDialog>
#include <QByteArray>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TXButton;

namespace processes {

class TPrmHost;
struct TItemBlock;

class TBizProp : public QDialog {
public:
    TBizProp(QWidget* parent, TPrmHost& host);
    ~TBizProp() override;

    // Fills the window from the row's item and enables it.
    void Friss(TItemBlock& block);
    // Stores the fields into the selected row's item and writes it; eight
    // blanks for an item whose voucher data are not being saved.
    void SaveItem(const QByteArray& voucherNumber);

private:
    TPrmHost& host_;
};

} // namespace processes
