// Tab-separated text in and out, the HTML page of the used area, and the
// first table of an HTML page read back (through Qt's rich-text reader).
// Text files are written as UTF-8 with a byte-order mark; reading takes UTF-8
// and, failing that, Windows-1250 (files of older installations).
#include "base/sheet/SheetFiles.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QStringConverter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// A byte-order mark settles the encoding. Without one the bytes are tried as UTF-8, and a single
// invalid sequence sends the whole text through Windows-1250, never just a part of it: a lone byte
// E1 between plain letters is enough.
QString DecodeText(const QByteArray& bytes)
{
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.mid(kBom.size()));
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        text = FromCp1250(bytes);
    return text;
}

// Throws when a count is over the sheet's limit; a count equal to the limit passes. A caller
// passes 0 for the dimension it is not checking. row, counted from 1, only serves the message
// about columns.
void CheckSize(qsizetype rows, qsizetype cols, int row)
{
    if (rows > TF1Book6::kMaxRow)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetTooManyRows=A fájl több sort tartalmaz, mint amennyi egy munkalapra fér.")));
    if (cols > TF1Book6::kMaxCol)
        throw EBorvikaException(
            Tr(QStringLiteral("rsSheetTooManyCols=A fájl %1. sora több oszlopot tartalmaz, mint amennyi egy munkalapra fér (%2)."))
                .arg(row)
                .arg(TF1Book6::kMaxCol));
}

// Searches depth first in document order. A table is returned before its own child frames are
// looked at, so of nested tables the outer one wins; null means there is none.
QTextTable* FirstTable(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            return table;
        if (QTextTable* inner = FirstTable(child))
            return inner;
    }
    return nullptr;
}

// Red lies in the lowest byte but comes first in CSS, so the bytes are written from low to high:
// 0x102030 gives #302010. The width of 2 with zero fill keeps a byte such as 5 as "05".
QString HexColor(int bgr)
{
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// Lists only what differs from what SaveHtml sets on the table or a browser does by itself, which
// keeps the page small. An unformatted text cell gives an empty string, and SaveHtml then writes
// no style attribute.
QString CellCss(const TSheetStyle& s, const TF1Book6& book, bool isNumber)
{
    QStringList css;
    if (!s.FontName.isEmpty())
        css << QStringLiteral("font-family:'%1'").arg(s.FontName.toHtmlEscaped());
    if (s.FontSize > 0 && s.FontSize != book.DefaultFontSize())
        css << QStringLiteral("font-size:%1pt").arg(s.FontSize);
    if (s.Bold)
        css << QStringLiteral("font-weight:bold");
    if (s.Italic)
        css << QStringLiteral("font-style:italic");
    if (s.Underline || s.Strikeout)
        css << QStringLiteral("text-decoration:%1%2")
                   .arg(s.Underline ? QStringLiteral("underline ") : QString(),
                        s.Strikeout ? QStringLiteral("line-through") : QString());
    if (s.FontColor != 0)
        css << QStringLiteral("color:") + HexColor(s.FontColor);
    // Hatchings and shades come out as a plain fill in their foreground colour, like the solid
    // pattern.
    if (s.Pattern != SheetPatternNone)
        css << QStringLiteral("background:") + HexColor(s.PatternFG);
    // General alignment depends on the content: numbers go right, everything else left. Left needs
    // no CSS, so only right and centre are written below.
    const int align = s.HAlign == SheetHAlignGeneral ? int(isNumber ? SheetHAlignRight : SheetHAlignLeft) : int(s.HAlign);
    if (align == SheetHAlignRight)
        css << QStringLiteral("text-align:right");
    else if (align == SheetHAlignCenter || align == SheetHAlignCenterAcrossCells)
        css << QStringLiteral("text-align:center");
    // Medium and thick lines are both 2px wide, the others 1px. Styles without a CSS word of their
    // own here, such as hair, are drawn solid.
    auto edge = [&](const char* side, int style, int colour) {
        if (style != SheetBorderNone)
            css << QStringLiteral("border-%1:%2 %3 %4")
                       .arg(QLatin1String(side),
                            style == SheetBorderThick || style == SheetBorderMedium ? QStringLiteral("2px")
                                                                              : QStringLiteral("1px"),
                            style == SheetBorderDouble   ? QStringLiteral("double")
                            : style == SheetBorderDotted ? QStringLiteral("dotted")
                            : style == SheetBorderDashed ? QStringLiteral("dashed")
                                                      : QStringLiteral("solid"),
                            HexColor(colour));
    };
    edge("left", s.LeftStyle, s.LeftColor);
    edge("right", s.RightStyle, s.RightColor);
    edge("top", s.TopStyle, s.TopColor);
    edge("bottom", s.BottomStyle, s.BottomColor);
    return css.join(u';');
}

} // namespace

// Every row runs to the last used column, and a tab is written before each cell but the first, so
// empty cells keep the later ones in their columns. With valuesOnly the shown texts are written,
// otherwise the entries that LoadTabbed can enter again.
QByteArray TSheetTextFile::SaveTabbed(const TF1Book6& book, bool valuesOnly)
{
    QString text;
    for (int r = 1; r <= book.LastRow(); ++r) {
        for (int c = 1; c <= book.LastCol(); ++c) {
            if (c > 1)
                text += u'\t';
            text += valuesOnly ? book.Text(r, c) : book.Entry(r, c);
        }
        text += QStringLiteral("\r\n");
    }
    return kBom + text.toUtf8();
}

