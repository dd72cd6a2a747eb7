// Cell writing of the report-sheet writer: contents and formats by cell kind.
#include "base/report/TF1Pri.h"

#include "base/core/NumberText.h"

#include "base/sheet/SheetNumberFormat.h"
#include "base/sheet/TF1Book6.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <cmath>

namespace {

enum TContent { ContentNumber, ContentText, ContentFormula };

TContent ContentOf(int kind)
{
    if (kind >= 100)
        return ContentFormula;
    switch (kind) {
    case 2: case 3: case 6: case 7: case 8:
        return ContentText;
    default:
        return ContentNumber;
    }
}

QChar FirstOr(const QString& text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

// "-1234.5": a minus sign, digits and at most one point followed by digits.
bool IsPlainNumber(const QString& text)
{
    const auto digitsFrom = [&text](qsizetype i) {
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i;
    };
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    const qsizetype point = digitsFrom(first);
    if (point == first)
        return false;
    if (point == text.size())
        return true;
    if (text[point] != u'.')
        return false;
    const qsizetype end = digitsFrom(point + 1);
    return end > point + 1 && end == text.size();
}

// A text IsPlainNumber accepted, read as the C locale reads it.
bool ReadPlainNumber(const QString& text, double& value)
{
    char bytes[64];
    if (text.size() >= qsizetype(sizeof bytes))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text[i].unicode());
    const auto [end, error] = std::from_chars(bytes, bytes + text.size(), value);
    return error == std::errc() && end == bytes + text.size() && std::isfinite(value);
}

// "###g###g###g##0": whole numbers up to the billions with group separators.
QString GroupedWhole(QChar group)
{
    return QStringLiteral("###") + group + QStringLiteral("###") + group + QStringLiteral("###") + group
           + QStringLiteral("##0");
}

QString GroupedDecimals(QChar group, QChar point, int decimals)
{
    QString format = QStringLiteral("#") + group + QStringLiteral("##0");
    if (decimals > 0)
        format += point + QString(decimals, u'0');
    return format;
}


// The number QString::number(value, 'f', decimals) reads back as, made
// without the text: the rounded digits over the power of ten, both exact
// doubles, give that quotient correctly rounded as reading the text does.
bool RoundAsText(double value, int decimals, double& rounded)
{
    TFixedDigits fixed;
    if (!FixedDigits(value, decimals, fixed))
        return false;
    rounded = fixed.Digits / fixed.Scale;
    return true;
}

} // namespace

void TF1Pri::TakeLocaleFormats()
{
    locale_ = QLocale();
    decimalPoint_ = FirstOr(locale_.decimalPoint(), u'.');
    groupSeparator_ = FirstOr(locale_.groupSeparator(), u',');
    groupedWholeFormat_ = SheetFormatFromLocal(GroupedWhole(groupSeparator_), locale_);
    twoDecimalsFormat_ = SheetFormatFromLocal(GroupedWhole(groupSeparator_) + decimalPoint_ + QStringLiteral("00"), locale_);
    groupedDecimalsFormats_.clear();
    // The probe holds every digit, the minus sign and the decimal point: when
    // the sheet reads it in the desktop's notation as the neutral one, it
    // reads every plain number so, and the writer reads those itself.
    double probe = 0;
    plainNumbersNeutral_ = SheetParseNumber(QStringLiteral("-1234567890") + decimalPoint_ + QStringLiteral("25"), probe, locale_)
                           && probe == -1234567890.25;
}

const QString& TF1Pri::GroupedDecimalsFormat(int decimals)
{
    decimals = std::max(0, decimals);
    if (size_t(decimals) >= groupedDecimalsFormats_.size())
        groupedDecimalsFormats_.resize(size_t(decimals) + 1);
    QString& format = groupedDecimalsFormats_[size_t(decimals)];
    if (format.isEmpty())
        format = SheetFormatFromLocal(GroupedDecimals(groupSeparator_, decimalPoint_, decimals), locale_);
    return format;
}

void TF1Pri::StartCell(int col, int fontStyle)
{
    Book->SetCol(col);
    const bool bold = fontStyle & 1;
    const bool italic = fontStyle & 2;
    const bool underline = fontStyle & 4;
    const TSheetStyle& style = Book->CellStyle(Book->Row(), col);
    if (style.Bold != bold || style.Italic != italic || style.Underline != underline) // most cells need no change
        Book->SetFont(QString(), -1, bold, italic, underline, -1, -1);
}

void TF1Pri::WriteCellEx(int col, const QString& text, int kind, int fontStyle, int decimals)
{
    WriteContent(col, fontStyle, text, kind, decimals);
}

