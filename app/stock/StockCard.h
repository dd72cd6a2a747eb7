// The stock card of an article: its balance at the start of a period and
// each stock movement of the period with the running balance. Two streams
// are merged by date: the article's item rows (BIZTET key 7) and the
// component rows that use it as a material (BIZVAR key 1), the item first
// on the same day. The card window writes the lines into its sheet; the
// current-stock list takes only the closing balance.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TMennyCalc;
class TTopFile;
class TTopMan;

namespace stock {

struct TStockCardParams {
    QByteArray warehouse;   // 6 characters, blanks: none chosen
    PackedDate from, to;    // the period, both days included
    char siteLetter = ' ';  // the run's site letter (SYSTEM "defrakt")
    bool siteLetters = false;      // SYSTEM "defrakt"
    bool componentsCount = false;  // KESZLET "kartonjel"
    bool withValue = false;        // "Értékszámítás:"
};

// One printed movement of the card.
struct TStockCardLine {
    schema::BIZTET_Record row;  // for a component line: the product's row as the material's
    float quantity = 0;         // signed as it moved the balance (unsigned when it did not)
    double balance = 0;
    bool component = false;
    QByteArray product;         // the product of a component line, 8 characters
    double componentValue = 0;  // factor x unit price x product quantity
    double value = 0;           // of an outgoing line with "Értékszámítás:"
    QString movementName;
};

class TStockCard {
public:
    // Opens its own cursors on the year's files of man.
    TStockCard(TTopMan& man, TStockCardParams params);
    ~TStockCard();
    TStockCard(const TStockCard&) = delete;
    TStockCard& operator=(const TStockCard&) = delete;

    // The warehouse of the next walks (6 characters, blanks: none chosen).
    void SetWarehouse(const QByteArray& warehouse) { params_.warehouse = warehouse; }

    // With SYSTEM "mennyi" and "cikkfield", the converter of other units.
    TMennyCalc* Converter = nullptr;

    // Whether the article has a current-stock record for the chosen
    // warehouse (else its own): an article without one gets no card.
    bool HasStockRecord(const schema::CTORZS_Record& article);

    // Walks the article's card: opening is called once with the balance at
    // the start of the period, then line for each printed movement. False
    // without any row of the article in the period (no card, even when rows
    // before it left a balance), or when a component row names no product
    // row: then error holds "rsNormaBizonylat=...", the article code and the
    // voucher number.
    using TOpening = std::function<void(double)>;
    using TLine = std::function<void(const TStockCardLine&)>;
    bool Walk(const schema::CTORZS_Record& article, const TOpening& opening, const TLine& line, QString* error);

    // The balance at the end of the period, the opening one when the period
    // moved nothing; false when a component row names no product row.
    bool ClosingBalance(const schema::CTORZS_Record& article, double& balance, QString* error);

private:
    struct THead;
    // Walk, leaving the balance it reached in balance.
    bool WalkRows(const schema::CTORZS_Record& article, const TOpening& opening, const TLine& line, QString* error,
                  double& balance);
    bool ReadProduct(THead& head, QString* error);
    bool NextItem(THead& head);
    bool NextComponent(THead& head, QString* error);
    bool Count(const THead& head, bool component, const schema::CTORZS_Record& article, TStockCardLine& line,
               bool& moves);
    int Direction(const schema::BIZTET_Record& row, const schema::BIZFEJ_Record& header, bool hasHeader);
    void LoadPurchases(const schema::CTORZS_Record& article);
    double LineValue(const TStockCardLine& line) const;

    TTopMan& man_;
    TStockCardParams params_;
    TTopFile* items_;
    TTopFile* lookup_;
    TTopFile* components_;
    TTopFile* headers_;
    TTopFile* products_;
    // The purchase rows of the article (movement codes of UTKALK), by date.
    struct TPurchase {
        PackedDate date;
        double unitValue;
    };
    std::vector<TPurchase> purchases_;
    std::vector<uint16_t> purchaseCodes_;
};

} // namespace stock
