/*
 * Reads and converts operator workbooks for the invoice import. ConvertSecondLayout brings the
 * other export into the common row layout, DataRowsEnd finds where the rows of such a sheet stop,
 * and SimForeignCode turns a phone cell into a fixed-length code. The workbook functions work on
 * whichever sheet is current, and the conversion leaves its source on sheet 1.
 */
#include "app/invoicing/mobile/rules/OperatorSheet.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace mobile {
namespace {

// The second operator's export: its phone rows and their columns.
constexpr int kExportPhoneSheet = 3;
constexpr int kExportFirstRow = 5;
constexpr int kExportPhoneCol = 2;
constexpr int kExportAmountCol1 = 3;
constexpr int kExportAmountCol2 = 4;
constexpr int kExportIdentifierSheet = 1;

} // namespace

// With rows 6 to 8 filled the answer is 9; without data it is kFirstDataRow, so a loop up to it
// runs zero times.
int DataRowsEnd(const TF1Book6& sheet)
{
    int row = kFirstDataRow;
    while (!sheet.Text(row, kNetCol).isEmpty())
        ++row;
    return row;
}

// "(20) 1234567" gives "36201234567" and four trailing blanks; a longer result is cut at 15.
QByteArray SimForeignCode(const QString& phone)
{
    QString digits = phone.trimmed();
    for (const QChar bracket : {u'(', u')'}) {
        const qsizetype at = digits.indexOf(bracket);
        if (at >= 0)
            digits.remove(at, 1);
    }
    digits.remove(u' ');
    return (QByteArrayLiteral("36") + digits.toLatin1()).leftJustified(kForeignCodeLength, ' ', true);
}

QString ConvertSecondLayout(TF1Book6& source, TF1Book6& target)
{
    if (source.NumSheets() < kExportPhoneSheet)
        throw EBorvikaException(Tr(QStringLiteral("rsMobilNoSheet=A fájlban nincs %1. munkalap")).arg(kExportPhoneSheet));
    source.SetSheet(kExportPhoneSheet);
    int row = kFirstDataRow;
    const int last = source.LastRow();
    for (int from = kExportFirstRow; from <= last; ++from) {
        const QString phone = source.Text(from, kExportPhoneCol);
        // A note below the phones (the sheet's last row) is no phone row.
        if (phone.trimmed().isEmpty())
            break;
        // "201234567" becomes "(20)1234567"; characters after the ninth are dropped.
        target.SetText(row, kPhoneCol, u'(' + phone.left(2) + u')' + phone.mid(2, 7));
        target.SetNumber(row, kNetCol, source.Number(from, kExportAmountCol1) + source.Number(from, kExportAmountCol2));
        ++row;
    }
    // The identifier is on another sheet, so the switch waits until the rows are copied.
    source.SetSheet(kExportIdentifierSheet);
    return source.Text(kIdentifierRow, kIdentifierCol);
}

QString MarkedSheetName(const QString& source)
{
    const QFileInfo info(source);
    QString name = info.fileName();
    name.replace(QRegularExpression(QStringLiteral("output"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("result"));
    // An unchanged name had no "output" in it: "march.xls" becomes "march-result.xls".
    if (name == info.fileName()) {
        const qsizetype dot = name.lastIndexOf(u'.');
        name.insert(dot > 0 ? dot : name.size(), QStringLiteral("-result"));
    }
    return info.dir().filePath(name);
}

} // namespace mobile
