/*
 * Fills a QTextDocument from RTF bytes in one forward pass, or from plain Windows-1250 text when
 * the bytes are not RTF. The reader keeps a stack of groups, each with its own destination,
 * character and paragraph state, and sorts the input into braces, control words and symbols, and
 * text. Text gathers in a pending run that is inserted when its formatting changes or the
 * paragraph ends. Fonts, colours and links are looked up at that moment, so their tables have to
 * be read before the text that uses them.
 */
#include "base/core/CodePage.h"
#include "base/richtext/RichText.h"
#include "base/richtext/RtfUnits.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Deeper groups are read past without their contents: a note never nests
// so deep, and a stack per group would let hostile input take the memory.
constexpr int kMaxDepth = 200;
// A longer control word is no word RTF knows.
constexpr int kMaxWordLength = 32;
// About 22 inches either way, the widest a page gets.
constexpr int kMaxIndentTwips = 31680;
// In half-points, so the largest size kept is 3276 / 2 = 1638 points.
constexpr int kMaxHalfPoints = 3276;

enum class TDestination { Text, FontTable, ColorTable, FieldInstruction, Numbering, Skip };
// The order matters: BlockFormat uses the value as an index into its table of Qt alignments.
enum TAlign { alLeft, alCentre, alRight, alJustify };

// Character formatting in force. Text compares it with that of the pending run through the
// defaulted operator==, so a field added here splits runs by itself, but shows nothing until
// CharFormat handles it.
struct TCharState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    int HalfPoints = 0; // 0: not given
    int Color = 0;      // 0: automatic
    int Highlight = 0;
    int Font = -1; // -1: not given
    int Field = -1; // the hyperlink field whose result this is
    bool operator==(const TCharState&) const = default;
};

// Paragraph formatting, with the indents in twips. \pard puts the defaults back; until then, or
// until its group closes, Bullet carries on from one paragraph to the next.
struct TParaState {
    TAlign Align = alLeft;
    int Left = 0;
    int Right = 0;
    int First = 0;
    bool Bullet = false;
    bool operator==(const TParaState&) const = default;
};

// One level of the brace stack. Open copies the parent into it and Close drops it, which is how
// formatting set inside braces ends with them. Starred is not inherited: it concerns the word
// right after \*.
struct TGroup {
    TDestination Destination = TDestination::Text;
    TCharState Chars;
    TParaState Para;
    int UnicodeSkip = 1;
    int Field = -1; // the field this group's \fldinst and \fldrslt belong to
    bool Starred = false;
};

// Takes the target out of a field instruction; an empty result means no link. HYPERLINK "page1"
// gives page1, and HYPERLINK \l "top" gives #top. The scan ends at the first target, so \l counts
// when it stands in front of it.
QString LinkOf(const QString& instruction)
{
    QString rest = instruction.trimmed();
    if (!rest.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    rest = rest.mid(9);
    bool local = false;
    QString target;
    qsizetype i = 0;
    while (i < rest.size() && target.isEmpty()) {
        const QChar c = rest.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'"') {
            const qsizetype end = rest.indexOf(u'"', i + 1);
            // Without a closing quote the target runs to the end of the instruction: mid takes -1
            // as everything left.
            target = rest.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? rest.size() : end + 1;
        } else {
            qsizetype end = i;
            while (end < rest.size() && !rest.at(end).isSpace())
                ++end;
            const QString word = rest.mid(i, end - i);
            if (word.compare(QLatin1String("\\l"), Qt::CaseInsensitive) == 0)
                local = true;
            else if (!word.startsWith(u'\\'))
                target = word;
            i = end;
        }
    }
    if (target.isEmpty())
        return {};
    return local ? u'#' + target : target;
}

// Good for one Run, as the position and tables are not reset. It holds a view of the bytes and a
// cursor into the document, so both have to outlive it.
class TRtfReader {
public:
    TRtfReader(QByteArrayView rtf, QTextDocument& document)
        : in_(rtf)
        , cursor_(&document)
    {
    }

    void Run()
    {
        while (pos_ < in_.size() && !ended_) {
            const char c = in_[pos_++];
            if (c == '{')
                Open();
            else if (c == '}')
                Close();
            else if (c == '\\')
                Control();
            else if (c != '\r' && c != '\n')
                Byte(c);
        }
        // The closing brace has usually emptied the group stack by now, so the last run and the
        // last paragraph are finished from the copies in pendingChars_ and lastPara_, not from
        // Top().
        Flush();
        SetParagraph(lastPara_);
    }

private:
    TGroup& Top() { return groups_.back(); }
    // Top() needs a group on the stack, so callers test this first. It is not the same as
    // TDestination::Skip: inside a Skip group Word still runs and decides for itself what to
    // ignore.
    bool Skipping() const { return overflow_ > 0 || groups_.empty(); }