int TF1Pri::ShownDecimals(const QString& text) const
{
    const qsizetype separator = text.indexOf(decimalPoint_);
    return separator < 0 ? -1 : int(text.size() - separator - 1);
}

void TF1Pri::WriteContent(int col, int fontStyle, const QString& text, int kind, int decimals)
{
    switch (ContentOf(kind)) {
    case ContentFormula:
        StartCell(col, fontStyle);
        Book->SetFormula(text);
        ApplyKindFormat(kind - 100, decimals, ShownDecimals(text));
        return;
    case ContentText:
        // The text itself when it has nothing to trim: KeptText tells a text
        // held elsewhere by its sharing.
        if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
            PutText(col, fontStyle, text.trimmed(), kind);
        else
            PutText(col, fontStyle, text, kind);
        return;
    case ContentNumber: {
        QString typed = text.trimmed();
        double value = 0;
        const bool plain = plainNumbersNeutral_ && IsPlainNumber(typed) && ReadPlainNumber(typed, value);
        const int point = typed.indexOf(u'.');
        if (point >= 0 && decimalPoint_ != u'.') // a write would copy the text
            typed[point] = decimalPoint_;
        if (plain) {
            // What the entry would store, without asking the locale.
            PutNumber(col, fontStyle, value, kind, decimals, ShownDecimals(typed));
            return;
        }
        StartCell(col, fontStyle);
        Book->SetEntry(typed);
        ApplyKindFormat(kind, decimals, ShownDecimals(typed));
        return;
    }
    }
}

void TF1Pri::PutNumber(int col, int fontStyle, double value, int kind, int decimals, int shownDecimals)
{
    const uint64_t key = FormatKey(col, fontStyle, kind, decimals, shownDecimals);
    uint32_t styleId = 0;
    if (KeptFormat(col, key, styleId)) {
        Book->PutCell(Book->Row(), col, value, styleId);
        return;
    }
    StartCell(col, fontStyle);
    Book->SetNumber(value);
    ApplyKindFormat(kind, decimals, shownDecimals);
    KeepFormat(col, key);
}

void TF1Pri::PutText(int col, int fontStyle, const QString& text, int kind)
{
    // An empty text of a kind without a format, into a plain cell that holds
    // nothing, changes nothing but the active cell: listings write many.
    if (text.isEmpty() && kind == 6 && fontStyle == 0 && Book->CellStyleId(Book->Row(), col) == 0
        && Book->CellKind(Book->Row(), col) == TSheetCellKind::Empty) {
        Book->SetCol(col);
        return;
    }
    const QString& kept = KeptText(col, text);
    const uint64_t key = kept.isEmpty() ? 0 : FormatKey(col, fontStyle, kind, 0, -1);
    uint32_t styleId = 0;
    if (KeptFormat(col, key, styleId)) {
        Book->PutCell(Book->Row(), col, kept, styleId);
        return;
    }
    StartCell(col, fontStyle);
    Book->SetText(kept);
    ApplyKindFormat(kind, 0, -1);
    KeepFormat(col, key);
}

// Inline: every cell of a listing asks them.
inline uint64_t TF1Pri::FormatKey(int col, int fontStyle, int kind, int decimals, int shownDecimals)
{
    if (Book != formatsBook_ || Book->Styles().Generation() != formatsGeneration_) {
        formatsBook_ = Book;
        formatsGeneration_ = Book->Styles().Generation();
        keptFormats_.clear();
        columnFormats_.fill({});
    }
    // Kinds ApplyKindFormat leaves alone all count as one, and the decimals
    // only where the kind's format takes them.
    int kindClass = 6;
    int decimalsClass = 0;
    switch (kind) {
    case 0: case 1: case 2: case 3: case 5: case 7: case 8: case 10:
        kindClass = kind;
        break;
    case 4:
        kindClass = kind;
        decimalsClass = shownDecimals + 1;
        break;
    case 12:
        kindClass = kind;
        decimalsClass = std::max(0, decimals) + 1;
        break;
    default:
        break;
    }
    if (decimalsClass > 0xFFFF)
        return 0;
    constexpr uint64_t kValid = uint64_t(1) << 23;
    return uint64_t(Book->CellStyleId(Book->Row(), col)) << 32 | uint64_t(kindClass) << 24 | kValid
           | uint64_t(fontStyle & 7) << 16 | uint64_t(decimalsClass);
}

