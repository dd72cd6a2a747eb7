// "Kipontozás tábla": the open customer invoices of a partner that carry
// currency data, listed against one statement line; the user gives the
// invoices to settle a movement code and a credit account and adjusts the
// amounts until their sum equals the amount received.
#pragma once

#include "app/banking/statements/rules/MatchingTable.h"
#include "base/tables/TTopMan.h"

#include <QDialog>

#include <vector>

class QTableWidget;
class TSuperIO;
class TXButton;

class TfrmFKW321B1 : public QDialog {
    Q_OBJECT
public:
    enum TColumn {
        ColId = 0, ColCurrencyOpen, ColInvoiceCurrency, ColHomeOpen, ColValue, ColStatementCurrency, ColType,
        ColCode, ColDebit, ColCredit, ColumnCount
    };

    // The statement account; a statement currency other than the home one
    // makes the currency amount the one entered.
    TfrmFKW321B1(QWidget* owner, const QByteArray& statementAccount, const QByteArray& statementCurrency = {});
    ~TfrmFKW321B1() override;

    TSuperIO* ioUgyfelKod = nullptr;
    TSuperIO* ioHomDev = nullptr;
    TSuperIO* ioDev = nullptr;
    QTableWidget* sgTetelek = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The rows as the table holds them ("GetAdatok").
    const std::vector<banking::TMatchRow>& Rows() const { return rows_; }
    bool CurrencyMode() const { return currencyMode_; }
    void LoadOpenInvoices();

private:
    void ShowRows();
    void ShowRow(int index);
    // A cell left after an edit; false keeps it.
    bool CellExit(int row, int col, const QString& text);
    // "Követel": a postable account of SZAMLA that begins with the
    // movement code's credit account (any account for the transfer code).
    bool CreditAccountAccepted(const banking::TMatchRow& row, const QByteArray& account);
    void BtnTorolClick();
    void CheckMatchingTable();

    TTopMan man_;
    banking::TMatchSetup setup_;
    std::vector<banking::TMatchRow> rows_;
    bool currencyMode_ = false;
    bool showing_ = false;
};
