/*
 * Stores asset cards and works out values that belong to them: the next inventory number, the net
 * value at a date and the number of depreciation keys. InsertAsset and UpdateAsset write the card
 * and, when it was kept elsewhere earlier, its two opening documents in both journals, all in one
 * transaction. They join a transaction that is already running and otherwise open their own. Both
 * return an empty string on success and the message to show on failure.
 */
#include "app/assets/rules/AssetCard.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tkesz.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

constexpr int kDuplicateKey = 5;

// Digits become blanks and only the ends are trimmed: "AB0012" gives "AB", but "A1B2" gives "A B"
// with the blank kept.
QString LettersOf(const QString& number)
{
    QString letters = number;
    for (QChar& c : letters)
        if (c.isDigit())
            c = u' ';
    return letters.trimmed();
}

// Raises on failure, which carries the error through WriteEarlierCardDocuments to the caller that
// turns it into a message.
void InsertDocument(TAssetDocument& document, TTopFile* journal)
{
    int32_t key[engine::kMaxKeyLength / 4] = {};
    journal->DataLen = sizeof document;
    if (!journal->btrv(op::kInsert, &document, 0, key))
        throw TopFileException(journal->StatusText());
}

void InsertTaxCopy(const TAssetDocument& document, const TDepreciationFiles& files,
                   const schema::ESZKOZ_Record& asset)
{
    TAssetDocument copy{};
    NewTaxDocument(copy, files.bizado, asset);
    // The bytes after the first four are taken over from the accounting document, so the tax
    // journal's own number is kept aside and put back. bizall then links the copy to the
    // accounting document, whose number must therefore be set before the call.
    const int32_t number = copy.bizszam;
    std::memcpy(reinterpret_cast<char*>(&copy) + 4, reinterpret_cast<const char*>(&document) + 4,
                sizeof copy - 4);
    copy.bizszam = number;
    copy.bizall = document.bizszam;
    InsertTaxDocument(copy, files.bizado);
}

QString Saved(TRecordTransaction& transaction, TTopFile* file)
{
    if (!transaction.Commit())
        return file->StatusText();
    return QString();
}

} // namespace

QString NextInventoryNumber(TTopFile* assets, const QString& current, const QString& prefixParam)
{
    QString prefix = prefixParam.trimmed().left(kInventoryLength);
    const QString letters = LettersOf(current);
    // The letters of the current number replace the default prefix only when they are equally
    // long: with "GE" as default, "KP000017" continues the KP series.
    if (!letters.isEmpty() && letters.size() == prefix.size())
        prefix = letters;
    const QByteArray prefixBytes = TPrfStdFields::ToDbText(prefix);
    uint8_t key[engine::kMaxKeyLength] = {};
    // The prefix followed by 255s sorts after the numbers of its series, so the read below finds
    // the highest of them.
    std::memset(key, 255, kInventoryLength);
    for (int i = 0; i < prefixBytes.size() && i < kInventoryLength; ++i)
        key[i] = prefixBytes[i] == ' ' ? 255 : uint8_t(prefixBytes[i]);
    schema::ESZKOZ_Record found{};
    assets->DataLen = sizeof found;
    const int width = kInventoryLength - int(prefixBytes.size());
    if (assets->btrv(op::kGetLessOrEqual, &found, 0, key)
        && std::memcmp(found.lszam, prefixBytes.constData(), size_t(prefixBytes.size())) == 0) {
        // The part after the prefix is raised by one and padded with zeros to its width: "AB" and
        // "000041" give "AB000042".
        const QByteArray rest = QByteArray(found.lszam + prefixBytes.size(), width).trimmed();
        const QString number = QString::number(rest.toLongLong() + 1).rightJustified(width, u'0');
        return prefix + number.right(width);
    }
    // No number with this prefix yet: the prefix overwrites the front of 0...01, as in "AB000001".
    QString number = QString(kInventoryLength - 1, u'0') + u'1';
    number.replace(0, prefix.size(), prefix);
    return number;
}