    void Open()
    {
        unicodeSkip_ = 0;
        if (groups_.size() >= size_t(kMaxDepth) || overflow_ > 0) {
            // Past the limit groups are only counted, so that the extra closing braces find their
            // match here and the stack is right again once the nesting is back at 200.
            ++overflow_;
            return;
        }
        TGroup group = groups_.empty() ? TGroup() : Top();
        group.Starred = false;
        groups_.push_back(group);
    }

    void Close()
    {
        unicodeSkip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (groups_.empty())
            return;
        // A font entry may end with its group instead of a semicolon, so the name is stored before
        // the group goes. After a semicolon nothing is left to store.
        if (Top().Destination == TDestination::FontTable)
            EndFontName();
        groups_.pop_back();
        // What follows the document's closing brace is not the document's.
        if (groups_.empty())
            ended_ = true;
    }

    // A number after a control word: clamped to 32 bits however many digits
    // follow.
    bool Number(int& value)
    {
        // Nothing is consumed when no digit follows, so the minus in "\b-x" stays text. The clamp
        // is made at each digit, which keeps the product within long long: 99999999999 ends as
        // 2147483647, and with a minus as -2147483647, which still fits an int.
        const bool negative = pos_ < in_.size() && in_[pos_] == '-';
        const qsizetype start = pos_ + (negative ? 1 : 0);
        qsizetype at = start;
        long long number = 0;
        while (at < in_.size() && in_[at] >= '0' && in_[at] <= '9') {
            number = std::min<long long>(number * 10 + (in_[at] - '0'), std::numeric_limits<int>::max());
            ++at;
        }
        if (at == start)
            return false;
        pos_ = at;
        value = int(negative ? -number : number);
        return true;
    }

