/*
 * Turns the choices of the open-items list into a filter text for the voucher headers, and offers
 * the partner and date tests a caller applies to records it has read. Codes are brought to six
 * characters with trailing blanks on both paths where a mask is used, so blanks take part in the
 * match.
 */
#include "app/banking/receivables/rules/OpenItemsFilter.h"

#include "base/records/FilterCompiler.h"

#include <cstring>

namespace receivables {
namespace {

// Both sides are four bytes with the century first, so the sign of memcmp is the order of the
// dates.
int Compare(const uint8_t (&date4)[4], const PackedDate& date)
{
    return std::memcmp(date4, &date, sizeof date);
}

QString Padded(const QString& code)
{
    return code.left(6).leftJustified(6, u' ');
}

} // namespace

bool IsSupplierSide(TOpenListKind kind)
{
    return kind == TOpenListKind::Supplier || kind == TOpenListKind::SupplierAdvance;
}

bool IsAdvanceList(TOpenListKind kind)
{
    return kind == TOpenListKind::CustomerAdvance || kind == TOpenListKind::SupplierAdvance;
}

// On false the filter keeps the conditions added so far and must not be used.
bool OpenItemsFilter(const TOpenItemsParams& params, QString& filter)
{
    filter = QStringLiteral("(stat>0) and (ertek<>0)");
    QString quoted;
    if (params.groupHead.isEmpty() && !params.partner.isEmpty()) {
        if (params.partner.contains(u'*')) {
            // Padding comes before the replacement: "12*" becomes "12_" and three blanks, so it
            // finds "123" but not "1234".
            if (!QuoteFilterValue(Padded(params.partner).replace(u'*', u'_'), quoted))
                return false;
            filter += QStringLiteral(" and (ugyf LIKE %1)").arg(quoted);
        } else if (params.partnerExists) {
            // A code that is neither a mask nor an existing partner adds no condition, leaving the
            // walk unrestricted by partner.
            if (!QuoteFilterValue(params.partner, quoted))
                return false;
            filter += QStringLiteral(" and (ugyf=%1)").arg(quoted);
        }
    }
    if (!params.site.isEmpty()) {
        if (!QuoteFilterValue(params.site.left(1), quoted))
            return false;
        filter += QStringLiteral(" and (TelepKod=%1)").arg(quoted);
    }
    if (params.payment == TPaymentChoice::TransferOnly)
        filter += QStringLiteral(" and (fizmo=4)");
    else if (params.payment == TPaymentChoice::CashOnly)
        filter += QStringLiteral(" and (fizmo=3)");
    return true;
}

bool PartnerCodeMatches(const QString& typed, const QByteArray& code)
{
    if (typed.isEmpty())
        return true;
    // The typed "1*3" is compared as "1*3" and three blanks, so it matches "123" but not "1234".
    const QString pattern = Padded(typed);
    const QString partner = QString::fromLatin1(code.left(6)).leftJustified(6, u' ');
    for (int i = 0; i < 6; ++i)
        if (pattern[i] != u'*' && pattern[i] != partner[i])
            return false;
    return true;
}

bool PostedWithin(const vouchers::THeader& header, const PackedDate& from, const PackedDate& to)
{
    // Both end dates belong to the period.
    return Compare(header.kdatum, from) >= 0 && Compare(header.kdatum, to) <= 0;
}

bool DueBy(const vouchers::THeader& header, const PackedDate& limit)
{
    return Compare(header.fdatum, limit) <= 0;
}

} // namespace receivables
