/*
 * Turns a QTextDocument into RTF bytes that the reader can load again. The document is walked
 * twice: the constructor collects its fonts and colours, then Write puts out both tables, followed
 * by the blocks, whose fragments refer to the tables by index. The tables stand ahead of the text,
 * so a font or colour met first in the second walk would get an index that no table holds.
 */
#include "base/core/CodePage.h"
#include "base/richtext/RichText.h"
#include "base/richtext/RtfUnits.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextFragment>

#include <cmath>
#include <vector>

namespace {

// The caller gives the word with its backslash. No blank is added, so what follows must be neither
// a digit nor a blank meant as text.
void AppendNumber(QByteArray& out, const char* word, long long value)
{
    out += word;
    out += QByteArray::number(value);
}

// Text escaped for RTF: the upper half of the code page as \'hh, what the
// code page places below it or lacks as \uN with the byte (or "?") after it
// for readers without Unicode.
void AppendText(QByteArray& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit == u'\t') {
            // The blank ends the word; without it, letters that follow would be read as part of
            // it.
            out += "\\tab ";
        } else if (unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator) {
            out += "\\line ";
        } else if (unit < 0x20 || unit == QChar::ObjectReplacementCharacter) {
            // controls and pictures have no text to keep
        } else if (unit < 0x80) {
            out += char(unit);
        } else {
            const QByteArray byte = c.isSurrogate() ? QByteArray("?") : ToCp1250(QStringView(&c, 1));
            const bool inCodePage = byte != "?";
            if (inCodePage && uchar(byte.at(0)) >= 0xA0) {
                out += "\\'" + byte.toHex();
                continue;
            }
            // The number is signed 16-bit: 0xD83D is written as 55357 - 65536 = -10179.
            AppendNumber(out, "\\u", unit > 0x7FFF ? int(unit) - 0x10000 : int(unit));
            out += inCodePage ? "\\'" + byte.toHex() : QByteArray("?");
        }
    }
}

class TRtfWriter {
public:
    explicit TRtfWriter(const QTextDocument& document)
        : document_(document)
    {
        // The default font comes first because \deff0 in the header refers to entry 0.
        fonts_.push_back(document.defaultFont().family());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // These property tests have to match those in AppendFragment, or a fragment would
                // ask for an entry after its table is written.
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.hasProperty(QTextFormat::FontFamilies))
                    FontIndex(format);
                if (format.hasProperty(QTextFormat::ForegroundBrush))
                    ColorIndex(format.foreground().color());
                if (format.hasProperty(QTextFormat::BackgroundBrush))
                    ColorIndex(format.background().color());
            }
    }

    QByteArray Write()
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl";
        for (size_t n = 0; n < fonts_.size(); ++n) {
            AppendNumber(out, "{\\f", qsizetype(n));
            out += "\\fnil\\fcharset238 ";
            // A semicolon ends a font entry, so one inside the name would cut it short.
            AppendText(out, QString(fonts_[n]).remove(u';'));
            out += ";}";
        }
        // The leading semicolon is the empty entry 0, the automatic colour; the first collected
        // colour is thus 1.
        out += "}{\\colortbl;";
        for (const QColor& color : colors_) {
            AppendNumber(out, "\\red", color.red());
            AppendNumber(out, "\\green", color.green());
            AppendNumber(out, "\\blue", color.blue());
            out += ';';
        }
        // The view kind marks where the body begins: the help compiler's
        // footnotes go in front of it.
        out += "}\n\\viewkind4 ";
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            // \par stands between blocks, not after the last. Three blocks give two, and the
            // reader, starting with one block, ends with three again.
            if (block != document_.begin())
                out += "\\par\n";
            AppendBlockFormat(out, block.blockFormat());
            // This has to follow the \pard of the block format, which clears the bullet in the
            // reader. The reader skips the \pntext part and takes the bullet from \pnlvlblt.
            if (IsBullet(block))
                out += "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'b7}}";
            for (auto it = block.begin(); !it.atEnd(); ++it)
                AppendFragment(out, it.fragment());
        }
        out += "}\n";
        return out;
    }

