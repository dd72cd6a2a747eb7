/*
 * Moves formatting between a workbook and plain blocks, and between those blocks and packed bytes.
 * The Read functions take the values of the active cell, while the Set functions hand a block to
 * the workbook for its selection, translating yes/no values on the way. The byte functions come in
 * pairs that must agree on every offset, since the style records embed their output at fixed
 * places.
 */
#include "app/designedlists/designer/rules/BookFormat.h"

#include "base/helpers/TextHelpers.h"
#include "base/sheet/TF1Book6.h"

#include <QtEndian>

namespace designedlists {

namespace {

// Blocks hold -1 for yes while the setters are passed 1, so every flag goes through one of these
// two on its way out of or into the workbook. OneZero takes any nonzero value as yes.
int16_t YesNo(bool on) { return on ? -1 : 0; }
int OneZero(int16_t value) { return value != 0 ? 1 : 0; }

const TSheetStyle& ActiveStyle(const TF1Book6& book) { return book.CellStyle(book.Row(), book.Col()); }

} // namespace

// Outline and Shadow are not read and stay 0; SetBookFont does not pass them on either, so they
// live only in the block and its bytes.
TFontBlock ReadBookFont(const TF1Book6& book)
{
    TFontBlock font;
    font.Name = book.FontName();
    font.Size = int16_t(book.FontSize());
    font.Bold = YesNo(book.FontBold());
    font.Italic = YesNo(book.FontItalic());
    font.Underline = YesNo(book.FontUnderline());
    font.Strikeout = YesNo(book.FontStrikeout());
    font.Color = book.FontColor();
    return font;
}

// The values come from one cell's style, so a selection with mixed borders yields those of the
// active cell alone.
TBorderBlock ReadBookBorder(const TF1Book6& book)
{
    const TSheetStyle& style = ActiveStyle(book);
    TBorderBlock border;
    border.Left = style.LeftStyle;
    border.Right = style.RightStyle;
    border.Top = style.TopStyle;
    border.Bottom = style.BottomStyle;
    border.Shade = YesNo(style.BorderShade);
    border.LeftColor = style.LeftColor;
    border.RightColor = style.RightColor;
    border.TopColor = style.TopColor;
    border.BottomColor = style.BottomColor;
    return border;
}

TPatternBlock ReadBookPattern(const TF1Book6& book)
{
    int pattern = 0, fore = 0, back = 0;
    book.GetPattern(pattern, fore, back);
    return {int16_t(pattern), fore, back};
}

TAlignBlock ReadBookAlignment(const TF1Book6& book)
{
    const TSheetStyle& style = ActiveStyle(book);
    // The block is filled by position: WordWrap stands between Horizontal and Vertical, and
    // swapping fields in the struct would silently mix up the values here and in AlignFromBytes.
    return {int16_t(style.HAlign), YesNo(style.WordWrap), int16_t(style.VAlign), int16_t(style.Orientation)};
}

void SetBookFont(TF1Book6& book, const TFontBlock& font)
{
    book.SetFont(font.Name.trimmed(), font.Size, OneZero(font.Bold), OneZero(font.Italic),
                 OneZero(font.Underline), OneZero(font.Strikeout), font.Color);
}

void SetBookBorder(TF1Book6& book, const TBorderBlock& border)
{
    // The first -1 stands for the outline and the second, after the shade, for its colour.
    book.SetBorder(-1, border.Left, border.Right, border.Top, border.Bottom, OneZero(border.Shade), -1,
                   border.LeftColor, border.RightColor, border.TopColor, border.BottomColor);
}

void SetBookPattern(TF1Book6& book, const TPatternBlock& pattern)
{
    book.SetPattern(pattern.Pattern, pattern.ForeColor, pattern.BackColor);
}

void SetBookAlignment(TF1Book6& book, const TAlignBlock& align)
{
    book.SetAlignment(align.Horizontal, OneZero(align.WordWrap), align.Vertical, align.Orientation);
}

// The text counts for kind 1 only; with the other kinds a text kept in the style has no effect.
void SetBookNumberFormat(TF1Book6& book, int kind, const QString& formatText)
{
    switch (kind) {
    case 0: book.SetNumberFormat(QString()); break;
    case 1:
        if (formatText.isEmpty())
            book.SetNumberFormatLocal(NumberFormatMask(0));
        else
            book.SetNumberFormat(formatText);
        break;
    // The second section formats negative numbers and so has to bring its own minus sign and unit:
    // -1234 shows as a grouped -1,234 Ft.
    case 2: book.SetNumberFormat(QStringLiteral("#,##0\" Ft\";-#,##0\" Ft\"")); break;
    case 3: book.SetNumberFormat(QStringLiteral("#,##0.00\" Ft\";-#,##0.00")); break;
    case 4: book.SetNumberFormat(QStringLiteral("0%")); break;
    default: break;
    }
}

// Overwrites bytes in place and never lengthens the array, so the caller must have sized it to at
// least offset + 2. The fixed byte order keeps the stored form the same on any machine, and the
// offset need not be aligned.
void PutInt16(QByteArray& bytes, int offset, int16_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void PutInt32(QByteArray& bytes, int offset, int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Does no bounds check: offset + 2 bytes must be there, and offset + 4 for GetInt32.
int16_t GetInt16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<int16_t>(bytes.constData() + offset);
}

int32_t GetInt32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

// The fields are packed without padding: five 2-byte values, the 4-byte colour at 10, then two
// more 2-byte values make 18. Size 10 is stored as 0A 00 and a yes as FF FF. FontFromBytes must
// read the same offsets.
QByteArray FontBytes(const TFontBlock& font)
{
    QByteArray bytes(18, '\0');
    PutInt16(bytes, 0, font.Size);
    PutInt16(bytes, 2, font.Bold);
    PutInt16(bytes, 4, font.Italic);
    PutInt16(bytes, 6, font.Underline);
    PutInt16(bytes, 8, font.Strikeout);
    PutInt32(bytes, 10, font.Color);
    PutInt16(bytes, 14, font.Outline);
    PutInt16(bytes, 16, font.Shadow);
    return bytes;
}

QByteArray BorderBytes(const TBorderBlock& border)
{
    // Five 2-byte values and four 4-byte colours: 10 + 16 = 26.
    QByteArray bytes(26, '\0');
    PutInt16(bytes, 0, border.Left);
    PutInt16(bytes, 2, border.Right);
    PutInt16(bytes, 4, border.Top);
    PutInt16(bytes, 6, border.Bottom);
    PutInt16(bytes, 8, border.Shade);
    PutInt32(bytes, 10, border.LeftColor);
    PutInt32(bytes, 14, border.RightColor);
    PutInt32(bytes, 18, border.TopColor);
    PutInt32(bytes, 22, border.BottomColor);
    return bytes;
}

QByteArray PatternBytes(const TPatternBlock& pattern)
{
    QByteArray bytes(10, '\0');
    PutInt16(bytes, 0, pattern.Pattern);
    PutInt32(bytes, 2, pattern.ForeColor);
    PutInt32(bytes, 6, pattern.BackColor);
    return bytes;
}

QByteArray AlignBytes(const TAlignBlock& align)
{
    QByteArray bytes(8, '\0');
    PutInt16(bytes, 0, align.Horizontal);
    PutInt16(bytes, 2, align.WordWrap);
    PutInt16(bytes, 4, align.Vertical);
    PutInt16(bytes, 6, align.Orientation);
    return bytes;
}

// Fills an existing block instead of returning one, because the caller reads the name from
// elsewhere in the record.
void FontFromBytes(const QByteArray& bytes, int offset, TFontBlock& font)
{
    font.Size = GetInt16(bytes, offset);
    font.Bold = GetInt16(bytes, offset + 2);
    font.Italic = GetInt16(bytes, offset + 4);
    font.Underline = GetInt16(bytes, offset + 6);
    font.Strikeout = GetInt16(bytes, offset + 8);
    font.Color = GetInt32(bytes, offset + 10);
    font.Outline = GetInt16(bytes, offset + 14);
    font.Shadow = GetInt16(bytes, offset + 16);
}

TBorderBlock BorderFromBytes(const QByteArray& bytes, int offset)
{
    TBorderBlock border;
    border.Left = GetInt16(bytes, offset);
    border.Right = GetInt16(bytes, offset + 2);
    border.Top = GetInt16(bytes, offset + 4);
    border.Bottom = GetInt16(bytes, offset + 6);
    border.Shade = GetInt16(bytes, offset + 8);
    border.LeftColor = GetInt32(bytes, offset + 10);
    border.RightColor = GetInt32(bytes, offset + 14);
    border.TopColor = GetInt32(bytes, offset + 18);
    border.BottomColor = GetInt32(bytes, offset + 22);
    return border;
}

TPatternBlock PatternFromBytes(const QByteArray& bytes, int offset)
{
    return {GetInt16(bytes, offset), GetInt32(bytes, offset + 2), GetInt32(bytes, offset + 6)};
}

TAlignBlock AlignFromBytes(const QByteArray& bytes, int offset)
{
    return {GetInt16(bytes, offset), GetInt16(bytes, offset + 2), GetInt16(bytes, offset + 4),
            GetInt16(bytes, offset + 6)};
}

} // namespace designedlists