    void Control()
    {
        if (pos_ >= in_.size())
            return;
        const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (!isLetter(in_[pos_])) {
            Symbol(in_[pos_++]);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        const QByteArrayView word = in_.sliced(start, pos_ - start);
        int value = 0;
        const bool hasValue = Number(value);
        // One blank after a control word belongs to the word. A second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        // Binary data is passed over wherever it stands, braces and all.
        if (word == "bin") {
            // The length comes from the input, so it is cut to the bytes left. This stands before
            // the Skipping test because a brace inside binary data would upset the group count
            // even in a part that is passed over.
            if (hasValue && value > 0)
                pos_ += std::min<qsizetype>(value, in_.size() - pos_);
            return;
        }
        if (Skipping() || word.size() > kMaxWordLength)
            return;
        if (unicodeSkip_ > 0) {
            --unicodeSkip_;
            return;
        }
        Word(word, hasValue, value);
    }

    static int HexValue(char h)
    {
        if (h >= '0' && h <= '9')
            return h - '0';
        if (h >= 'a' && h <= 'f')
            return h - 'a' + 10;
        if (h >= 'A' && h <= 'F')
            return h - 'A' + 10;
        return -1;
    }

    void Symbol(char c)
    {
        if (Skipping())
            return;
        int byte = 0;
        if (c == '\'') {
            // Both digits are read before the fallback count is looked at, so \'e1 is skipped as
            // one character and its digits do not turn into text. A character that is no digit is
            // left in place and read as ordinary input.
            for (int n = 0; n < 2; ++n) {
                const int hex = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
                if (hex < 0)
                    return; // not a byte: dropped
                byte = byte * 16 + hex;
                ++pos_;
            }
        }
        if (unicodeSkip_ > 0) {
            --unicodeSkip_;
            return;
        }
        switch (c) {
        case '\'':
            Byte(char(byte), true);
            break;
        case '*':
            Top().Starred = true;
            break;
        case '\\':
        case '{':
        case '}':
            Byte(c, true);
            break;
        case '~':
            Text(QChar(0x00A0));
            break;
        case '_':
            Text(QChar(0x2011));
            break;
        case '\r':
        case '\n':
            Paragraph();
            break;
        default: // \- and the rest show nothing
            break;
        }
    }

    void SetDestination(TDestination destination)
    {
        Top().Destination = destination;
        if (destination == TDestination::FontTable)
            fontIndex_ = -1;
    }

    void Word(QByteArrayView word, bool hasValue, int value)
    {
        TGroup& group = Top();
        const bool on = !hasValue || value != 0;
        // A field's parts count only in the text: inside a skipped part
        // they stay skipped.
        const bool inText = group.Destination == TDestination::Text;
        // Tested before the star below, since the instruction is written as {\*\fldinst ...} and
        // the star would send it to Skip. group.Field was inherited from the enclosing \field
        // group.
        if (word == "fldinst") {
            group.Starred = false;
            SetDestination(inText && group.Field >= 0 ? TDestination::FieldInstruction : TDestination::Skip);
            return;
        }
        if (word == "fldrslt") {
            group.Starred = false;
            // Text from here on carries the field's index, which CharFormat turns into an anchor.
            if (inText)
                group.Chars.Field = group.Field;
            return;
        }
        if (group.Starred) {
            group.Starred = false;
            // A paragraph's numbering: only a bullet level is read of it.
            SetDestination(word == "pn" && inText && groups_.size() > 1 ? TDestination::Numbering : TDestination::Skip);
            return;
        }
        if (group.Destination == TDestination::Numbering) {
            if (word == "pnlvlblt") {
                // The \pn group is dropped at its closing brace, so the bullet is set on the group
                // around it. That group exists because \pn is taken as Numbering only with more
                // than one group open.
                TParaState& outer = groups_[groups_.size() - 2].Para;
                outer.Bullet = true;
                lastPara_ = outer;
            }
            return;
        }
        // Destinations that may come without \* and whose text must not run into the note. \pntext
        // is the bullet written out as characters; the list already shows one, so keeping it would
        // show two.
        static const QByteArrayView skipped[] = {"stylesheet", "info",    "pict",    "object",   "header",  "headerl",
                                                 "headerr",    "headerf", "footer",  "footerl",  "footerr", "footerf",
                                                 "footnote",   "listtable", "listoverridetable", "nonshppict", "xe", "tc",
                                                 "pntext"};
        if (std::find(std::begin(skipped), std::end(skipped), word) != std::end(skipped)) {
            SetDestination(TDestination::Skip);
            return;
        }
        if (word == "fonttbl") {
            SetDestination(TDestination::FontTable);
            return;
        }
        if (word == "colortbl") {
            SetDestination(TDestination::ColorTable);
            red_ = green_ = blue_ = 0;
            colorGiven_ = false;
            return;
        }
        // In the font table \f starts an entry, while in text it selects one. A name still open is
        // stored first.
        if (group.Destination == TDestination::FontTable) {
            if (word == "f" && hasValue) {
                EndFontName();
                fontIndex_ = value;
            }
            return;
        }
        if (group.Destination == TDestination::ColorTable) {
            // colorGiven_ tells black, written \red0\green0\blue0, from an empty entry, which
            // stands for the automatic colour.
            const int component = std::clamp(value, 0, 255);
            if (word == "red")
                red_ = component;
            else if (word == "green")
                green_ = component;
            else if (word == "blue")
                blue_ = component;
            else
                return;
            colorGiven_ = true;
            return;
        }
        if (group.Destination != TDestination::Text)
            return;
        TCharState& chars = group.Chars;
        TParaState& para = group.Para;
        if (word == "field") {
            // The index is taken before the empty instruction is added, so the first field is 0.
            // Groups opened inside this one copy it.
            group.Field = int(fields_.size());
            fields_.emplace_back();
        } else if (word == "par") {
            Paragraph();
        } else if (word == "line") {
            Text(QChar(QChar::LineSeparator));
        } else if (word == "tab") {
            Text(QChar(u'\t'));
        } else if (word == "u" && hasValue) {
            Unicode(value);
        } else if (word == "uc" && hasValue) {
            group.UnicodeSkip = std::clamp(value, 0, 1000);
        } else if (word == "b") {
            chars.Bold = on;
        } else if (word == "i") {
            chars.Italic = on;
        } else if (word == "ul") {
            chars.Underline = on;
        } else if (word == "ulnone") {
            chars.Underline = false;
        } else if (word == "strike") {
            chars.Strike = on;
        } else if (word == "fs" && hasValue) {
            chars.HalfPoints = value > 0 ? std::min(value, kMaxHalfPoints) : 0;
        } else if (word == "cf" && hasValue) {
            chars.Color = std::max(value, 0);
        } else if ((word == "highlight" || word == "cb") && hasValue) {
            chars.Highlight = std::max(value, 0);
        } else if (word == "f" && hasValue) {
            chars.Font = value;
        } else if (word == "plain") {
            // The link is no formatting, so a field's result that uses \plain stays a link.
            chars = TCharState{.Field = chars.Field};
        } else if (word == "pard") {
            para = TParaState();
            // Copied at each paragraph word, so that a last paragraph with neither \par nor text
            // still gets its format.
            lastPara_ = para;
        } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj") {
            para.Align = word == "qc" ? alCentre : word == "qr" ? alRight : word == "qj" ? alJustify : alLeft;
            lastPara_ = para;
        } else if ((word == "li" || word == "ri" || word == "fi") && hasValue) {
            const int twips = std::clamp(value, -kMaxIndentTwips, kMaxIndentTwips);
            (word == "li" ? para.Left : word == "ri" ? para.Right : para.First) = twips;
            lastPara_ = para;
        } else {
            static const QHash<QByteArray, QChar> symbols = {
                {"emdash", QChar(0x2014)},    {"endash", QChar(0x2013)},    {"bullet", QChar(0x2022)},
                {"lquote", QChar(0x2018)},    {"rquote", QChar(0x2019)},    {"ldblquote", QChar(0x201C)},
                {"rdblquote", QChar(0x201D)},
            };
            const auto symbol = symbols.constFind(word.toByteArray());
            if (symbol != symbols.constEnd())
                Text(*symbol);
        }
    }

