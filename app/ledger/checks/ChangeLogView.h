// What the change-log viewer (NAPLO) shows of a logged voucher change: the
// after image that belongs to a before image, the header fields as texts,
// the logged item rows and the text of each of the 25 item column kinds.
// Only reads.
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/FEJNLO.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TTopFile;
class TTopMan;

namespace ledger::checks {

constexpr int kLogKeyLength = 8;

// The header fields the viewer shows, in the order of the page.
enum THeaderField : int {
    VoucherType,
    VoucherNumber,
    VoucherDate,
    Qualification,
    Status,
    ReferenceType,
    ReferenceNumber,
    ReferenceDate,
    PartnerCode,
    PartnerName,
    PaymentMode,
    PaymentDue,
    LogDate,
    LogUser,
    HeaderFieldCount
};

schema::BIZFEJ_Record HeaderOf(const schema::FEJNLO_Record& log);
// The after image of the change whose before image this is: the next record
// in log order when it has the same log number; none when the log holds only
// the before image.
std::optional<schema::FEJNLO_Record> AfterImage(TTopFile& fejnlo, const schema::FEJNLO_Record& before);
// The texts of the fields, the partner's name looked up by the callback.
QStringList HeaderTexts(const schema::FEJNLO_Record& log, const std::function<QString(QByteArrayView)>& partnerName);
// The item rows logged under the log record's key.
std::vector<schema::BIZTET_Record> LoggedItems(TTopFile& tetnlo, const schema::FEJNLO_Record& log);

// The text of a column kind (1 to 25) of an item row; the names of the code
// and the article come from the year's files.
class TItemColumns {
public:
    explicit TItemColumns(TTopMan& man);
    QString Text(int kind, const schema::BIZTET_Record& row);
    static bool RightAligned(int kind);

private:
    QString CodeName(uint16_t code);
    QString ArticleName(QByteArrayView article);
    TTopMan& man_;
};

} // namespace ledger::checks
