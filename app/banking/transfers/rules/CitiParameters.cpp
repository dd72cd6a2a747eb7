/*
 * Packs the CitiBank settings into one block of fixed layout, unpacks them again, and keeps that
 * block in the user's registry. Block and FromBlock go through the fields in the same order and
 * with the same widths, so a change in one needs the same change in the other.
 */
#include "app/banking/transfers/rules/CitiParameters.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"

#include <algorithm>

namespace transfers {

namespace {

// Writes a length byte and then always width bytes: "AB" with width 10 gives 2, the two letters
// and eight zeros. The cut is made after the conversion, so width counts bytes.
void PutText(QByteArray& block, const QString& text, int width)
{
    const QByteArray bytes = ToCp1250(text).left(width);
    block += char(bytes.size());
    block += bytes.leftJustified(width, '\0');
}

QString TakeText(const QByteArray& block, int& at, int width)
{
    // Read as unsigned, so a byte above 127 does not turn negative, and limited to the field.
    const int length = std::min<int>(uint8_t(block.at(at)), width);
    const QString text = FromCp1250(block.mid(at + 1, length));
    // Moves on by the full field whatever the text's length, to the next length byte.
    at += 1 + width;
    return text;
}

} // namespace

QByteArray CitiParameters::Block() const
{
    QByteArray block;
    PutText(block, dateFormat, kDateFormatLength);
    for (const CitiPair& pair : pairs) {
        PutText(block, pair.citi, kCitiLength);
        PutText(block, pair.giro, kGiroLength);
    }
    return block;
}

CitiParameters CitiParameters::FromBlock(const QByteArray& stored)
{
    // Brought to exactly the block size, so TakeText stays inside it; what a short block lacks
    // reads as empty texts.
    const QByteArray block = stored.leftJustified(kBlockSize, '\0', true);
    CitiParameters parameters;
    int at = 0;
    parameters.dateFormat = TakeText(block, at, kDateFormatLength);
    for (CitiPair& pair : parameters.pairs) {
        pair.citi = TakeText(block, at, kCitiLength);
        pair.giro = TakeText(block, at, kGiroLength);
    }
    return parameters;
}

QByteArray CitiParameters::IdentifierOf(const QByteArray& orderingAccount) const
{
    // The account's own parts may end in a blank of their 16th character.
    const QByteArray account = orderingAccount.trimmed();
    for (const CitiPair& pair : pairs)
        if (!account.isEmpty() && ToCp1250(pair.giro).trimmed() == account)
            return ToCp1250(pair.citi);
    return {};
}

std::optional<CitiParameters> ReadCitiParameters()
{
    QByteArray block(CitiParameters::kBlockSize, '\0');
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, CitiValueName, block.data(),
                                quint16(block.size())))
        return std::nullopt;
    return CitiParameters::FromBlock(block);
}

void WriteCitiParameters(const CitiParameters& parameters)
{
    const QByteArray block = parameters.Block();
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, CitiValueName, block.constData(), quint16(block.size()));
}

} // namespace transfers
