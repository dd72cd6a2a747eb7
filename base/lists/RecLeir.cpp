#include "base/lists/RecLeir.h"

#include "base/core/CodePage.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// One record of the description file.
#pragma pack(push, 1)
struct RecLeirRecord {
    char List[20];
    uint8_t Column;
    uint8_t Caption[21];
    char Unused[10];
    uint16_t Position;
    uint8_t Length;
    uint8_t Decimals;
    char Type;
    uint8_t Alignment;
    uint8_t Thousands;
    uint16_t Width;
    uint8_t ConvertMode;
};
#pragma pack(pop)
static_assert(sizeof(RecLeirRecord) == 62);

bool IsIntegerType(char type)
{
    return type == 'b' || type == 'y' || type == 'o' || type == 'w' || type == 'i' || type == 'l';
}

} // namespace

void LoadRecLeir(TRecLeirObj& description)
{
    if (description.FileName.isEmpty())
        description.FileName = QStringLiteral("RECLEIRO.DAT");
    description.ColumnCount = 0;
    description.DescribedLength = 0;

    TTopFile file;
    file.ErrorMsg = false;
    file.Date = false;
    try {
        file.PrepareOpen(description.Folder, description.FileName, -2,
                         description.FileName.toUpper());
    } catch (const std::exception&) {
        return;
    }
    if (file.Status != 0)
        return;

    QByteArray name = ToCp1250(description.Name.left(20));
    name = name.leftJustified(20, ' ');
    for (int column = 1; column <= TRecLeirObj::MaxColumns; ++column) {
        uint8_t key[255] = {};
        std::memcpy(key, name.constData(), 20);
        key[20] = static_cast<uint8_t>(column);
        RecLeirRecord record{};
        file.DataLen = sizeof record;
        if (!file.btrv(5, &record, 0, key))
            break;
        TRecLeirColumn& target = description.Columns[static_cast<size_t>(column - 1)];
        const int captionLength = std::min<int>(record.Caption[0], 20);
        target.Caption = FromCp1250(QByteArray(reinterpret_cast<const char*>(record.Caption + 1),
                                               captionLength)).trimmed();
        target.Position = record.Position;
        target.Length = record.Length;
        target.Decimals = record.Decimals;
        target.Type = record.Type;
        target.Alignment = record.Alignment;
        target.Thousands = record.Thousands != 0;
        target.Width = record.Width;
        target.ConvertMode = record.ConvertMode;
        description.ColumnCount = column;
        description.DescribedLength = static_cast<uint16_t>(
            description.DescribedLength + PrfStd().FieldSize(record.Type, record.Length));
    }
    file.Close();
}

namespace {

constexpr double kProbes[] = {0.0, -0.5, 7.25, 999.995, -1234.5678, 98765432.25, -123456789012.125, 0.001, -0.004};

QLocale NumberLocale(const QLocale& system)
{
    // The C locale leaves out group separators by default; the system
    // locale of that name writes them.
    QLocale named(system.name());
    named.setNumberOptions(system.numberOptions());
    for (const double probe : kProbes)
        for (int decimals = 0; decimals <= 4; ++decimals)
            if (named.toString(probe, 'f', decimals) != system.toString(probe, 'f', decimals))
                return system;
    return named;
}

} // namespace

TListNumberFormat::TListNumberFormat(const QLocale& system)
    : locale_(NumberLocale(system))
{
    if (locale_.zeroDigit() != QLatin1String("0") || locale_.groupSeparator().size() > 4
        || locale_.decimalPoint().size() > 4 || locale_.negativeSign().size() > 4)
        return;
    if (!(locale_.numberOptions() & QLocale::OmitGroupSeparator))
        group_ = locale_.groupSeparator();
    point_ = locale_.decimalPoint();
    minus_ = locale_.negativeSign();
    byDigits_ = true;
    QString written;
    for (const double probe : kProbes)
        for (int decimals = 0; decimals <= 4; ++decimals) {
            Written(probe, decimals, written);
            if (written != system.toString(probe, 'f', decimals)) {
                byDigits_ = false;
                return;
            }
        }
}

QString TListNumberFormat::Fixed(double value, int decimals) const
{
    QString text;
    Fixed(value, decimals, text);
    return text;
}