    // A UTF-16 unit; a surrogate half waits for its other half and is
    // dropped without one.
    void Unicode(int value)
    {
        const int unit = value < 0 ? value + 65536 : value;
        // No character: its fallback stands for it.
        if (unit < 0 || unit > 0xFFFF)
            return;
        // Set before the tests below, so that a dropped character takes its fallback with it.
        unicodeSkip_ = Top().UnicodeSkip;
        const QChar c{char16_t(unit)};
        // Controls and the document's own markers are no text of a note.
        if ((unit < 0x20 && unit != u'\t') || unit == QChar::ObjectReplacementCharacter || (unit >= 0xFDD0 && unit <= 0xFDEF))
            return;
        if (c.isHighSurrogate()) {
            highSurrogate_ = c;
            return;
        }
        if (c.isLowSurrogate()) {
            if (!highSurrogate_.isNull()) {
                const QChar pair[] = {highSurrogate_, c};
                highSurrogate_ = QChar();
                Text(QStringView(pair, 2));
            }
            return;
        }
        Text(c);
    }

    // A text byte, or a byte written escaped (never a delimiter then).
    void Byte(char c, bool escaped = false)
    {
        if (Skipping())
            return;
        if (unicodeSkip_ > 0) {
            --unicodeSkip_;
            return;
        }
        const TDestination destination = Top().Destination;
        // An unescaped semicolon ends an entry. "\colortbl;\red255\green0\blue0;" stores an
        // invalid colour at 0 and red at 1, so \cf1 is red.
        if (destination == TDestination::ColorTable && c == ';' && !escaped) {
            colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colorGiven_ = false;
            return;
        }
        if (destination == TDestination::FontTable && c == ';' && !escaped) {
            EndFontName();
            return;
        }
        if (uchar(c) < 0x20 && c != '\t')
            return;
        const char byte[] = {c};
        const QString text = uchar(c) < 0x80 ? QString(QLatin1Char(c)) : FromCp1250(QByteArrayView(byte, 1));
        if (destination == TDestination::FontTable)
            fontName_ += text;
        else if (destination == TDestination::FieldInstruction)
            AppendInstruction(text);
        else
            Text(text);
    }

    void AppendInstruction(const QString& text)
    {
        const int field = Top().Field;
        // An instruction is a link and a few switches; more is not a link.
        if (field >= 0 && fields_[size_t(field)].size() < 4096)
            fields_[size_t(field)] += text;
    }

    void EndFontName()
    {
        // Without an open entry the gathered text is just thrown away. A blank name is not stored,
        // so text in that font keeps the document's own.
        if (fontIndex_ >= 0) {
            const QString name = fontName_.trimmed();
            if (!name.isEmpty())
                fonts_.insert(fontIndex_, name);
        }
        fontName_.clear();
        fontIndex_ = -1;
    }

    void Text(QChar c) { Text(QStringView(&c, 1)); }

    void Text(QStringView text)
    {
        // Any text parts a waiting high surrogate from a later low one. Unicode copies the pair
        // before calling here.
        highSurrogate_ = QChar();
        if (Skipping())
            return;
        const TGroup& group = Top();
        if (group.Destination == TDestination::FieldInstruction) {
            AppendInstruction(text.toString());
            return;
        }
        if (group.Destination != TDestination::Text)
            return;
        // Flush has to come first, as it formats the old run with the pendingChars_ replaced
        // below.
        if (group.Chars != pendingChars_)
            Flush();
        pendingChars_ = group.Chars;
        pending_ += text;
        lastPara_ = group.Para;
    }

