// "Ren&delés": the marked rows of the workbook's supplier sheets become
// supplier orders, one header per supplier (a further one past 255 lines),
// a line and an expected disposition per row, the user's reservations of
// the articles handed to the group, all in one transaction. A run that
// fails leaves the records and the marks as they were.
#pragma once

#include "app/orders/supplier/rules/Requests.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace supplierorders {

constexpr int kMaxOrderLines = 255;

// An item row of a supplier sheet (row 11 down).
struct TBookRow {
    QByteArray article;  // column 1
    QString name;         // column 2
    double quantity = 0;  // column 3
    double price = 0;     // column 4
    double lastPrice = 0;   // column 5
    TDateTime lastDate = 0;  // column 6
    QString text;         // column 7, the line's additional text
    QString mark;         // column 9
};
struct TSupplierSheet {
    QByteArray supplier;  // row 7 column 3 up to the first comma
    std::vector<TBookRow> rows;
};

struct TOrderRunSettings {
    Date3 today;
    int user = 0;
    QByteArray jobNumber;  // 12
    uint16_t project = 0;
    int32_t group = 0;
    QList<QByteArray> requests;  // the customer orders of the set
    QString toOrder;             // slot 8
    QString ordered;             // slot 26
    QString missingArticle;      // slot 27
    // SYSTEM rendeltip 1: no groups; the lines close the customer order
    // items they cover instead of naming one.
    bool simplified = false;
    uint8_t eventOnNewLine = 0;  // ERT rendelvisz
    uint8_t dateFromOrder = 0;   // ERT rendeltdat
    int partnerLinkMode = 0;     // ERT ugyfcsop
    // A partner whose dispositions get no date (PARAM.INI NOPARTNERDISZPODATE).
    std::function<bool(const QByteArray& partner)> noDispositionDate;
};

struct TOrderRunResult {
    bool done = false;
    QString failure;             // why nothing was written
    QList<QByteArray> orders;    // the numbers made, in sheet order
};

// Makes the orders; on success the sheets' marks are changed (slot 26 for
// ordered rows, slot 27 for rows whose article is missing), else they stay.
TOrderRunResult MakeSupplierOrders(TTopMan& man, const TOrderRunSettings& settings,
                                   std::vector<TSupplierSheet>& sheets);

// The quantity of the article already covered for the group: the user's
// reservations made by hand, the group's reservations and the group's order
// lines.
double CoveredQuantity(TTopMan& man, int user, int32_t group, const QByteArray& article);

// Closes the group (allapot 2) when no known article's demand exceeds what
// is covered for it; false with message when the write was refused.
bool CloseGroupWhenCovered(TTopMan& man, int user, int32_t group, const std::vector<TDemandRecord>& demand,
                           QString& message);

} // namespace supplierorders