void TListNumberFormat::Fixed(double value, int decimals, QString& text) const
{
    if (byDigits_)
        Written(value, decimals, text);
    else
        text = locale_.toString(value, 'f', decimals);
}

void TListNumberFormat::Written(double value, int decimals, QString& text) const
{
    TFixedDigits fixed;
    if (!FixedDigits(value, decimals, fixed) || fixed.Digits == 0) {
        text = locale_.toString(value, 'f', decimals);
        return;
    }
    // Right to left: the decimals, the point, the whole part in groups of three.
    char16_t buffer[96];
    char16_t* const end = buffer + std::size(buffer);
    char16_t* out = end;
    auto put = [&out](const QString& part) {
        for (qsizetype i = part.size(); i-- > 0;)
            *--out = part[i].unicode();
    };
    auto digits = static_cast<uint64_t>(std::fabs(fixed.Digits));
    for (int i = 0; i < decimals; ++i, digits /= 10)
        *--out = char16_t(u'0' + digits % 10);
    if (decimals > 0)
        put(point_);
    int shown = 0;
    do {
        if (shown > 0 && shown % 3 == 0)
            put(group_);
        *--out = char16_t(u'0' + digits % 10);
        digits /= 10;
        ++shown;
    } while (digits != 0);
    if (fixed.Digits < 0)
        put(minus_);
    text.setUnicode(reinterpret_cast<const QChar*>(out), end - out);
}

TColumnFormat::TColumnFormat(const TRecLeirColumn& column, const TListNumberFormat& numbers)
    : offset_(column.Position - 1)
    , size_(PrfStd().FieldSize(column.Type, column.Length))
    , length_(column.Length)
    , decimals_(column.Decimals)
    , convertMode_(column.ConvertMode)
    , type_(column.Type)
    , numbers_(&numbers)
{
    if (column.Position == 0 || size_ <= 0)
        return;
    const char converted = type_ == 'i' ? 'l' : type_;
    if (column.Thousands && (IsIntegerType(converted) || converted == 'n' || converted == 'd'))
        kind_ = TKind::Thousands;
    else if (type_ == 'c' && convertMode_ == TPrfStdFields::NoCodeMode)
        kind_ = TKind::PlainText;
    else
        kind_ = TKind::Converted;
}

void TColumnFormat::Write(const uint8_t* record, int recordLength, QString& cell) const
{
    if (kind_ == TKind::NoField || offset_ + size_ > recordLength) {
        cell.resize(0);
        return;
    }
    const uint8_t* field = record + offset_;
    if (kind_ == TKind::PlainText) {
        // What the conversion to a text below gives, without its copies.
        const QByteArrayView bytes(reinterpret_cast<const char*>(field), std::min<int>(length_, 255));
        FromCp1250(TPrfStdFields::TrimmedBytes(bytes), cell);
        return;
    }
    // An 'i' field converts as 32-bit values, so that no byte past it is read.
    char type = type_;
    std::vector<int32_t> widened;
    if (type == 'i') {
        widened = TPrfStdFields::WidenShortIntegers(field, length_);
        field = reinterpret_cast<const uint8_t*>(widened.data());
        type = 'l';
    }
    if (kind_ == TKind::Thousands) {
        // Read in the stored type: an amount past 2^24 keeps every digit.
        double value = 0;
        PrfStd().ConvertField(field, length_, type, &value, sizeof value, 'd', decimals_, 0);
        numbers_->Fixed(value, decimals_, cell);
        return;
    }
    uint8_t text[256] = {};
    PrfStd().ConvertField(field, length_, type, text, 255, 's', decimals_, convertMode_);
    FromCp1250(QByteArrayView(reinterpret_cast<const char*>(text + 1), text[0]), cell);
    // A number comes right-aligned in the whole text; the column aligns it.
    if (type != 'c' && type != 's')
        cell = std::move(cell).trimmed();
}

QString FormatColumn(const TRecLeirColumn& column, const uint8_t* record, int recordLength,
                     const TListNumberFormat& numbers)
{
    QString cell;
    TColumnFormat(column, numbers).Write(record, recordLength, cell);
    return cell;
}
