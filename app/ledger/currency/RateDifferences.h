// The exchange-rate differences of the year's foreign-currency invoices of
// one side (list ArfDif): each invoice in its currency on the partner
// accounts against the vouchers that refer to it, the settled amounts in
// that currency and in all, and the home difference a posting would book.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TTopFile;

namespace ledger {

// "L&ista paraméterek": which rows are listed.
enum class TRateDiffFilter { All, Settleable, ForeignDiffers, PostableNotZero };

struct TRateDiffParams {
    int side = 0; // 0 "Vevő" (invoices of type 1), 1 "Szállító" (type 2)
    TRateDiffFilter filter = TRateDiffFilter::All;
    bool homeInvoices = false; // "&Deviza forint számlán:"
    double tolerance = 0;      // "&Nullának tekintett eltérés:"
};

struct TRateDiffRow {
    uint8_t type = 0;
    QByteArray number; // 8
    Date3 date;
    QByteArray partner;  // 6
    QByteArray currency; // 3, blank for a home-currency invoice
    double invoiceForeign = 0;
    double invoiceHome = 0;
    double settledForeign = 0;
    double settledHomeInCurrency = 0;
    double settledHome = 0; // in all currencies
    Date3 lastSettled;
    QByteArray job; // 12, the invoice's first item's

    // What a posting books: settled home in all currencies - invoice home.
    double Difference() const { return settledHome - invoiceHome; }
};

inline int InvoiceTypeOfSide(int side)
{
    return side == 0 ? 1 : 2;
}

// Whether the filter lists the row.
bool RateDiffRowListed(const TRateDiffParams& params, const TRateDiffRow& row);

struct TRateDiffFiles {
    TTopFile& bizfej;
    TTopFile& references; // a second handle on BIZFEJ
    TTopFile& biztet;
    TTopFile& bizdev;
};

// Calls row for every listed row, invoices in key order; void invoices are
// left out. Stopped is asked before each invoice; false when it stopped.
bool CollectRateDifferences(const TRateDiffParams& params, const TRateDiffFiles& files,
                            const std::function<bool()>& stopped, const std::function<void()>& step,
                            const std::function<void(const TRateDiffRow&)>& row);

} // namespace ledger