private:
    int FontIndex(const QTextCharFormat& format)
    {
        // The first family stands for the whole list; the others are not written.
        const QStringList families = format.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? QString() : families.first();
        for (size_t n = 0; n < fonts_.size(); ++n)
            if (fonts_[n] == family)
                return int(n);
        fonts_.push_back(family);
        return int(fonts_.size() - 1);
    }

    // Indexes from 1: 0 is the automatic colour.
    int ColorIndex(const QColor& color)
    {
        // Colours are compared without their alpha, which the table cannot hold.
        const QRgb rgb = color.rgb();
        for (size_t n = 0; n < colors_.size(); ++n)
            if (colors_[n].rgb() == rgb)
                return int(n + 1);
        colors_.push_back(color);
        return int(colors_.size());
    }

    // A disc, circle or square list item; numbered lists stay plain text.
    static bool IsBullet(const QTextBlock& block)
    {
        const QTextList* list = block.textList();
        if (list == nullptr)
            return false;
        const QTextListFormat::Style style = list->format().style();
        return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
               style == QTextListFormat::ListSquare;
    }

    static void AppendBlockFormat(QByteArray& out, const QTextBlockFormat& format)
    {
        // \pard restores the defaults, so left alignment and zero indents need no word of their
        // own.
        out += "\\pard";
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignJustify)
            out += "\\qj";
        else if (align & Qt::AlignHCenter)
            out += "\\qc";
        else if (align & (Qt::AlignRight | Qt::AlignTrailing))
            out += "\\qr";
        // A margin of 40 pixels becomes 40 * 15 = 600, written \li600.
        const auto twips = [](qreal pixels) { return std::llround(pixels * kRtfTwipsPerPixel); };
        if (format.leftMargin() != 0)
            AppendNumber(out, "\\li", twips(format.leftMargin()));
        if (format.rightMargin() != 0)
            AppendNumber(out, "\\ri", twips(format.rightMargin()));
        if (format.textIndent() != 0)
            AppendNumber(out, "\\fi", twips(format.textIndent()));
    }

    void AppendFragment(QByteArray& out, const QTextFragment& fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
        if (link) {
            out += "{\\field{\\*\\fldinst{HYPERLINK \"";
            // A quote inside the address would end the target early when the instruction is read.
            AppendText(out, QString(format.anchorHref()).replace(u'"', QLatin1String("%22")));
            out += "\"}}{\\fldrslt";
        }
        QByteArray words;
        if (format.font().bold())
            words += "\\b";
        if (format.fontItalic())
            words += "\\i";
        if (format.fontUnderline())
            words += "\\ul";
        if (format.fontStrikeOut())
            words += "\\strike";
        if (format.hasProperty(QTextFormat::FontFamilies))
            AppendNumber(words, "\\f", FontIndex(format));
        // RTF counts in half-points: 10.5 points is \fs21.
        if (format.fontPointSize() > 0)
            AppendNumber(words, "\\fs", std::llround(format.fontPointSize() * 2));
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            AppendNumber(words, "\\cf", ColorIndex(format.foreground().color()));
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            AppendNumber(words, "\\highlight", ColorIndex(format.background().color()));
        // Braces around each fragment confine its formatting, so nothing has to be switched off
        // afterwards.
        out += '{';
        // The blank ends the last word and is swallowed with it, so a blank that begins the text
        // is kept.
        if (!words.isEmpty())
            out += words + ' ';
        AppendText(out, fragment.text());
        out += '}';
        if (link)
            out += "}}";
    }

    const QTextDocument& document_;
    std::vector<QString> fonts_;
    std::vector<QColor> colors_;
};

} // namespace

QByteArray DocumentToRtf(const QTextDocument& document)
{
    return TRtfWriter(document).Write();
}
