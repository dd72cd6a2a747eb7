// The vouchers of a collector: a voucher header belongs to the collector
// whose code its field `tura` holds (0: to none). Joining and removing write
// that field only; the list reads every business year from the collector's
// year to the last one asked, so a collector of an earlier year shows its
// vouchers of every year (changeable only in the current year).
#pragma once

#include "app/collectors/rules/CollectorStore.h"
#include "base/records/RecordClaim.h"
#include "schema/records/BIZFEJ.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace collectors {

using TVoucherHeader = schema::BIZFEJ_Record;

// What "Bizonylat válogatás" offers: valid vouchers of the current year in
// no collector.
inline constexpr const char* kSelectableFilter = "(stat>0) and (tura=0)";
QList<TVoucherHeader> SelectableVouchers();

struct TVoucherMove {
    int written = 0;
    // Vouchers another workstation moved since they were listed: a voucher
    // to join that is in a collector now, one to take out that is no
    // longer in this collector (or no longer valid).
    TPassedOver passedOver;
};
// The current year's vouchers of these identifiers (BizIdText, mode 'b')
// join the collector from no collector, or leave the collector code; each
// claimed again in one transaction, so a voucher another workstation moved
// meanwhile stays where it went and is named. A voucher not found in the
// current year is skipped. A refused write raises ETranException and
// nothing moves.
TVoucherMove JoinVouchers(int code, const QStringList& identifiers);
TVoucherMove RemoveVouchers(int code, const QStringList& identifiers);

// The icons of a row: the image list's indexes.
enum TSettlementIcon : int { siNone = -1, siOpen = 0, siSettled = 1, siMainVoucher = 2, siPartlySettled = 3 };

struct TCollectorVoucher {
    int Year = 0;  // two digits
    TVoucherHeader Header{};
    QString Identifier;  // BizIdText, mode 'b'
    QString Caption;     // the identifier, "-" and the foreign identifier
    bool Main = false;   // the voucher the collector's name holds
    int Icon = siNone;
    QString CashVoucher;  // the identifier of the cash voucher settling it
    QString PartnerName;
    QString PartnerAddress;  // postcode "-" city, blank, street
    // The first item row (production contracts).
    bool HasItem = false;
    QString ArticleCode;
    double Quantity = 0;
};

// The collector's vouchers, year by year from its year byte to lastYear
// (two digits), each year in key order.
QList<TCollectorVoucher> CollectorVouchers(const TCollector& collector, int lastYear);

// The name of a partner of the current year; empty for a missing one.
QString PartnerNameOf(const QString& code);
// A partner of the current year with its city and street ("city, street").
struct TPartnerInfo {
    bool Found = false;
    QString Name;
    QString CityAndStreet;
};
TPartnerInfo PartnerInfoOf(const QString& code);

// The code of the current year's article with this foreign code; empty for
// none.
QString ArticleOfForeignCode(const QString& foreignCode);

// A voucher read from the current year: false when it is not there (it lies
// in an earlier business year and cannot be changed here).
bool ReadCurrentYearVoucher(const QString& identifier, TVoucherHeader& header);

// The header of a voucher entered for the collector, of the type (0 when
// the parameter set fixes it): a tour's delivery date as its voucher,
// arrival, fulfilment and posting date, today for the other kinds; a
// production contract's partner, and for a contract without a name yet a
// planning voucher (type 14) with that type's next number.
TVoucherHeader CollectorVoucherHeader(const TCollector& collector, int type);
// A work sheet's job number: the cost centre and the three characters after
// the first "(" of the sheet type; empty for the other kinds.
QString CollectorJobNumber(const TCollector& collector);
// After a voucher was saved for the collector: it joins, and a collector
// without a name takes its identifier.
void TakeEnteredVoucher(int code, const QString& identifier);

} // namespace collectors
