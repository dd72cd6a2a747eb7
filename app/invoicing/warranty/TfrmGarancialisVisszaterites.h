// "Garanciális visszatérités": the warranty retentions of the invoice being
// entered, one grid row each, kept while the item window lives. After the
// invoice is saved the item window has the rows made into retention
// vouchers (PostRetentions). The dialog has no cancel: closing it keeps the
// rows as they stand.
#pragma once

#include "app/invoicing/warranty/rules/Retentions.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TTopMan;
class TXButton;

class TfrmGarancialisVisszaterites : public QDialog {
    Q_OBJECT
public:
    enum TColumn { cDue, cDays, cArticle, cName, cCurrency, cForeign, cHome, kColumns };

    TfrmGarancialisVisszaterites(TTopMan& man, QWidget* owner);

    // The invoice's date, term, currency and rate, set before each Execute.
    void SetInvoice(const warranty::TRetentionInvoice& invoice);
    // Fills the warranty articles on the first call (one missing from the
    // article file raises EBorvikaException), then shows the rows against
    // the total of the item rows.
    void Execute(double total);
    // The retention vouchers of the saved invoice; false when refused.
    bool PostRetentions(const vouchers::THeader& saved, bool fromClosing, const QByteArray& creditAccount);
    const warranty::TRetentionRows& Rows() const { return rows_; }

    QTableWidget* SGTetelek = nullptr;
    QLabel* TotalPanel = nullptr;
    QLabel* DeductiblePanel = nullptr;
    TXButton* BtnRendben = nullptr;
    QPushButton* BtnTorles = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillArticles();
    QString ArticleName(const QByteArray& article);
    warranty::TRetentionRow NewRow();
    void ShowRows();
    void ShowRow(int row);
    void CellChanged(int row, int column);
    void AddRow();
    void DeleteRow();
    void RefreshStatus();

    TTopMan& man_;
    warranty::TRetentionParameters parameters_;
    warranty::TRetentionRows rows_;
    bool articlesFilled_ = false;
    bool showing_ = false;
};