void TSheetTextFile::LoadTabbed(const QByteArray& bytes, TF1Book6& book)
{
    QString text = DecodeText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The last line break ends a line and does not begin another: "a\nb\n" gives two rows, not
    // three. Only one is removed, so further blank lines at the end still count as rows in the
    // size check.
    if (text.endsWith(u'\n'))
        text.chop(1);
    const QStringList lines = text.split(u'\n');
    // An empty file still splits into one line with one empty cell; it passes the checks and sets
    // nothing.
    CheckSize(lines.size(), 0, 0);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        CheckSize(0, cells.size(), i + 1);
        for (int j = 0; j < cells.size(); ++j) {
            if (cells[j].isEmpty())
                continue;
            try {
                book.SetEntry(i + 1, j + 1, cells[j]);
            } catch (const EBorvikaException&) {
                book.SetText(i + 1, j + 1, cells[j]); // a formula that does not parse stays as text
            }
        }
    }
}

QByteArray TSheetTextFile::SaveHtml(const TF1Book6& book)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                  "<style>td{white-space:nowrap}</style></head>\n"
                                  "<body>\n<table style=\"border-collapse:collapse;font-family:'%2';font-size:%3pt\">\n")
                       .arg(book.SheetName(book.Sheet()).toHtmlEscaped(), book.DefaultFontName().toHtmlEscaped())
                       .arg(book.DefaultFontSize());
    // An inch has 1440 twips and 96 CSS pixels, so 15 twips make a pixel: a column of 1500 twips
    // becomes 100px.
    for (int c = 1; c <= book.LastCol(); ++c)
        html += QStringLiteral("<col style=\"width:%1px\">").arg(book.ColWidthTwips(c) / 15);
    html += u'\n';
    for (int r = 1; r <= book.LastRow(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 1; c <= book.LastCol(); ++c) {
            const TSheetStyle& style = book.CellStyle(r, c);
            const bool isNumber = book.Value(r, c).Type == TSheetValue::Kind::Number;
            QString css = CellCss(style, book, isNumber);
            if (style.WordWrap)
                css += QStringLiteral(";white-space:normal");
            // A text centred across the selection spans the empty cells after it.
            int span = 1;
            // The span grows while the next cell is empty and centred across cells too, and it
            // stops at the last used column. A text in B with such cells in C and D gets a span of
            // 3.
            if (style.HAlign == SheetHAlignCenterAcrossCells)
                while (c + span <= book.LastCol() && book.CellKind(r, c + span) == TSheetCellKind::Empty
                       && book.CellStyle(r, c + span).HAlign == SheetHAlignCenterAcrossCells)
                    ++span;
            html += QStringLiteral("<td");
            if (span > 1)
                html += QStringLiteral(" colspan=\"%1\"").arg(span);
            if (!css.isEmpty())
                html += QStringLiteral(" style=\"%1\"").arg(css);
            html += u'>';
            // Escaping must come before the line breaks are replaced, or the inserted <br> tags
            // would be escaped and shown as text.
            html += book.Text(r, c).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
            html += QStringLiteral("</td>");
            // The cells under the span must get no <td> of their own. With c = 2 and a span of 3,
            // c becomes 4 and the loop goes on at 5.
            c += span - 1;
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return html.toUtf8();
}

// The page's first table, cell texts only: a number in the desktop's or the
// neutral notation becomes a number, anything else (a "=" text too: a page is
// no source of formulas) a text; no-break spaces (what a page that does not
// wrap gives) are blanks. A spanned cell lies at its first cell.
void TSheetTextFile::LoadHtml(const QByteArray& bytes, TF1Book6& book)
{
    QString text;
    // Qt also answers UTF-8 when the page names no encoding, and nothing when it names one Qt does
    // not know. Both cases go to DecodeText, which can still fall back to Windows-1250.
    if (const auto encoding = QStringConverter::encodingForHtml(bytes); encoding && *encoding != QStringConverter::Utf8)
        text = QStringDecoder(*encoding)(bytes);
    else
        text = DecodeText(bytes);
    QTextDocument document;
    document.setHtml(text);
    QTextTable* table = FirstTable(document.rootFrame());
    if (!table)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetHtmlNoTable=A HTML fájlban nincs táblázat.")));
    // A text table has one column count for all its rows, so the message names row 1.
    CheckSize(table->rows(), table->columns(), 1);
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the same cell for every position a span covers. For a cell at column
            // 0 that spans two columns, the visit at c = 1 finds column 0 and is skipped, so its
            // text is entered once.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // selectedText marks paragraph and line breaks with Unicode separators; as "\n" they
            // are what SaveHtml turns into <br>.
            const QString value = cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
            if (value.trimmed().isEmpty())
                continue;
            if (value.startsWith(u'='))
                book.SetText(r + 1, c + 1, value);
            else
                book.SetEntry(r + 1, c + 1, value);
        }
    }
}