inline bool TF1Pri::KeptFormat(int col, uint64_t key, uint32_t& styleId)
{
    if (key == 0)
        return false;
    TKeptFormat& last = columnFormats_[size_t(std::clamp(col, 0, kMaxColumns))];
    if (last.key != key) {
        const auto kept = keptFormats_.constFind(key);
        if (kept == keptFormats_.constEnd())
            return false;
        last = {key, kept.value()};
    }
    styleId = last.styleId;
    return true;
}

void TF1Pri::KeepFormat(int col, uint64_t key)
{
    if (key == 0)
        return;
    if (keptFormats_.size() >= kKeptFormats)
        keptFormats_.clear(); // a listing of ever new formats keeps no more than this
    const uint32_t styleId = Book->CellStyleId(Book->Row(), col);
    keptFormats_.insert(key, styleId);
    columnFormats_[size_t(std::clamp(col, 0, kMaxColumns))] = {key, styleId};
}

void TF1Pri::ApplyKindFormat(int kind, int decimals, int shownDecimals)
{
    switch (kind) {
    case 0:
        Book->SetNumberFormat(QStringLiteral("##0"));
        break;
    case 1:
        Book->SetNumberFormat(QStringLiteral("##0"));
        Book->SetAlignment(SheetHAlignLeft, 0, SheetVAlignBottom, -1);
        break;
    case 2:
        Book->SetNumberFormat(QStringLiteral("mm/dd"));
        break;
    case 3:
        Book->SetNumberFormat(QStringLiteral("yy/mm/dd"));
        break;
    case 4:
        Book->SetNumberFormat(shownDecimals >= 0 ? GroupedDecimalsFormat(shownDecimals) : groupedWholeFormat_);
        break;
    case 5:
        Book->SetNumberFormat(twoDecimalsFormat_);
        break;
    case 7:
        Book->SetAlignment(SheetHAlignRight, 0, SheetVAlignBottom, -1);
        break;
    case 8:
        Book->SetAlignment(SheetHAlignCenter, 0, SheetVAlignBottom, -1);
        break;
    case 10:
        Book->SetNumberFormat(groupedWholeFormat_);
        break;
    case 12:
        Book->SetNumberFormat(GroupedDecimalsFormat(decimals));
        break;
    default:
        break;
    }
}

const QString& TF1Pri::KeptOwnText(int col, const QString& text)
{
    // A column mostly repeats the text of the row above (a voucher's number
    // on each of its items): compared before the text is hashed.
    const size_t slot = size_t(std::clamp(col, 0, kMaxColumns));
    QString& above = columnTexts_[slot];
    if (above == text)
        return above;
    // A column of ever new texts (a voucher number a row) gains nothing by
    // the look-up: after a run of new texts only every few is looked up,
    // which finds the column again once it repeats.
    uint32_t& newInRow = columnNewTexts_[slot];
    if (newInRow >= kNewTextsBeforeSampling && ++newInRow % kNewTextsBeforeSampling != 0)
        return above = text;
    const auto kept = keptTexts_.constFind(text);
    if (kept != keptTexts_.constEnd()) {
        newInRow = 0;
        return above = *kept;
    }
    ++newInRow;
    if (keptTexts_.size() >= kKeptTexts) {
        // A listing of ever new texts keeps no more than this; the room stays,
        // so that filling it again rehashes nothing.
        keptTexts_.clear();
        keptTexts_.reserve(kKeptTexts);
    }
    keptTexts_.insert(text);
    return above = text;
}

void TF1Pri::WriteInt(int col, int32_t value, int kind)
{
    // The number the text would be read back as, without making the text.
    if (plainNumbersNeutral_ && ContentOf(kind) == ContentNumber) {
        PutNumber(col, 0, value, kind, 0, -1);
        return;
    }
    WriteCell(col, QString::number(value), kind);
}

void TF1Pri::WriteFloat(int col, int decimals, double value, int kind)
{
    decimals = std::max(0, decimals);
    double rounded = 0;
    if (plainNumbersNeutral_ && ContentOf(kind) == ContentNumber && RoundAsText(value, decimals, rounded)) {
        // As WriteCell: kind 12 takes no decimals from here.
        PutNumber(col, 0, rounded, kind, 0, decimals > 0 ? decimals : -1);
        return;
    }
    WriteCell(col, QString::number(value, 'f', decimals), kind);
}

void TF1Pri::WriteOne(const TRowCell& cell)
{
    if (cell.Text)
        WriteCell(cell.Col, *cell.Text, cell.Kind);
    else if (cell.Decimals < 0)
        WriteInt(cell.Col, int32_t(cell.Value), cell.Kind);
    else
        WriteFloat(cell.Col, cell.Decimals, cell.Value, cell.Kind);
}

