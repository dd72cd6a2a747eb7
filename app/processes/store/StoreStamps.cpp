/*
 * Turns a stamp kind into a drawing description, then paints that description onto a bitmap.
 * StampDrawing picks shape, width, lines and colour from the item, its voucher and the context
 * without touching an image; DrawStamp knows nothing of kinds and works from the description
 * alone. A text stamp replaces the bitmap with one sized to its lines, while a cross is laid over
 * the picture already there.
 */
#include "app/processes/store/StoreStamps.h"

#include "base/core/CodePage.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStdDates.h"
#include "base/helpers/VoucherTexts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cstring>

namespace processes {
namespace {

const QColor kRed = QColor::fromRgba(0xFFFF0000);
const QColor kBlack = QColor::fromRgba(0xFF000000);
const QColor kBlue = QColor::fromRgba(0xFF0000FF);
const QColor kWhite = QColor::fromRgba(0xFFFFFFFF);

QString Date3Text(const uint8_t (&date)[3])
{
    // The copy takes sizeof(Date3) bytes out of a three byte array, so Date3 must not grow beyond
    // that.
    Date3 day;
    std::memcpy(&day, date, sizeof day);
    return TPrfStdDates::DatumToStr(TPrfStdDates::ToPacked(day));
}

QString DayText(const QDate& day)
{
    // The year goes in as century and remainder: 2024 becomes 20 and 24.
    return TPrfStdDates::DatumToStr({uint8_t(day.year() / 100), uint8_t(day.year() % 100), uint8_t(day.month()),
                                     uint8_t(day.day())});
}

template <size_t N>
QString Trimmed(const char (&field)[N])
{
    // The view spans all N bytes, since a field filled to its end has no room for a terminating
    // zero; trimmed() then takes off the blanks around the text.
    return FromCp1250(QByteArrayView(field, int(N))).trimmed();
}

QStringList PostingLines(const TStoreItem& data, const TStampContext& context)
{
    QStringList lines{QStringLiteral("Bizonylat: ") + BizIdShortText(&data.voucher, u'b') + QStringLiteral(" [") +
                      QString::number(data.rows.size()) + u']'};
    // Rows are numbered from 1 and padded to three digits, so the second one reads "Tétel [002]".
    // The three texts go into a single arg() call, which keeps a "%3" inside a field from being
    // taken for a placeholder.
    int line = 0;
    for (const schema::BIZTET_Record& row : data.rows)
        lines << QStringLiteral("Tétel [%1]: %2; %3; %4")
                     .arg(++line, 3, 10, QLatin1Char('0'))
                     .arg(Trimmed(row.fk1), Trimmed(row.fk2), FormatThousands(0, row.ertek));
    // userName may be unset; the line then ends after its label.
    lines << QStringLiteral("Módosító: ") + (context.userName ? context.userName(data.voucher.muser) : QString());
    return lines;
}

QStringList PaidLines(const TStoreItem& data)
{
    // Without payments the stamp is a single line; otherwise it is a heading and a line for each
    // payment, so three payments give four lines.
    if (data.payments.empty())
        return {QStringLiteral("Fizetve: NINCS")};
    QStringList lines{QStringLiteral("Fizetve:")};
    for (const schema::BIZFEJ_Record& payment : data.payments) {
        uint8_t day[3];
        // The day is read by its byte offset, not through a member, so a change to the record's
        // layout ahead of it would shift what is read here.
        std::memcpy(day, reinterpret_cast<const uint8_t*>(&payment) + 51, sizeof day);
        lines << BizIdShortText(&payment, u'b') + QStringLiteral("; ") + Date3Text(day) + QStringLiteral("; ") +
                     FormatThousands(0, payment.ertek);
    }
    return lines;
}

TStampDrawing TextStamp(int width, QStringList lines, const QColor& colour)
{
    return {TStampDrawing::Text, width, std::move(lines), colour};
}

} // namespace

TStampDrawing StampDrawing(int kind, const TStoreItem& data, const TStampContext& context)
{
    switch (kind) {
    case kStampInvalidate:
        return {TStampDrawing::Cross, 0, {}, kRed};
    case kStampFilingNumber:
        return TextStamp(200, {QStringLiteral("Iktatószám:")}, kRed);
    case kStampPosting:
        return TextStamp(200, PostingLines(data, context), kBlack);
    case kStampDigitized:
        // Without a valid day the list still holds one empty line, which keeps the stamp one line
        // high instead of shrinking it to the one pixel minimum.
        return TextStamp(200,
                         context.digitized.isValid()
                             ? QStringList{QStringLiteral("Digitalizálva: ") + DayText(context.digitized)}
                             : QStringList{QString()},
                         kBlue);
    case kStampPosted:
        return TextStamp(200, {QStringLiteral("Könyvelve: ") + Date3Text(data.voucher.mdatum)}, kBlue);
    case kStampChecked:
        return TextStamp(200, {QStringLiteral("Ellenőrizve: ") + DayText(context.today)}, kBlue);
    case kStampPaid:
        return TextStamp(220, PaidLines(data), kBlue);
    // An unknown kind gives the default drawing: plain white, at the stamp's present size.
    default:
        return {};
    }
}

void DrawStamp(const TStampDrawing& drawing, QImage& bitmap)
{
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    if (drawing.shape == TStampDrawing::Text) {
        // Measured with the same font that draws the text. Five lines of 16 pixels give a bitmap
        // 80 high; the minimum of 1 avoids a null image, which cannot be painted on.
        const int lineHeight = QFontMetrics(font).boundingRect(QStringLiteral("Wj")).height();
        bitmap = QImage(drawing.width, qMax(1, lineHeight * int(drawing.lines.size())), QImage::Format_ARGB32);
    } else if (bitmap.format() != QImage::Format_ARGB32) {
        // A cross or a white stamp keeps its bitmap, but indexed formats cannot be painted on,
        // hence the conversion.
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    }
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    if (drawing.shape == TStampDrawing::Cross) {
        painter.setPen(drawing.colour);
        const int right = bitmap.width() - 1;
        const int bottom = bitmap.height() - 1;
        painter.drawLine(0, 0, right, bottom);
        painter.drawLine(0, bottom, right, 0);
        return;
    }
    bitmap.fill(kWhite);
    if (drawing.shape == TStampDrawing::White)
        return;
    painter.setPen(kBlack);
    // The one pixel outline reaches one past the given size, so a 200 wide bitmap needs 199 to
    // keep its right edge visible.
    painter.drawRect(0, 0, bitmap.width() - 1, bitmap.height() - 1);
    painter.setPen(drawing.colour);
    // Gives back the height the bitmap was sized with (80 / 5 = 16); an empty list must not reach
    // the division.
    const int lineHeight = drawing.lines.isEmpty() ? 0 : bitmap.height() / int(drawing.lines.size());
    for (int k = 0; k < drawing.lines.size(); ++k)
        painter.drawText(QRect(2, k * lineHeight, bitmap.width() - 2, lineHeight), Qt::AlignLeft | Qt::AlignTop,
                         drawing.lines[k]);
}

} // namespace processes
