/*
 * Turns the text of a payment file into matched invoices and error lines. Each data line is cut by
 * position into a PostalLine, its digits and the prefix become an invoice number, and type, number
 * and date form the key for one lookup among the voucher headers. The lookup borrows the caller's
 * table, whose error switch and data length are put back afterwards.
 */
#include "app/banking/payments/rules/PostalPayments.h"

#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace payments {

namespace {

constexpr int kLineLength = 70;
constexpr uint8_t kCustomerInvoice = 1;
constexpr uint8_t kReferenceKey = 5;

QDate ShortDate(QByteArrayView digits)
{
    // "240131" is read as 2024-01-31; text that is no date gives an invalid QDate, which
    // ParsePostalLine refuses.
    return QDate::fromString(QStringLiteral("20") + QString::fromLatin1(digits), QStringLiteral("yyyyMMdd"));
}

bool Read(TTopFile& bizfej, uint8_t keyNumber, const uint8_t* key, int keyLength,
          vouchers::THeader& header)
{
    // The engine can write a key back into its buffer, so it gets a full-length copy and not the
    // caller's bytes.
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, keyLength);
    bizfej.DataLen = sizeof header;
    const bool savedErrors = bizfej.ErrorMsg;
    // A miss is an ordinary outcome here, told by the return value and not by a message.
    bizfej.ErrorMsg = false;
    const bool found = bizfej.btrv(engine::op::kGetEqual, &header, keyNumber, buffer) && bizfej.Status == 0;
    bizfej.ErrorMsg = savedErrors;
    return found;
}

} // namespace

QByteArray PostalInvoiceNumber(QByteArrayView prefix, QByteArrayView digits)
{
    // With an empty prefix the leading blank stays. The result is exactly 8 bytes, which the key
    // building in MatchPostalPayments relies on.
    QByteArray number = " " + digits.toByteArray().left(7);
    const QByteArray laid = prefix.toByteArray().trimmed().left(8);
    number.replace(0, laid.size(), laid);
    return number.leftJustified(8, ' ', true);
}

std::optional<PostalLine> ParsePostalLine(QByteArrayView line)
{
    // Checked before any slicing, as sliced must not reach past the end; the amount field ends at
    // 61 + 9 = 70.
    if (line.size() < kLineLength)
        return std::nullopt;
    PostalLine parsed;
    parsed.paid = ShortDate(line.sliced(0, 6));
    parsed.invoiceDate = ShortDate(line.sliced(46, 6));
    parsed.digits = line.sliced(52, 7).toByteArray();
    bool number = false;
    parsed.amount = line.sliced(61, 9).toByteArray().trimmed().toLongLong(&number);
    if (!parsed.paid.isValid() || !parsed.invoiceDate.isValid() || !number)
        return std::nullopt;
    return parsed;
}

PostalResult MatchPostalPayments(const QByteArray& file, QByteArrayView prefix, int businessYear,
                                 TTopFile& bizfej, const std::function<void(int, int)>& progress)
{
    PostalResult result;
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const uint16_t savedLength = bizfej.DataLen;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        if (progress)
            progress(int(index), int(lines.size() - 1));
        // The carriage return goes first, or a line of 69 characters would pass as 70.
        const QByteArray text = lines[index].endsWith('\r') ? lines[index].chopped(1) : lines[index];
        const std::optional<PostalLine> line = ParsePostalLine(text);
        if (!line) {
            result.errors << QStringLiteral("%1,%2").arg(index).arg(
                Tr(QStringLiteral("rsPostaSorHiba=hiányos sor: %1")).arg(QString::fromLatin1(text)));
            continue;
        }
        const QByteArray number = PostalInvoiceNumber(prefix, line->digits);
        const QDate& date = line->invoiceDate;
        // Twelve bytes: the type, 8 for the number, then year, month and day, so 2024-01-31 ends
        // in 24, 1, 31.
        uint8_t key[12] = {kCustomerInvoice};
        std::memcpy(key + 1, number.constData(), 8);
        key[9] = uint8_t(date.year() % 100);
        key[10] = uint8_t(date.month());
        key[11] = uint8_t(date.day());
        vouchers::THeader found{};
        const bool matched = date.year() == businessYear ? Read(bizfej, 0, key, 12, found)
                                                         : Read(bizfej, kReferenceKey, key, 12, found);
        if (matched) {
            // Payments are not merged: two lines for one invoice give two matches.
            result.matches.push_back({found, *line});
            continue;
        }
        result.errors << QStringLiteral("%1,%2-%3-%4,%5")
                             .arg(index)
                             .arg(kCustomerInvoice)
                             .arg(QString::fromLatin1(number), date.toString(QStringLiteral("yyMMdd")))
                             .arg(line->amount);
    }
    bizfej.DataLen = savedLength;
    return result;
}

} // namespace payments