void TF1Pri::WriteCells(std::span<const TRowCell> cells)
{
    // The cells whose formats are kept are gathered and stored together; any
    // other goes the single way, after those gathered before it.
    std::array<TF1Book6::TPut, 16> puts;
    size_t count = 0;
    const int row = Book->Row();
    int active = Book->Col();
    const auto store = [&] {
        if (count > 0 || active != Book->Col())
            Book->PutCells(row, puts.data(), count, active);
        count = 0;
    };
    const auto single = [&](const TRowCell& cell) {
        store();
        WriteOne(cell);
        active = Book->Col();
    };
    for (const TRowCell& cell : cells) {
        if (count == puts.size())
            store();
        TF1Book6::TPut& put = puts[count];
        put.Col = cell.Col;
        if (!cell.Text) {
            double value = cell.Value;
            int shownDecimals = -1;
            bool direct = plainNumbersNeutral_ && ContentOf(cell.Kind) == ContentNumber;
            if (direct && cell.Decimals >= 0) {
                direct = RoundAsText(cell.Value, cell.Decimals, value);
                shownDecimals = cell.Decimals > 0 ? cell.Decimals : -1;
            }
            if (!direct || !KeptFormat(cell.Col, FormatKey(cell.Col, 0, cell.Kind, 0, shownDecimals), put.Style)) {
                single(cell);
                continue;
            }
            put.Number = value;
            put.Text = nullptr;
        } else {
            const QString& text = *cell.Text;
            if (ContentOf(cell.Kind) != ContentText
                || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))) {
                single(cell);
                continue;
            }
            if (text.isEmpty()) {
                // As PutText: into a plain cell holding nothing it only moves the active cell.
                if (cell.Kind == 6 && Book->CellStyleId(row, cell.Col) == 0
                    && Book->CellKind(row, cell.Col) == TSheetCellKind::Empty)
                    active = cell.Col;
                else
                    single(cell);
                continue;
            }
            if (!KeptFormat(cell.Col, FormatKey(cell.Col, 0, cell.Kind, 0, -1), put.Style)) {
                single(cell);
                continue;
            }
            put.Text = TSheetCell::FitsInCell(text) ? &text : &KeptText(cell.Col, text);
        }
        active = cell.Col;
        ++count;
    }
    store();
}

void TF1Pri::WriteShortDate(int col, uint8_t yy, uint8_t mm, uint8_t dd, int kind)
{
    if (yy == 0 && mm == 0 && dd == 0)
        return;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    QString text = two(yy) + u'.' + two(mm) + u'.' + two(dd);
    if (kind == 2)
        text = text.mid(3);
    WriteCell(col, text, kind);
}

void TF1Pri::WriteLongDate(int col, uint8_t cc, uint8_t yy, uint8_t mm, uint8_t dd, int kind)
{
    if (cc == 0 && yy == 0 && mm == 0 && dd == 0)
        return;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    WriteCell(col, two(cc) + two(yy) + u'.' + two(mm) + u'.' + two(dd), kind);
}

void TF1Pri::WriteCenteredAcross(int firstCol, int lastCol, const QString& text)
{
    const int row = Row();
    Book->SetEntry(row, firstCol, text.trimmed());
    OnRange(firstCol, lastCol - firstCol + 1, row, 1,
            [this] { Book->SetAlignment(SheetHAlignCenterAcrossCells, 0, SheetVAlignBottom, -1); });
}

void TF1Pri::WriteRow(int firstCol, const QString& texts, const QString& letters)
{
    QString rest = texts;
    int i = 1;
    while (!rest.isEmpty()) {
        int bar = rest.indexOf(u'|');
        const QString segment = bar < 0 ? rest : rest.left(bar);
        int extra = 0;
        if (bar < 0) {
            rest.clear();
        } else {
            int next = bar + 1;
            while (next < rest.size() && rest[next] == u'|') {
                ++extra;
                ++next;
            }
            rest = rest.mid(next);
        }
        const QChar letter = i <= letters.size() ? letters[i - 1] : QChar(u'c');
        const int col = firstCol + i - 1;
        if (letter == u'l') {
            WriteCell(col, segment, 6);
        } else if (letter == u'r') {
            WriteCell(col, segment, 7);
        } else if (letter == u'c') {
            if (extra == 0) {
                WriteCell(col, segment, 8);
            } else {
                const int spanEnd = i + extra;
                WriteCenteredAcross(col, firstCol + spanEnd - 1, segment);
                i = spanEnd;
            }
        }
        ++i;
    }
}
