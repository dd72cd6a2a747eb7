/*
 * Turns a sheet into one HTML page in Windows-1250 and writes it to a file. The role of a row is
 * read from the fill of its first cell, compared with the colours of ListPalette, so a row in
 * another colour comes out as plain data. SheetHtmlText goes through the rows from the top; the
 * change of role from one row to the next decides where a table starts, and the role picks the
 * markup of the cells.
 */
#include "base/report/WriteSheetHtml.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/report/ListPalette.h"
#include "base/sheet/TF1Book6.h"

#include <QSaveFile>
#include <QStringList>

namespace {

enum TRowKind { HeadRow = 0, InfoRow = 2, ColumnHeaderRow = 3, DataRow = 4, TotalRow = 5, GrandTotalRow = 6 };

const QString Crlf = QStringLiteral("\r\n");

TRowKind RowKind(const TF1Book6& book, int row)
{
    // Without a pattern the row is data, whatever PatternFG holds. The colours are tried in order,
    // so when two roles share one, the earlier test wins.
    const TSheetStyle& style = book.CellStyle(row, 1);
    if (style.Pattern == SheetPatternNone)
        return DataRow;
    const TListPalette& palette = ListPalette();
    const int color = style.PatternFG;
    if (color == palette.HeadBackColor)
        return HeadRow;
    if (color == palette.Info.BackColor)
        return InfoRow;
    if (color == palette.ColumnHeader.BackColor)
        return ColumnHeaderRow;
    if (color == palette.Total.BackColor)
        return TotalRow;
    if (color == palette.GrandTotal.BackColor)
        return GrandTotalRow;
    return DataRow;
}

// Totals never open a table: they stay in the table of their data.
QString TableStart(TRowKind kind)
{
    switch (kind) {
    case HeadRow:
    case InfoRow:
        return QStringLiteral("<table border=\"0\" width=\"100%\" collapsed cellspacing=\"0\" cellpadding=\"2\">");
    default:
        return QStringLiteral("<table border=\"0\" width=\"100%\" collapsed cellspacing=\"2\" cellpadding=\"0\">");
    }
}

// The text as the page shows it: markup characters escaped, a letter
// Windows-1250 lacks as a character reference.
QString Escaped(const QString& text)
{
    QString result;
    // Escaping comes first, so the "&" of a reference added below is not escaped again. A
    // character stays if it survives the trip to the code page and back: "ő" does, while "õ"
    // becomes "&#245;".
    for (const QChar ch : text.toHtmlEscaped()) {
        if (ch.unicode() < 0x80 || FromCp1250(ToCp1250(QString(ch))) == QString(ch))
            result += ch;
        else
            result += QStringLiteral("&#%1;").arg(ch.unicode());
    }
    return result;
}

QString CellText(const TF1Book6& book, int row, int col)
{
    const TSheetValue value = book.Value(row, col);
    if (value.Type == TSheetValue::Kind::Number) {
        // Number formats are kept neutral: "." decimals, "," groups.
        const QString& format = book.CellStyle(row, col).NumberFormat;
        if (format == QLatin1String("###,###,###,##0.00"))
            return TPrfStdNumbers::MoneyToStr(value.Number, 2);
        // The money format begins with "###" and does not match this prefix, so the two tests
        // never overlap.
        if (format.startsWith(QLatin1String("#,##0")))
            return TPrfStdNumbers::FloatToNumStr(value.Number, 2);
    }
    return book.Text(row, col);
}

QString AlignAttribute(const TF1Book6& book, int row, int col)
{
    const TSheetStyle& style = book.CellStyle(row, col);
    switch (style.HAlign) {
    case SheetHAlignGeneral:
        // "#,##0" contains "#0" and goes right. The spelling "Right" matters: SheetHtmlText looks
        // for it to decide whether a cell may span.
        return style.NumberFormat.contains(QLatin1String("#0")) ? QStringLiteral("align=\"Right\"") : QString();
    case SheetHAlignCenter:
        return QStringLiteral("align=\"center\"");
    case SheetHAlignRight:
        return QStringLiteral("align=\"Right\"");
    default:
        return QString();
    }
}

QString HeadCell(const QString& align, int colspan, int size, const QString& text)
{
    // The text is put in last, because each arg call fills the lowest marker left and would also
    // fill a "%1" inside text inserted earlier. The text must come already escaped.
    return QStringLiteral("<td bgcolor=\"#008080\" align=\"%1\" colspan=\"%2\"><font color=\"#FFFFFF\" size=\"%3\" "
                          "face=\"Arial\"><b>%4</b></font></td>")
        .arg(align)
        .arg(colspan)
        .arg(size)
        .arg(text);
}

} // namespace

