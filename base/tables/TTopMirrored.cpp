/*
 * Opens a voucher file and, if the chosen currency differs from the home one, a second file with
 * further-currency amounts. That choice is made in Open, but each successful read asks
 * DisplayChoice again for the currency to fill in. The read goes through the base class first,
 * then FillAmount looks up the record's leading key bytes in the mirror and overwrites the amount
 * in the caller's buffer. The two layouts near the end are all that sets header and item files
 * apart.
 */
#include "base/tables/TTopMirrored.h"

#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/tables/DisplayChoice.h"
#include "base/tables/TypedFileOpen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAmountSize = 8;
// Bounds the currency search and sizes the mirror record, so FurtherCurrencies must supply at
// least this many places.
constexpr int kFurtherCount = 10;

QString FieldText(const QString& code)
{
    char field[3];
    PrfStd().StrToField(code, field, 3);
    return QString::fromLatin1(field, 3);
}

// Position of the code among the further currencies; -1 when absent.
// Unused (blank) places never match.
int FurtherIndexOf(const QString& code)
{
    const QString wanted = FieldText(code);
    const auto further = FurtherCurrencies();
    for (int i = 0; i < kFurtherCount; ++i) {
        if (!further[i].trimmed().isEmpty() && FieldText(further[i]) == wanted)
            return i;
    }
    return -1;
}

} // namespace

TTopMirrored::TTopMirrored(QObject* owner, const Layout& layout) : TTopFile(owner), layout_(layout) {}

TTopMirrored::~TTopMirrored() = default;

bool TTopMirrored::Open(const QString& path, const QString& fileName, const QString& /*ownerName*/,
                        int openMode)
{
    // Dropped before the base opens, so a failed reopen or a switch to the home currency leaves no
    // earlier mirror behind.
    mirror_.reset();
    const bool result = TTopFile::Open(path, fileName, QString(), openMode);
    if (Status != 0)
        return result;
    const auto choice = DisplayChoice();
    if (!choice || FieldText(choice->Currency) == FieldText(Sysr().homedev))
        return result;
    const QString mirrorName =
        QString::fromLatin1(layout_.mirrorTable) + YearDigitsOf(fileName) + QStringLiteral(".BDT");
    mirror_ = std::make_unique<TTopFile>(FilePath, mirrorName, openMode, nullptr);
    return result;
}

bool TTopMirrored::btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf)
{
    const bool ok = TTopFile::btrv(op, dataBuf, keyNum, keyBuf);
    // Only a record that was really read gets its amount; an end of file
    // keeps its status so that stepping loops end.
    if (Status != 0 || !mirror_ || !IsReadOperation(op))
        return ok;
    if (OnAltEvent)
        OnAltEvent(static_cast<uint8_t>(op & 0xFF));
    // The buffer must reach past the amount: 54 + 8 = 62 bytes for headers, 65 + 8 = 73 for items.
    FillAmount(static_cast<uint8_t*>(dataBuf));
    return ok;
}

void TTopMirrored::FillAmount(uint8_t* record)
{
    const auto choice = DisplayChoice();
    if (!choice)
        return;
    const int index = FurtherIndexOf(choice->Currency);
    uint8_t key[255] = {};
    std::memcpy(key, record, layout_.keyLength);
    // Sized for the last amount even if DataLen is smaller: 12 + 10 * 8 = 92 bytes for headers.
    mirrorRecord_.assign(std::max<size_t>(mirror_->DataLen, layout_.keyLength + kFurtherCount * kAmountSize), 0);
    const bool found = mirror_->btrv(5, mirrorRecord_.data(), 0, key);
    uint8_t* amount = record + layout_.amountOffset;
    // No mirror record means a zero amount, whatever the index. With a record but an unlisted
    // currency, the voucher's own bytes stay. Index 3 in a header copies mirror bytes 36 to 43 to
    // record bytes 54 to 61.
    if (!found)
        std::memset(amount, 0, kAmountSize);
    else if (index >= 0)
        std::memcpy(amount, mirrorRecord_.data() + layout_.keyLength + index * kAmountSize, kAmountSize);
}

void TTopMirrored::HeadStr(QString& text, int maxLen) const
{
    const QString mark = QStringLiteral("(DEV)");
    const auto choice = DisplayChoice();
    const QString replacement = mirror_ && choice
        ? QStringLiteral("(") + FieldText(choice->Currency) + QStringLiteral(")")
        : QString();
    text.replace(mark, replacement);
    // Cut after the replacement, so the limit applies to the final text; a negative maxLen means
    // no limit.
    if (maxLen >= 0 && text.size() > maxLen)
        text.truncate(maxLen);
}

namespace {

const TTopMirrored::Layout kHeader{"AltFej", 12, 54};
const TTopMirrored::Layout kItem{"ALTTET", 13, 65};

} // namespace

TTopBizfej::TTopBizfej(QObject* owner) : TTopMirrored(owner, kHeader)
{
    FileName = QStringLiteral("Bizfej.BDT");
    FilePath = QStringLiteral("adat");
    Date = true;
}

TTopBizfej::TTopBizfej(const QString& path, const QString& fileName, int openMode, QObject* owner)
    : TTopBizfej(owner)
{
    // The delegated constructor has already set the defaults, and virtual calls on the object
    // reach the overrides here.
    OpenTypedFile(*this, path, fileName, openMode);
}

TTopBiztet::TTopBiztet(QObject* owner) : TTopMirrored(owner, kItem)
{
    FileName = QStringLiteral("BIZTET.BDT");
    FilePath = QStringLiteral("adat");
    Date = true;
}

TTopBiztet::TTopBiztet(const QString& path, const QString& fileName, int openMode, QObject* owner)
    : TTopBiztet(owner)
{
    OpenTypedFile(*this, path, fileName, openMode);
}
