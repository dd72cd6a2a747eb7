// What the panel of a work sheet or a service sheet shows beyond the
// collector record: the cost-centre article (its foreign code, name and
// the plate and chassis numbers of its user-defined fields) and the main
// voucher, the one whose identifier the collector's name holds, with its
// fulfilment date and value now and as the change log kept them before
// each change.
#pragma once

#include "app/collectors/rules/CollectorStore.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace collectors {

// One before-image of the main voucher in the change log.
struct TVoucherHistoryEntry {
    int LogNumber = 0;
    QString Changed;     // yy.mm.dd
    QString Fulfilment;  // ccyy.mm.dd
    QString Value;       // in the money format of the installation
};

struct TMainVoucherDetails {
    bool Found = false;
    QString Fulfilment;  // ccyy.mm.dd
    QString Value;
    QList<TVoucherHistoryEntry> History;  // the highest log number first
};

struct TCostCentreDetails {
    bool Found = false;
    QString ForeignCode;
    QString Name;
    QString PlateAndChassis;  // "[plate]/[chassis]"
};

// The article of a work sheet's cost centre (its first 8 characters);
// plateCode and chassisCode name its user-defined fields by their 3-letter
// codes (empty values when the installation keeps no article fields).
TCostCentreDetails CostCentreDetails(const TCollector& collector, const QString& plateCode, const QString& chassisCode);
// The collector's main voucher in the current year and its earlier states.
TMainVoucherDetails MainVoucherDetails(const TCollector& collector);
// The lines of the history popup: change date, fulfilment date and value.
QStringList HistoryLines(const QList<TVoucherHistoryEntry>& history);

} // namespace collectors
