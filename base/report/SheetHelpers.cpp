/*
 * Converts between cell names and numbers, derives kind codes from formats and alignments, and
 * stores column widths as little-endian 32-bit numbers in the user's registry key. Saving and
 * loading build the value name in the same way, so widths are found again only under the same form
 * and book names.
 */
#include "base/report/SheetHelpers.h"

#include "base/report/RegistryBinary.h"

#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QtEndian>

#include <algorithm>

QString CellName(int row, int col)
{
    QString letters;
    // The letters have no zero digit, hence the col - 1: 52 gives 51 / 26 - 1 = 0 and 51 % 26 =
    // 25, "AZ", and 53 gives "BA". Columns above 702 would need a third letter.
    if (col > 26)
        letters += QChar(u'A' + (col - 1) / 26 - 1);
    letters += QChar(u'A' + (col - 1) % 26);
    return letters + QString::number(row);
}

void ParseCellName(const QString& text, int& row, int& col)
{
    if (text.isEmpty())
        throw EBorvikaException(QStringLiteral("Érvénytelen paraméter"));
    int i = 0;
    col = 0;
    while (i < text.size() && !text[i].isDigit()) {
        // Letters count from 1 to 26, so "AB" is 1 * 26 + 2 = 28. A text that begins with a digit
        // leaves col at 0.
        col = col * 26 + (text[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    bool ok = false;
    row = text.mid(i).toInt(&ok);
    if (!ok)
        throw EConvertError(Tr(QStringLiteral("rsNotInteger='%1' nem egész szám")).arg(text.mid(i)));
}

int BookNumberFormatKind(const TF1Book6& book)
{
    // The model keeps the general format as an empty text; its name is "General".
    const QString format = book.NumberFormat().isEmpty() ? QStringLiteral("General") : book.NumberFormat();
    switch (format.size()) {
    case 1: case 4: return 1;
    case 2: return 4;
    case 7: return 0;
    case 23: return 3;
    default: return 2;
    }
}

int AlignToSheetKind(TColumnAlign align)
{
    switch (align) {
    case TColumnAlign::Right: return 7;
    case TColumnAlign::Center: return 8;
    default: return 6;
    }
}

namespace {

QString ColumnsValueName(const QString& formName, const QString& bookName)
{
    return formName + u'.' + bookName + QStringLiteral(".Columns");
}

} // namespace

void SaveBookColumnWidths(const QString& formName, const QString& bookName, const TF1Book6& book)
{
    const int count = book.LastCol();
    // Slot 0 holds the count, so the width of column c lies at byte 4 * c.
    QByteArray bytes(4 * (count + 1), '\0');
    qToLittleEndian<qint32>(count, bytes.data());
    for (int c = 1; c <= count; ++c)
        qToLittleEndian<qint32>(book.ColWidth(c), bytes.data() + 4 * c);
    WriteUserBinary(UserRegKey, ColumnsValueName(formName, bookName), bytes);
}

void LoadBookColumnWidths(const QString& formName, const QString& bookName, TF1Book6& book)
{
    const auto bytes = ReadUserBinary(UserRegKey, ColumnsValueName(formName, bookName), 4 * (TF1Book6::kMaxCol + 1));
    if (!bytes || bytes->size() < 4)
        return;
    // The stored count is not relied on alone: it is capped at the last column, and the loop also
    // ends with the bytes. Twelve bytes hold columns 1 and 2 whatever the count says. A negative
    // count sets nothing, and a negative width becomes 0.
    const int count = std::min(qFromLittleEndian<qint32>(bytes->constData()), TF1Book6::kMaxCol);
    for (int c = 1; c <= count && 4 * (c + 1) <= bytes->size(); ++c)
        book.SetColWidth(c, std::max(0, qFromLittleEndian<qint32>(bytes->constData() + 4 * c)));
}