// Gives a card with a past the journal entries that explain its values. With 1000 gross and 400
// net, the first document is a depreciation of 600 and the second an activation of 1000, so the
// journal also comes to 400. A failed insert raises halfway through, so the caller's transaction
// has to cover the whole.
void WriteEarlierCardDocuments(const TDepreciationFiles& files, const schema::ESZKOZ_Record& asset,
                               const TEarlierCard& card)
{
    const Tkesz& kesz = Kesz();
    TAssetDocument document{};
    std::memcpy(document.lszam, asset.lszam, kInventoryLength);
    document.aktiv = kesz.leiras;
    SetDate(document.toldatum, card.Activated);
    SetDate(document.igdatum, card.LastDepreciation);
    std::memcpy(document.hely, asset.hely, sizeof document.hely);
    std::memcpy(document.fbszam, kNotToBePosted, sizeof document.fbszam);
    document.ftetel = 0;
    document.ertek = asset.brutto - asset.netto;
    std::memcpy(document.moddatum, &TPrfStdDates::Today3, 3);
    document.stat = 1;
    document.modosito = uint8_t(PrgIni().UserNumber);
    document.bizszam = NextNumber(files.bizallWrite);
    InsertDocument(document, files.bizallWrite);
    InsertTaxCopy(document, files, asset);

    // The same buffer serves the second document; asset, place, start date, voucher mark and user
    // carry over from the first.
    document.bizszam = NextNumber(files.bizallWrite);
    document.aktiv = kesz.aktivalas;
    document.ertek = asset.brutto;
    // The activation has a single date, the one already in toldatum.
    std::memset(document.igdatum, 0, sizeof document.igdatum);
    InsertDocument(document, files.bizallWrite);
    InsertTaxCopy(document, files, asset);
}

QString InsertAsset(const TDepreciationFiles& files, schema::ESZKOZ_Record& asset,
                    const std::optional<TEarlierCard>& earlier, int32_t& position)
{
    // Returning before Saved leaves a transaction opened here uncommitted, so a failed step keeps
    // neither the card nor its documents.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        return files.eszkoz->StatusText();
    if (earlier)
        asset.korabbi = 1;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*files.eszkoz, op::kInsert, &asset, sizeof asset, 0, key)) {
        if (files.eszkoz->Status == kDuplicateKey)
            return QStringLiteral("Már létezik (%1)")
                .arg(TPrfStdFields::FromDbText(QByteArrayView(asset.lszam, kInventoryLength)).trimmed());
        return files.eszkoz->StatusText();
    }
    // Read straight after the insert, while the new card is still the file's current record.
    files.eszkoz->GetPosition(position);
    if (earlier) {
        try {
            WriteEarlierCardDocuments(files, asset, *earlier);
        } catch (const TopFileException& error) {
            return QStringLiteral("Tárgyi eszköz írás hiba: ") + error.Message();
        }
    }
    return Saved(transaction, files.eszkoz);
}

QString UpdateAsset(const TDepreciationFiles& files, schema::ESZKOZ_Record& asset,
                    const schema::ESZKOZ_Record& copy, const std::optional<TEarlierCard>& earlier,
                    int32_t position)
{
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        return files.eszkoz->StatusText();
    schema::ESZKOZ_Record stored{};
    uint8_t key[engine::kMaxKeyLength] = {};
    files.eszkoz->DataLen = sizeof stored;
    // The file's own error box is held back for this read and its setting restored before the
    // result is tested, so an early return cannot leave it off.
    const bool saved = files.eszkoz->ErrorMsg;
    files.eszkoz->ErrorMsg = false;
    const bool reread = files.eszkoz->GetDirect(position, &stored, 0, key);
    files.eszkoz->ErrorMsg = saved;
    if (!reread)
        return files.eszkoz->StatusText();
    // The whole record is compared byte by byte, so copy must be the card exactly as it was read.
    // Any difference means it was changed meanwhile, and nothing is written.
    if (std::memcmp(&stored, &copy, sizeof stored) != 0)
        return QString::fromUtf8(kChangedByAnother);
    if (earlier)
        asset.korabbi = 1;
    // Overwrites the record that GetDirect made current above.
    if (!QuietOp(*files.eszkoz, op::kUpdate, &asset, sizeof asset, 0, key))
        return files.eszkoz->StatusText();
    if (earlier) {
        try {
            WriteEarlierCardDocuments(files, asset, *earlier);
        } catch (const TopFileException& error) {
            return QStringLiteral("Tárgyi eszköz írás hiba: ") + error.Message();
        }
    }
    return Saved(transaction, files.eszkoz);
}

// Lets the engine add up the depreciation from activation to the given date and takes the rounded
// sum from the gross value: 120000 with 35000.4 accumulated gives 85000. The stored netto is not
// used in the subtraction.
double NetValue(const TDepreciationFiles& files, schema::ESZKOZ_Record& asset, const PackedDate& until)
{
    TDepreciationEngine engine(files);
    engine.Accumulator = 0;
    engine.CalcDepreciation(asset, DateOf3(asset.akdatum), until);
    return asset.brutto - std::round(double(engine.Accumulator));
}

// Linear depreciation counts no keys. Otherwise the count stops at the first zero or at 30, so
// keys of 20, 15, 0, 10 give 2 and the last is not seen.
int KeyCount(const schema::ESZKOZ_Record& asset)
{
    if (asset.leirtip == Linear)
        return 0;
    int count = 0;
    while (count < 30 && asset.kulcs[count] != 0)
        ++count;
    return count;
}

} // namespace assets
