// The stock ageing's row set: for each article, the receipts that the
// first-in-first-out order has not used up yet, each with its age in days.
// The ageing window makes one set (CreateStockAgeDataSet), hands it to the
// engine's AgeingData, runs TKltg::BuildStockAgeing for each article of its
// selection and then reads the rows in the order of an index: "IdxDays" by
// age, "IdxCikk" by article, none in the order they came.
#pragma once

#include "base/memory/TMemTable.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

struct TStockAgeRow {
    int Napok = 0;     // age in days
    QString Cikk;      // article code (8)
    double Menny = 0;  // quantity still in stock from this receipt
    int BTip = 0;      // voucher type of the receipt
    QString BSzam;     // voucher number of the receipt (8)
    QDate BDatum;      // voucher date of the receipt
};

class TStockAgeDataSet {
public:
    TStockAgeDataSet();

    // "Napok", "Cikk", "Menny", "BTip", "BSzam", "BDatum".
    static QStringList FieldNames();
    // "IdxDays", "IdxCikk".
    static QStringList IndexNames();

    void Append(const TStockAgeRow& row);
    int RecordCount() const { return table_.GetRecordCount(); }
    // The index-th row in the order of the current index.
    TStockAgeRow Row(int index);

    // An index name of IndexNames(), or empty for the order of arrival; an
    // unknown name raises EBorvikaException.
    void SetIndexName(const QString& name);
    const QString& IndexName() const { return indexName_; }

private:
    TMemTable table_;
    QString indexName_;
    int appended_ = 0;
};

// A new, empty set with the fields and indexes above; the caller owns it.
std::unique_ptr<TStockAgeDataSet> CreateStockAgeDataSet();

// The age in days of a receipt of the date at the moment now (date values):
// rounded to the nearest whole number, halves to the even one.
int StockAgeDays(double now, double receiptDate);
