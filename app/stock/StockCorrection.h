// The stock of an article in a warehouse at the end of a day: the current
// stock (AKESZL) plus StockCorrection, which takes back what the item rows
// dated after that day moved. The stock lists, the stock-taking sheets and
// the stock card's rules read movements through this one object.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class TArticleFieldValue;
class TCtkiegx;
class TMennyCalc;
class TTopFile;
class TTopMan;

namespace stock {

// An item whose movement direction could not be found (ItemDirection).
struct TMissingDirection {
    uint8_t Type = 0;
    QByteArray Number;  // 8 characters
    Date3 Date;         // of the voucher key
    uint8_t Line = 0;
};

class TKltgSzamol {
public:
    // Opens its own cursors on the year's files of man (two on BIZTET): one
    // object per run and thread. With SYSTEM "cikkfield" on, quantities in
    // another unit are converted by the article's user fields.
    explicit TKltgSzamol(TTopMan& man);
    ~TKltgSzamol();
    TKltgSzamol(const TKltgSzamol&) = delete;
    TKltgSzamol& operator=(const TKltgSzamol&) = delete;

    // Set by a caller that wants the items without a direction in Missing.
    bool LogMissing = false;
    std::vector<TMissingDirection> Missing;

    // Minus what the article's stock rows dated after the day moved in the
    // warehouse (6 characters), in the article's unit. A row counts for the
    // warehouse its header names (else the article's own, filled from the
    // site letter) with its direction, and against it for its own
    // warehouse (a transfer's other side); a row whose header warehouse is
    // its own never counts; a storno moves opposite to the row it reverses.
    float StockCorrection(const schema::CTORZS_Record& article, const Date3& day, const QByteArray& warehouse);

    // The quantity of a row stored as 0: the matching item of the voucher
    // its header refers to, plus the signed quantities of the qualified
    // vouchers (types 4 and 6) that refer to its voucher.
    float CompleteZeroQuantity(const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& row);

    // The stock direction (+1, -1, 0) that applies to an item by its voucher
    // type: a storno's is its reversed item's negated, a delivery-note-less
    // row takes its note's, an unlinked one its own movement code's.
    int ItemDirection(const schema::BIZTET_Record& item);

    // The value of an article's user field for the converters.
    double GetUserFieldValue(const QByteArray& article, bool wantFormula, const QByteArray& fieldCode);

private:
    bool ReadHeader(const void* voucherKey, schema::BIZFEJ_Record& header);
    bool ReadItem(const void* voucherKey, uint8_t line, schema::BIZTET_Record& item);
    // The first of items 1..count of the voucher that is of the article.
    bool FirstItemOf(const schema::BIZFEJ_Record& header, const char* article, schema::BIZTET_Record& item);
    // The headers whose referred voucher is the key (BIZFEJ key 5).
    std::vector<schema::BIZFEJ_Record> ReferringHeaders(const void* voucherKey);
    int MovementDirection(uint16_t code);
    // The direction of the reversed item of a storno row, negated; 0 without it.
    int ReversedDirection(const schema::BIZFEJ_Record& storno, uint8_t line);
    void Log(const schema::BIZTET_Record& item);

    TTopMan& man_;
    TTopFile* headers_;
    TTopFile* scan_;
    TTopFile* lookup_;
    TTopFile* movements_;
    TCtkiegx* extension_ = nullptr;
    std::unique_ptr<TArticleFieldValue> fieldValue_;
    std::unique_ptr<TMennyCalc> converter_;
};

} // namespace stock
