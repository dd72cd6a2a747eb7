/*
 * Writes each transfer as CR LF ended text lines of varying length instead of a fixed record.
 * Header() yields no bytes and only checks that the run has an identifier, which Item() then puts
 * into every block. No totals are kept, so the blocks do not depend on each other.
 */
#include "app/banking/transferfiles/CitiFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"

#include <utility>

namespace {

void FillFirst(QString& text, QStringView placeholder, const QString& digits)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0)
        text.prepend(digits);
    else
        text.replace(at, placeholder.size(), digits);
}

} // namespace

QString CitiFormat::FilledDate(QString format, const QDate& date, bool valueDateOn)
{
    const auto two = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QChar(u'0')); };
    // Filled in the order year, month, day. For 5 March 2024 "YYMMDD" becomes "240305"; a bare
    // "YY" becomes "24", then "0324", then "050324", since each missing part goes in front of what
    // is there.
    const std::pair<QStringView, QString> fills[] = {
        {valueDateOn ? u"YY" : u"EE", valueDateOn ? two(date.year() % 100) : QStringLiteral("00")},
        {valueDateOn ? u"MM" : u"HH", valueDateOn ? two(date.month()) : QStringLiteral("00")},
        {valueDateOn ? u"DD" : u"NN", valueDateOn ? two(date.day()) : QStringLiteral("00")},
    };
    for (const auto& [placeholder, digits] : fills)
        FillFirst(format, placeholder, digits);
    return format;
}

TransferRecord CitiFormat::Header()
{
    if (Run().citiIdentifier.trimmed().isEmpty())
        return {{}, Tr(QStringLiteral("rsNincsCitiAzonosito=A bankszámlához nincs CitiBank azonosító"))};
    return {};
}

TransferRecord CitiFormat::Item(const TransferOrder& order)
{
    const QByteArray amount = Picture(u"999999999999", order.amount);
    // There is no FixedRecord here to note a value that is too long, so the 12-digit limit is
    // checked by hand, before any line is built.
    if (amount.size() > 12)
        return {{}, RefusalText(order.voucher, AmountField())};
    const QByteArray payee = ConvertedText(order.payeeName);
    // Tags 3 and 12 carry an empty value line. Tag 13 is followed by two lines, the note's first
    // 54 characters in halves of 27 padded with blanks, and -1 has no value.
    const QByteArray lines[] = {
        "0", "11",
        "1", QByteArray::number(order.serial).rightJustified(10, ' '),
        "2", Run().citiIdentifier,
        "3", "",
        "4", amount,
        "5", ToCp1250(FilledDate(Run().citiDateFormat, order.valueDate, Run().valueDateOn)),
        "6", order.payeePart,
        "7", payee.left(32),
        "9", order.bankPart.left(3),
        "10", order.bankPart.mid(3),
        "12", "",
        "13", order.note.left(27).leftJustified(27, ' '),
        order.note.mid(27, 27).leftJustified(27, ' '),
        "-1",
    };
    QByteArray block;
    for (const QByteArray& line : lines)
        block += line + "\r\n";
    return {block, {}};
}
