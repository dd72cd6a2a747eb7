// The formatting aspects of a workbook selection as the designer keeps them:
// the font, border, pattern and alignment blocks that the style catalogue
// stores and the undo stack saves, read from and set on the selection of a
// TF1Book6 (read from its active cell). Yes/no values are -1 and 0; font
// sizes are points, as the workbook reports them.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class TF1Book6;

namespace designedlists {

struct TFontBlock {
    QString Name;
    int16_t Size = 0;
    int16_t Bold = 0, Italic = 0, Underline = 0, Strikeout = 0;
    int32_t Color = 0;
    int16_t Outline = 0, Shadow = 0;
    bool operator==(const TFontBlock&) const = default;
};

struct TBorderBlock {
    int16_t Left = 0, Right = 0, Top = 0, Bottom = 0, Shade = 0;
    int32_t LeftColor = 0, RightColor = 0, TopColor = 0, BottomColor = 0;
    bool operator==(const TBorderBlock&) const = default;
};

struct TPatternBlock {
    int16_t Pattern = 0;
    int32_t ForeColor = 0, BackColor = 0;
    bool operator==(const TPatternBlock&) const = default;
};

struct TAlignBlock {
    int16_t Horizontal = 1, WordWrap = 0, Vertical = 3, Orientation = 0;
    bool operator==(const TAlignBlock&) const = default;
};

TFontBlock ReadBookFont(const TF1Book6& book);
TBorderBlock ReadBookBorder(const TF1Book6& book);
TPatternBlock ReadBookPattern(const TF1Book6& book);
TAlignBlock ReadBookAlignment(const TF1Book6& book);
void SetBookFont(TF1Book6& book, const TFontBlock& font);
// With the outline and its colour left as they are.
void SetBookBorder(TF1Book6& book, const TBorderBlock& border);
void SetBookPattern(TF1Book6& book, const TPatternBlock& pattern);
void SetBookAlignment(TF1Book6& book, const TAlignBlock& align);

// The number format of the selection by kind: 0 general, 1 the text (the
// grouped integer mask when empty), 2 currency, 3 currency with two
// decimals, 4 percent; any other kind changes nothing.
void SetBookNumberFormat(TF1Book6& book, int kind, const QString& formatText = QString());

// Little-endian writing and reading of the blocks' fields. The 18, 26, 10 and
// 8 bytes of the font (without its name), border, pattern and alignment.
void PutInt16(QByteArray& bytes, int offset, int16_t value);
void PutInt32(QByteArray& bytes, int offset, int32_t value);
int16_t GetInt16(const QByteArray& bytes, int offset);
int32_t GetInt32(const QByteArray& bytes, int offset);
QByteArray FontBytes(const TFontBlock& font);
QByteArray BorderBytes(const TBorderBlock& border);
QByteArray PatternBytes(const TPatternBlock& pattern);
QByteArray AlignBytes(const TAlignBlock& align);
// The name is not among the 18 bytes: it stays as it is in font.
void FontFromBytes(const QByteArray& bytes, int offset, TFontBlock& font);
TBorderBlock BorderFromBytes(const QByteArray& bytes, int offset);
TPatternBlock PatternFromBytes(const QByteArray& bytes, int offset);
TAlignBlock AlignFromBytes(const QByteArray& bytes, int offset);

} // namespace designedlists