    void Paragraph()
    {
        if (Skipping() || Top().Destination != TDestination::Text)
            return;
        // The order counts: the run goes into the current block, that block takes its format, then
        // the next one opens. A paragraph therefore gets the formatting in force at its \par, not
        // at its start.
        Flush();
        SetParagraph(Top().Para);
        cursor_.insertBlock();
        lastPara_ = Top().Para;
    }

    void Flush()
    {
        if (pending_.isEmpty())
            return;
        cursor_.insertText(pending_, CharFormat(pendingChars_));
        pending_.clear();
    }

    QTextCharFormat CharFormat(const TCharState& chars) const
    {
        QTextCharFormat format;
        if (chars.Bold)
            format.setFontWeight(QFont::Bold);
        if (chars.Italic)
            format.setFontItalic(true);
        if (chars.Underline)
            format.setFontUnderline(true);
        if (chars.Strike)
            format.setFontStrikeOut(true);
        if (chars.HalfPoints > 0)
            format.setFontPointSize(chars.HalfPoints / 2.0);
        // Index 0, an index past the table and an empty entry all leave the colour unset.
        if (chars.Color > 0 && chars.Color < int(colors_.size()) && colors_[size_t(chars.Color)].isValid())
            format.setForeground(colors_[size_t(chars.Color)]);
        if (chars.Highlight > 0 && chars.Highlight < int(colors_.size()) && colors_[size_t(chars.Highlight)].isValid())
            format.setBackground(colors_[size_t(chars.Highlight)]);
        // Font numbers below 0 are not stored, so the default of -1 finds nothing.
        const auto font = fonts_.constFind(chars.Font);
        if (font != fonts_.constEnd())
            format.setFontFamilies({*font});
        if (chars.Field >= 0) {
            const QString link = LinkOf(fields_[size_t(chars.Field)]);
            if (!link.isEmpty()) {
                format.setAnchor(true);
                format.setAnchorHref(link);
            }
        }
        return format;
    }

    // The block's format, and its place in the bullet list the blocks
    // before it started.
    void SetParagraph(const TParaState& para)
    {
        cursor_.setBlockFormat(BlockFormat(para));
        // A paragraph without a bullet ends the list; the next bullet starts a new one.
        if (!para.Bullet) {
            bullets_ = nullptr;
            return;
        }
        if (bullets_ != nullptr)
            bullets_->add(cursor_.block());
        else
            bullets_ = cursor_.createList(QTextListFormat::ListDisc);
    }

    static QTextBlockFormat BlockFormat(const TParaState& para)
    {
        QTextBlockFormat format;
        static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        format.setAlignment(alignments[para.Align]);
        // \li600 becomes 600 / 15 = 40 pixels.
        format.setLeftMargin(para.Left / kRtfTwipsPerPixel);
        format.setRightMargin(para.Right / kRtfTwipsPerPixel);
        format.setTextIndent(para.First / kRtfTwipsPerPixel);
        return format;
    }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    bool ended_ = false;
    std::vector<TGroup> groups_;
    int overflow_ = 0;
    int unicodeSkip_ = 0;
    QChar highSurrogate_;
    QTextCursor cursor_;
    QString pending_;
    TCharState pendingChars_;
    TParaState lastPara_;
    // Owned by the document; null when the last finished paragraph had no bullet.
    QTextList* bullets_ = nullptr;
    QHash<int, QString> fonts_;
    int fontIndex_ = -1;
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorGiven_ = false;
    std::vector<QString> fields_; // instruction texts
};

} // namespace

bool IsRtf(QByteArrayView bytes)
{
    // Empty or all-blank input leaves i at the size, where sliced gives an empty view and the
    // answer is false.
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

QString PlainText(QByteArrayView bytes)
{
    QString text = FromCp1250(bytes);
    // Pairs are folded into one line end; a lone carriage return stays as it is.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

void RtfToDocument(QByteArrayView rtf, QTextDocument& document)
{
    // A cleared document keeps one empty block, which takes the first paragraph; each \par then
    // adds another.
    document.clear();
    if (!IsRtf(rtf)) {
        document.setPlainText(PlainText(rtf));
        return;
    }
    TRtfReader(rtf, document).Run();
}