QString SheetHtmlText(const TF1Book6& book)
{
    QStringList lines;
    lines << QStringLiteral("<html>") << QStringLiteral("<head>")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">")
          << QStringLiteral("<title>Borvika lista</title>") << QStringLiteral("<style>") << QStringLiteral("<!--")
          << QStringLiteral("table { BORDER-RIGHT: 0px; BORDER-TOP: 0px; BORDER-LEFT: 0px; BORDER-BOTTOM: 0px; "
                            "BORDER-COLLAPSE: collapse }")
          << QStringLiteral("-->") << QStringLiteral("</style>") << QStringLiteral("</head>")
          << QStringLiteral("<body>");
    const int lastRow = book.LastRow();
    const int lastCol = book.LastCol();
    int headRows = 0;
    // No row kind has this value, so the first row always counts as a change.
    int previous = -1;
    for (int r = 1; r <= lastRow; ++r) {
        const TRowKind kind = RowKind(book, r);
        // Counts adjoining head rows: the first opens the table, the second is the title, and a
        // row of another kind starts the count again.
        headRows = kind == HeadRow ? headRows + 1 : 0;
        // Rows of head, head, info, column header, data and total open tables at the first, third
        // and fourth row.
        const bool newBand = kind != previous && (kind == InfoRow || kind == ColumnHeaderRow);
        if (newBand)
            lines << QStringLiteral("</table>");
        if (newBand || headRows == 1)
            lines << TableStart(kind);
        previous = kind;
        lines << QStringLiteral("<tr>");
        for (int c = 1; c <= lastCol;) {
            const QString align = AlignAttribute(book, r, c);
            int span = 0;
            // A cell that is not right-aligned runs over the empty cells after it. With six
            // columns, text in column 2 and the next in column 5, span is 2, colspan 3, and the
            // loop goes on at column 5. A right-aligned cell keeps to its own column.
            if (!align.startsWith(QLatin1String("align=\"Right")))
                while (c + span < lastCol && book.Text(r, c + span + 1).isEmpty())
                    ++span;
            const QString colspan = span > 0 ? QStringLiteral("colspan=\"%1\"").arg(span + 1) : QString();
            // Only a cell of one column before the last gets a width; 1200 twips give 150.
            const QString width = c < lastCol && span == 0
                                      ? QStringLiteral("width=\"%1\"").arg(book.ColWidthTwips(c) / 8)
                                      : QString();
            const QString text = Escaped(CellText(book, r, c));
            const QString font = QStringLiteral("<font size=\"2\" face=\"Times New Roman\">%1</font></td>").arg(text);
            switch (kind) {
            case HeadRow:
                // The title is one cell across the table. Other head rows have two cells, made
                // from the first and last columns, which share the width: of 7 columns the left
                // takes 3 and the right 4.
                if (headRows == 2)
                    lines << (c == 1 ? HeadCell(QStringLiteral("center"), lastCol, 3, text) : QString());
                else if (c == 1)
                    lines << HeadCell(QStringLiteral("left"), lastCol / 2, 1, text);
                else
                    lines << (c == lastCol ? HeadCell(QStringLiteral("right"), lastCol - lastCol / 2, 1, text)
                                           : QString());
                break;
            case InfoRow:
                // The font part is joined after arg has run, so a "%1" in the cell's text stays as
                // it is.
                lines << QStringLiteral("<td height=\"11\" bgcolor=\"#FFCC99\" %1 %2>").arg(align, colspan) + font;
                break;
            case ColumnHeaderRow:
                lines << QStringLiteral("<td %1 %2 bgcolor=\"#33CCCC\">").arg(width, align) + font;
                break;
            case DataRow:
                lines << QStringLiteral("<td height=\"11\" %1 %2 %3>").arg(width, align, colspan) + font;
                break;
            case TotalRow:
            case GrandTotalRow:
                lines << QStringLiteral("<td %1 %2 bgcolor=\"#CCFFFF\" %3>").arg(width, align, colspan) + font;
                break;
            }
            // Column headers are written without colspan, so each column must be visited even when
            // span is above 0.
            c += kind == HeadRow || kind == ColumnHeaderRow ? 1 : span + 1;
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</body>") + Crlf + QStringLiteral("</html>");
    return lines.join(Crlf) + Crlf;
}

void WriteSheetHtml(const TF1Book6& book, const QString& fileName)
{
    const QByteArray bytes = ToCp1250(SheetHtmlText(book));
    // QSaveFile replaces the target only at commit, so a failed write leaves an earlier file as it
    // was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(fileName));
}
