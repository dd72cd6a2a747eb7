/*
 * Places values into a line of blanks and turns amounts, dates and texts into the bytes the
 * formats put there. A format fills its fields, asks TooLong() once at the end, and then either
 * takes Line() or answers with RefusalText().
 */
#include "app/banking/transferfiles/FixedRecord.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"

#include <cmath>

FixedRecord::FixedRecord(int length) : bytes_(length, ' ') {}

void FixedRecord::Text(int pos, int len, QByteArrayView value, Pad pad)
{
    const QByteArrayView kept = value.first(std::min<qsizetype>(value.size(), len));
    // Positions are 1-based, the array 0-based. "123" in a field of 6 at position 17 with
    // BlankLeft starts at index 16 + 3 = 19, that is position 20.
    const qsizetype start = pos - 1 + (pad == Pad::BlankLeft ? len - kept.size() : 0);
    // Replaces as many bytes as it writes, so the record keeps its length as long as the field
    // lies inside it. The unused part of the field is not blanked again.
    bytes_.replace(start, kept.size(), kept.data(), kept.size());
}

void FixedRecord::Whole(int pos, int len, QByteArrayView value, const QString& fieldName,
                        Pad pad)
{
    // The first misfit is the one reported; later ones do not overwrite its name.
    if (value.size() > len && tooLong_.isEmpty())
        tooLong_ = fieldName;
    Text(pos, len, value, pad);
}

QByteArray FixedRecord::Line() const
{
    return bytes_ + "\r\n";
}

QByteArray Picture(QStringView mask, double value)
{
    const qsizetype point = mask.indexOf(u'.');
    const int digits = int(mask.count(u'9'));
    const int decimals = point < 0 ? 0 : int(mask.sliced(point + 1).count(u'9'));
    // The sign is dropped here. With the mask "999.99" the value 12.5 becomes "12.50", then
    // "1250", and is filled up to "01250".
    const double rounded = TPrfStdNumbers::RoundTo(std::abs(value), decimals);
    QByteArray text = QByteArray::number(rounded, 'f', decimals).replace('.', "");
    if (text.size() < digits)
        text.prepend(QByteArray(digits - text.size(), '0'));
    return text;
}

QByteArray DateDigits(const QDate& date)
{
    // An invalid date gives an empty text, which leaves its field blank.
    return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

QByteArray ConvertedText(QByteArrayView stored)
{
    return ToCp1250(TPrfStdFields::FromDbText(stored));
}

QByteArray WithoutAccents(QByteArrayView text)
{
    // Expects Windows-1250 bytes, so a stored text has to go through ConvertedText() first.
    return ToCp1250(TPrfStdFields::StripAccents(FromCp1250(text)));
}

QString RefusalText(const QString& voucher, const QString& fieldName)
{
    if (voucher.isEmpty())
        return Tr(QStringLiteral("rsUtalFajlNemFer=Az utalási állomány nem készült el: a(z) %1 "
                                 "nem fér a bank formátumának mezőjébe"))
            .arg(fieldName);
    // Both values go into one arg() call, so a percent sign with a digit inside the voucher is not
    // taken for a placeholder.
    return Tr(QStringLiteral("rsUtalNemFer=A(z) %1 utalása nem készült el: a(z) %2 nem fér a "
                             "bank formátumának mezőjébe"))
        .arg(voucher, fieldName);
}

QString AmountField() { return Tr(QStringLiteral("rsUtalOsszeg=összeg")); }
QString SerialField() { return Tr(QStringLiteral("rsUtalSorszam=bizonylat sorszáma")); }
QString AccountField() { return Tr(QStringLiteral("rsUtalSzamla=kedvezményezett számlaszáma")); }
QString OwnAccountField() { return Tr(QStringLiteral("rsUtalSajatSzamla=saját számlaszám")); }
