/*
 * Converts one field of a raw record to cell text and back through scratch buffers, and formats
 * numbers for display. ReadFieldText and WriteFieldText check no bounds themselves: FieldFits must
 * have accepted the field for that record first, since a Position of 0 would reach before the
 * record. Text passes through the conversion as a short string, a length byte followed by up to
 * 255 characters.
 */
#include "base/grids/GridFields.h"

#include "base/core/CodePage.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"

#include <array>
#include <cstring>
#include <vector>

namespace {
// A short string of 255 characters plus its length byte, with room for the
// widest number the conversion writes.
constexpr int ScratchSize = 264;
}

bool FieldFits(const TFieldPlace& field, int recordLength)
{
    // With Position 10 and Bytes 5 the field ends at byte 14, so a record of 14 bytes holds it and
    // one of 13 does not.
    return field.Position >= 1 && field.Bytes >= 1 && field.Bytes <= ScratchSize - 8 &&
           field.Position - 1 + field.Bytes <= recordLength;
}

QString ReadFieldText(const uint8_t* record, const TFieldPlace& field)
{
    std::array<char, ScratchSize> source{};
    std::memcpy(source.data(), record + field.Position - 1, static_cast<size_t>(field.Bytes));
    // A length byte larger than the field is cut to what the field can hold: 200 in a field of 11
    // bytes becomes 10. The unsigned cast keeps 200 from being read as a negative number.
    if (field.Type == 's')
        source[0] = static_cast<char>(qMin<int>(static_cast<uint8_t>(source[0]), field.Bytes - 1));
    std::array<char, ScratchSize> text{};
    if (field.Type == 'i') {
        // 16-bit integers in the record, converted as 32-bit values.
        const std::vector<int32_t> values = TPrfStdFields::WidenShortIntegers(source.data(), field.Length);
        TPrfStdFields::ConvertField(values.data(), field.Length, 'l', text.data(), 255, 's', field.Decimals,
                                    TPrfStdFields::FromDbMode);
    } else {
        TPrfStdFields::ConvertField(source.data(), field.Length, field.Type, text.data(), 255, 's',
                                    field.Decimals, TPrfStdFields::FromDbMode);
    }
    // The blanks of a number right-aligned in 255 characters go before the
    // conversion, eight at a time (a cell of a grid fill has a few hundred).
    const char* begin = text.data() + 1;
    const char* const end = begin + static_cast<uint8_t>(text[0]);
    static constexpr char Blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // With "12" behind 253 blanks, 31 rounds skip 248 of them and trimmed() removes the other 5.
    while (end - begin >= 8 && std::memcmp(begin, Blanks, 8) == 0)
        begin += 8;
    // The second trim works on the decoded text and also removes spaces the byte trim does not
    // know, such as the no-break space.
    return FromCp1250(QByteArrayView(begin, end).trimmed()).trimmed();
}

void WriteFieldText(uint8_t* record, const TFieldPlace& field, const QString& text)
{
    std::array<char, ScratchSize> source{};
    // Cut after the conversion, because the length byte counts bytes of the code page and holds
    // 255 at most.
    const QByteArray bytes = ToCp1250(text).left(255);
    source[0] = static_cast<char>(bytes.size());
    std::memcpy(source.data() + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
    std::array<char, ScratchSize> target{};
    // Starts from the field's present bytes, so whatever the conversion leaves alone goes back
    // unchanged.
    std::memcpy(target.data(), record + field.Position - 1, static_cast<size_t>(field.Bytes));
    // A short string gives one byte to its length: a field of 11 bytes takes 10 characters.
    const int capacity = field.Type == 's' ? field.Bytes - 1 : field.Length;
    if (field.Type == 'i') {
        std::vector<int32_t> values = TPrfStdFields::WidenShortIntegers(target.data(), field.Length);
        TPrfStdFields::ConvertField(source.data(), 255, 's', values.data(), capacity, 'l', field.Decimals,
                                    TPrfStdFields::ToDbMode);
        TPrfStdFields::NarrowShortIntegers(values, target.data());
    } else {
        TPrfStdFields::ConvertField(source.data(), 255, 's', target.data(), capacity, field.Type, field.Decimals,
                                    TPrfStdFields::ToDbMode);
    }
    // Only the field's own bytes go back; anything written beyond them stays in the scratch copy.
    std::memcpy(record + field.Position - 1, target.data(), static_cast<size_t>(field.Bytes));
}

QString ThousandsText(const QString& cellText, int decimals)
{
    // Blank text is returned as it is, so an empty cell does not turn into a formatted number.
    if (cellText.trimmed().isEmpty())
        return cellText;
    return FormatThousands(decimals, TPrfStdNumbers::StrToNum(cellText));
}
