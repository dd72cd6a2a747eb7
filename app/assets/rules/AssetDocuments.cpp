/*
 * Checks, saves and validates asset documents by running the record steps of each save as a lambda
 * inside Run, which turns a thrown refusal into the text the caller gets back. The checks before a
 * save return their text directly, while steps inside the transaction throw. The steps depend on
 * the current record of each handle: an update writes the record last read through that handle, so
 * no other read may come between on it. This is why sums and numbering go through the second
 * journal handles. Ledger work carries a TPostingItem from the function that finds it to those
 * that write it back.
 */
#include "app/assets/rules/AssetDocuments.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALHELY.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <functional>

namespace assets {
namespace {

namespace op = engine::op;
using TKey = uint8_t[engine::kMaxKeyLength];

// The event key is the inventory number followed by the event byte, as CheckActivation builds it,
// so an asset's documents of one event lie together. The tax link key holds bizall.
constexpr uint8_t kEventKey = 1;
constexpr uint8_t kTaxLinkKey = 4;

// A refusal inside the save: the transaction aborts and the text is shown.
struct TRefused {
    // May be empty when a status has no text; Run then puts a word of its own in place, because an
    // empty result means success.
    QString text;
};

QString Trimmed(const char* field, int length)
{
    // The field has a fixed width and no terminating zero, so the length has to come from the
    // caller.
    return TPrfStdFields::FromDbText(QByteArrayView(field, length)).trimmed();
}

// One zero byte is enough to make the date incomplete.
bool FullDate(const uint8_t (&date)[4]) { return date[0] != 0 && date[1] != 0 && date[2] != 0 && date[3] != 0; }

bool Blank(const char (&fbszam)[8]) { return std::memcmp(fbszam, "        ", 8) == 0; }
bool NotToBePosted(const char (&fbszam)[8]) { return std::memcmp(fbszam, kNotToBePosted, 8) == 0; }

void Stamp(TAssetDocument& document)
{
    // Changes the record in memory, so it has to run before the update that stores it.
    std::memcpy(document.moddatum, &TPrfStdDates::Today3, 3);
    document.modosito = uint8_t(PrgIni().UserNumber);
}

// Turns a failed record operation into a refusal. The file must be the handle that did the
// operation, since the text is taken from its status.
void Must(bool done, TTopFile* file)
{
    if (!done)
        throw TRefused{file->StatusText()};
}

bool ReadAsset(TTopFile* eszkoz, const char* inventory, schema::ESZKOZ_Record& asset)
{
    // The buffer has the full key length although the inventory number fills just its start,
    // because Btrieve writes the key it found back into it.
    TKey key = {};
    std::memcpy(key, inventory, kInventoryLength);
    return QuietOp(*eszkoz, op::kGetEqual, &asset, sizeof asset, 0, key);
}

bool ReadDocument(TTopFile* journal, int32_t number, TAssetDocument& document)
{
    // The array gives kMaxKeyLength bytes with the document number in the first four; the other
    // elements are zero.
    int32_t key[engine::kMaxKeyLength / 4] = {number};
    return QuietOp(*journal, op::kGetEqual, &document, sizeof document, 0, key);
}

// The asset's gross and net values, activation date and location after the
// document's change: stored the amount the journal holds for it now (0 for
// a new one), amount the one it will hold.
void KeepAssetInStep(const TDocumentFiles& files, const TAssetDocument& document, double stored, double amount)
{
    // An asset that can't be read is left alone without a refusal, and the save of the document
    // goes on.
    schema::ESZKOZ_Record asset{};
    if (!ReadAsset(files.eszkoz, document.lszam, asset))
        return;
    const Tkesz& kesz = Kesz();
    // The asset takes over the document's location when that location exists; otherwise it keeps
    // the one it has.
    if (LocationExists(files.alhely, document))
        std::memcpy(asset.hely, document.hely, sizeof asset.hely);
    // The values are summed anew from the journal, not carried on from the stored asset. The sums
    // still hold the old amount of this document, so this must run before the document is written,
    // and the difference is added after. With activations of 100,000 stored and a new one of
    // 50,000, the gross becomes 100,000 + (50,000 - 0) = 150,000.
    asset.brutto = SumEventAmounts(kesz.aktivalas, asset.lszam, files.bizall1)
        - SumDisposalGross(asset.lszam, files.bizall1);
    if (document.aktiv == kesz.aktivalas)
        asset.brutto += amount - stored;
    // Only an asset without an activation date gets one, so a further activation leaves the first
    // date in place. akdatum has three bytes and takes the document's date without its first byte.
    if (document.aktiv == kesz.aktivalas && asset.akdatum[0] == 0 && asset.akdatum[1] == 0 && asset.akdatum[2] == 0) {
        asset.akdatum[0] = document.toldatum[1];
        asset.akdatum[1] = document.toldatum[2];
        asset.akdatum[2] = document.toldatum[3];
    }
    // Net starts from the gross just computed, so the order of the two matters. With a gross of
    // 150,000 and depreciation of 20,000 stored, of which this document holds 5,000, a change to
    // 8,000 gives 150,000 - 20,000 - 3,000 = 127,000 when there are no disposals.
    asset.netto = asset.brutto - SumEventAmounts(kesz.leiras, asset.lszam, files.bizall1)
        + SumDisposalDepreciation(asset.lszam, files.bizall1);
    if (document.aktiv == kesz.leiras || document.aktiv == kesz.tervfelecs)
        asset.netto -= amount - stored;
    // ReadAsset made this asset the current record of eszkoz, and the reads since then went
    // through other handles, so the update meets the right record.
    TKey key = {};
    Must(QuietOp(*files.eszkoz, op::kUpdate, &asset, sizeof asset, 0, key), files.eszkoz);
}

void Insert(TTopFile* journal, TAssetDocument& document)
{
    int32_t key[engine::kMaxKeyLength / 4] = {};
    Must(QuietOp(*journal, op::kInsert, &document, sizeof document, 0, key), journal);
}

void Update(TTopFile* journal, TAssetDocument& document)
{
    // The key buffer stays zero because the record to change is given by the handle's position,
    // not by the key.
    int32_t key[engine::kMaxKeyLength / 4] = {};
    Must(QuietOp(*journal, op::kUpdate, &document, sizeof document, 0, key), journal);
}

// Runs the steps and commits. The result is empty on success; each refusal, failed start or failed
// commit returns the text to show. Exceptions of other types than the two caught here pass on to
// the caller.
QString Run(const std::function<void()>& steps, TTopFile* file)
{
    // The argument is true when no transaction is open yet, so a save called within an outer
    // transaction does not ask for one of its own.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        return file->StatusText();
    try {
        steps();
    } catch (const TRefused& refused) {
        // An empty text would read as success, so a refusal without one is given a general word.
        return refused.text.isEmpty() ? QStringLiteral("Hiba") : refused.text;
    } catch (const TopFileException& error) {
        return error.Message();
    }
    if (!transaction.Commit())
        return file->StatusText();
    return QString();
}

// The voucher header of the kind and number, and its item of the line.
bool ReadPosting(TTopFile* bizfej, TTopFile* biztet, uint8_t kind, const char (&number)[8], uint8_t line,
                 TPostingItem& posting)
{
    // The rest of the key is zero, so the search lands on the first header of this kind and number
    // or on some later record. The comparison after it rejects the later one.
    TKey key = {};
    key[0] = kind;
    std::memcpy(key + 1, number, 8);
    if (!QuietOp(*bizfej, op::kGetGreaterOrEqual, &posting.header, sizeof posting.header, 0, key)
        || posting.header.btip != kind || std::memcmp(posting.header.bszam, number, 8) != 0)
        return false;
    TKey itemKey = {};
    std::memcpy(itemKey, &posting.header, 12);
    itemKey[12] = line;
    return QuietOp(*biztet, op::kGetEqual, &posting.item, sizeof posting.item, 0, itemKey);
}

// The header must still be the current record of bizfej, as ReadPosting leaves it. A negative
// amount takes the item out of the total.
void AddToVoucherTotal(TTopFile* bizfej, schema::BIZFEJ_Record& header, double amount)
{
    header.ertek += amount;
    TKey key = {};
    Must(QuietOp(*bizfej, op::kUpdate, &header, sizeof header, 0, key), bizfej);
}

void SetItemAmount(TTopFile* biztet, schema::BIZTET_Record& item, double amount)
{
    item.ertek = amount;
    TKey key = {};
    Must(QuietOp(*biztet, op::kUpdate, &item, sizeof item, 0, key), biztet);
}

// The linked tax documents (`bizall` = the accounting document's number).
void SetLinkedTaxValid(TTopFile* bizado, int32_t number, uint8_t valid)
{
    // Finds the first tax document linked to the number and follows the key until bizall differs.
    // Documents already in the wanted state are passed over and keep their stamp.
    int32_t key[engine::kMaxKeyLength / 4] = {number};
    TAssetDocument tax{};
    for (bool on = QuietOp(*bizado, op::kGetEqual, &tax, sizeof tax, kTaxLinkKey, key); on && tax.bizall == number;
         on = QuietOp(*bizado, op::kGetNext, &tax, sizeof tax, kTaxLinkKey, key)) {
        if (tax.stat == valid)
            continue;
        tax.stat = valid;
        Stamp(tax);
        Must(QuietOp(*bizado, op::kUpdate, &tax, sizeof tax, kTaxLinkKey, key), bizado);
    }
}

void AddToAssetGross(TTopFile* eszkoz, const TAssetDocument& document, double amount)
{
    // Without a readable asset nothing is changed and the caller goes on.
    schema::ESZKOZ_Record asset{};
    if (!ReadAsset(eszkoz, document.lszam, asset))
        return;
    asset.brutto += amount;
    TKey key = {};
    Must(QuietOp(*eszkoz, op::kUpdate, &asset, sizeof asset, 0, key), eszkoz);
}

QString AccountRefused(TTopFile* szamla, const char (&account)[8], const TDocumentTexts& texts)
{
    // An account is usable when its record exists and its tipus is not 0. An empty result means
    // usable; otherwise the account is named in brackets after the text.
    TKey key = {};
    std::memcpy(key, account, 8);
    schema::SZAMLA_Record record{};
    if (QuietOp(*szamla, op::kGetEqual, &record, sizeof record, 0, key) && record.tipus != 0)
        return QString();
    return texts.MissingAccount + QStringLiteral(" (") + Trimmed(account, 8) + u')';
}

// The posted item follows the changed amount, with the accounts of the
// asset's movement code of the event.
void Repost(const TDocumentFiles& files, const TAssetDocument& document, const TDocumentTexts& texts)
{
    // Runs after the document's own update; a refusal thrown here gives up that update too, as
    // both belong to one transaction.
    if (!IsPosted(document))
        return;
    TPostingFiles year(files, document);
    TPostingItem posting;
    if (!BiztetLoad(year, document, posting))
        return;
    schema::ESZKOZ_Record asset{};
    ReadAsset(files.eszkoz, document.lszam, asset);
    // The movement code comes from the asset and the event together, so the accounts are those the
    // asset has now and may differ from the ones posted before.
    const uint16_t code = KontirCode(asset, document.aktiv);
    TKey key = {};
    std::memcpy(key, &code, sizeof code);
    schema::MOZGAS_Record movement{};
    if (!QuietOp(*files.mozgas, op::kGetEqual, &movement, sizeof movement, 0, key) || movement.ervenyes != 1)
        throw TRefused{texts.UnusableMovement + QStringLiteral(" (") + QString::number(code) + u')'};
    // Both accounts are checked before the item is touched.
    for (const auto* account : {&movement.fk1, &movement.fk2})
        if (const QString refused = AccountRefused(files.szamla, *account, texts); !refused.isEmpty())
            throw TRefused{refused};
    std::memcpy(posting.item.fk1, movement.fk1, 8);
    std::memcpy(posting.item.fk2, movement.fk2, 8);
    posting.item.ertek = document.ertek;
    BiztetSave(year, posting);
}

} // namespace

// ForceNew is set before the second request for each journal, which gives bizall1 and bizado1 a
// position of their own. Without that, summing an asset's documents would move the record about to
// be updated.
TDocumentFiles TDocumentFiles::Of(TTopMan& man)
{
    TDocumentFiles files;
    files.bizall = man.Bizall();
    man.ForceNew = true;
    files.bizall1 = man.Bizall();
    files.bizado = man.Bizado();
    man.ForceNew = true;
    files.bizado1 = man.Bizado();
    files.eszkoz = man.Eszkoz();
    files.alhely = man.Alhely();
    files.mozgas = man.Mozgas();
    files.szamla = man.Szamla();
    files.bizfej = man.Bizfej();
    files.biztet = man.Biztet();
    return files;
}

TDocumentTexts TDocumentTexts::FromLines(const QStringList& lines)
{
    return {lines.value(10), lines.value(11), lines.value(12), lines.value(13), lines.value(15), lines.value(16)};
}

bool LocationExists(TTopFile* locations, const TAssetDocument& document)
{
    TKey key = {};
    std::memcpy(key, document.hely, 18);
    schema::ALHELY_Record location{};
    return QuietOp(*locations, op::kGetEqual, &location, sizeof location, 0, key);
}

QString CheckDocument(const TDocumentFiles& files, const TAssetDocument& document, const TDocumentTexts& texts)
{
    // A document without an event (aktiv 0) needs an existing location. A depreciation needs its
    // period end as well as its date. The activation check reads the accounting journal whichever
    // journal the document is saved to.
    const Tkesz& kesz = Kesz();
    if (document.aktiv == 0 && !LocationExists(files.alhely, document))
        return texts.NoEventNoLocation;
    if (!FullDate(document.toldatum) || (document.aktiv == kesz.leiras && !FullDate(document.igdatum)))
        return texts.MissingDate;
    if (document.aktiv == kesz.aktivalas && !NotToBePosted(document.fbszam))
        return CheckActivation(files.bizall1, document);
    return QString();
}

QString CheckActivation(TTopFile* bizall, const TAssetDocument& document)
{
    const Tkesz& kesz = Kesz();
    TKey key = {};
    std::memcpy(key, document.lszam, kInventoryLength);
    key[kInventoryLength] = kesz.aktivalas;
    TAssetDocument record{};
    // Only a further activation is checked.
    if (!QuietOp(*bizall, op::kGetGreaterOrEqual, &record, sizeof record, kEventKey, key)
        || std::memcmp(record.lszam, document.lszam, kInventoryLength) != 0 || record.aktiv != kesz.aktivalas)
        return QString();
    // Valid documents are walked from the depreciation event to the asset's last event in key
    // order.
    const PackedDate from = DateOf(document.toldatum);
    // The search above may have left the rest of a found key in the buffer. Clearing it makes the
    // walk start at the first document of the event.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, document.lszam, kInventoryLength);
    key[kInventoryLength] = kesz.leiras;
    PackedDate last{};
    for (bool on = QuietOp(*bizall, op::kGetGreaterOrEqual, &record, sizeof record, kEventKey, key);
         on && std::memcmp(record.lszam, document.lszam, kInventoryLength) == 0;
         on = QuietOp(*bizall, op::kGetNext, &record, sizeof record, kEventKey, key)) {
        if (record.stat == 0)
            continue;
        if (CompareDates(DateOf(record.igdatum), from) >= 0)
            return QStringLiteral("Az aktíválás idopontja után is van leírás");
        last = DateOf(record.igdatum);
    }
    // No end date was met, so there is no earlier period to join on to.
    if (last.Century == 0 && last.Year == 0 && last.Month == 0 && last.Day == 0)
        return QString();
    // Every period met ended before the new date, so after this test the only date accepted is the
    // day after the last end. With a last end of 31 March, 1 April passes and 2 April is refused
    // for the gap.
    PackedDate nextDay = last;
    TPrfStdDates::NextDay(nextDay);
    if (CompareDates(from, nextDay) > 0)
        return QStringLiteral("Az aktíválás idopontjáig van leírás nélküli idöszak");
    return QString();
}

TPostingFiles::TPostingFiles(const TDocumentFiles& files, const TAssetDocument& document)
{
    // The end of the period decides the year, so a depreciation running over a year's end belongs
    // to the later year.
    const PackedDate date = document.igdatum[0] != 0 ? DateOf(document.igdatum) : DateOf(document.toldatum);
    PackedDate first;
    PackedDate last;
    BusinessYear().YearStartDatum(first);
    BusinessYear().YearEndDatum(last);
    if (CompareDates(date, first) >= 0 && CompareDates(date, last) <= 0) {
        bizfej_ = files.bizfej;
        biztet_ = files.biztet;
        return;
    }
    // Another year's files, written through handles of their own.
    const QString year = QStringLiteral("%1").arg(date.Year, 2, 10, QChar(u'0'));
    // The year is padded to two digits, so 7 opens BIZFEJ07.BDT. The plain pointers are set after
    // both files have opened; if either fails they stay null and Open() is false.
    try {
        ownBizfej_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("BIZFEJ") + year + QStringLiteral(".BDT"), 0,
                                                nullptr);
        ownBiztet_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("BIZTET") + year + QStringLiteral(".BDT"), 0,
                                                nullptr);
        bizfej_ = ownBizfej_.get();
        biztet_ = ownBiztet_.get();
    } catch (const Exception&) {
        ownBizfej_.reset();
        ownBiztet_.reset();
    }
}

// Defined here because the header only declares TTopFile, and destroying the unique_ptr members
// needs the full type.
TPostingFiles::~TPostingFiles() = default;

// Anything other than eight blanks or the mark kNotToBePosted counts as a voucher number.
bool IsPosted(const TAssetDocument& document) { return !Blank(document.fbszam) && !NotToBePosted(document.fbszam); }

bool BiztetLoad(const TPostingFiles& files, const TAssetDocument& document, TPostingItem& posting)
{
    posting = {};
    if (!files.Open())
        return false;
    // Kind 7 is also tried when a kind 2 voucher has the number but lacks the line. The failed
    // first search may have filled the header, which the second then overwrites.
    if (document.aktiv == Kesz().beruhazas)
        return ReadPosting(files.Bizfej(), files.Biztet(), 2, document.fbszam, document.ftetel, posting)
            || ReadPosting(files.Bizfej(), files.Biztet(), 7, document.fbszam, document.ftetel, posting);
    return ReadPosting(files.Bizfej(), files.Biztet(), 0, document.fbszam, document.ftetel, posting);
}

void BiztetSave(const TPostingFiles& files, TPostingItem& posting)
{
    // The item is read again into a separate record to make it current; reading into posting.item
    // would wipe out the changes to be saved.
    TKey key = {};
    std::memcpy(key, &posting.item, 13);
    schema::BIZTET_Record stored{};
    Must(QuietOp(*files.Biztet(), op::kGetEqual, &stored, sizeof stored, 0, key), files.Biztet());
    Must(QuietOp(*files.Biztet(), op::kUpdate, &posting.item, sizeof posting.item, 0, key), files.Biztet());
    // The header is replaced by the stored one, so changes a caller made to posting.header are not
    // kept.
    TKey headerKey = {};
    std::memcpy(headerKey, &posting.header, 12);
    Must(QuietOp(*files.Bizfej(), op::kGetEqual, &posting.header, sizeof posting.header, 0, headerKey),
         files.Bizfej());
    // Summed after the item's update, so the new amount is included. Lines that no longer exist
    // are skipped: with tetdb 3, amounts of 100 and 250 and no third line, the total is 350.
    double total = 0;
    for (int line = 1; line <= posting.header.tetdb; ++line) {
        TKey itemKey = {};
        std::memcpy(itemKey, &posting.header, 12);
        itemKey[12] = uint8_t(line);
        schema::BIZTET_Record item{};
        if (QuietOp(*files.Biztet(), op::kGetEqual, &item, sizeof item, 0, itemKey))
            total += item.ertek;
    }
    posting.header.ertek = total;
    Must(QuietOp(*files.Bizfej(), op::kUpdate, &posting.header, sizeof posting.header, 0, headerKey),
         files.Bizfej());
}

QString InsertAssetDocument(const TDocumentFiles& files, TJournal journal, TAssetDocument& document,
                            const TDocumentTexts& texts, int32_t& position)
{
    if (const QString refused = CheckDocument(files, document, texts); !refused.isEmpty())
        return refused;
    TTopFile* own = files.Journal(journal);
    return Run(
        [&] {
            // The number is written into the caller's record and stays there even if the save is
            // refused later.
            document.bizszam = NextNumber(files.Second(journal));
            document.bizall = 0;
            if (journal == TJournal::Accounting)
                KeepAssetInStep(files, document, 0, document.ertek);
            // An activation is mirrored into the other journal, the tax copy
            // linked to the accounting one as every tax document is.
            const bool mirrored = document.aktiv == Kesz().aktivalas;
            // Copied while bizall is still 0, so the accounting side of a pair has no link. If the
            // accounting document gets 41 and the tax one 17, the tax document has bizall 41 from
            // whichever journal the save started.
            TAssetDocument mirror = document;
            if (mirrored && journal == TJournal::Accounting) {
                mirror.bizszam = NextNumber(files.bizado1);
                mirror.bizall = document.bizszam;
            } else if (mirrored) {
                mirror.bizszam = NextNumber(files.bizall1);
                document.bizall = mirror.bizszam;
            }
            Insert(own, document);
            if (mirrored)
                Insert(journal == TJournal::Accounting ? files.bizado : files.bizall, mirror);
            // Reads the new document back by its number to make it current, then takes its
            // position. If this read fails, position keeps its old value and the save still
            // succeeds.
            int32_t key[engine::kMaxKeyLength / 4] = {document.bizszam};
            TAssetDocument stored{};
            if (QuietOp(*own, op::kGetEqual, &stored, sizeof stored, 0, key))
                own->GetPosition(position);
        },
        own);
}

QString UpdateAssetDocument(const TDocumentFiles& files, TJournal journal, TAssetDocument& document,
                            const TAssetDocument& copy, const TDocumentTexts& texts, int32_t position)
{
    if (const QString refused = CheckDocument(files, document, texts); !refused.isEmpty())
        return refused;
    TTopFile* own = files.Journal(journal);
    return Run(
        [&] {
            // The checks may have moved this handle, so the document is fetched by position here
            // and stays current until its update. Error messages are off for the read and the
            // former setting is put back before Must can throw.
            TAssetDocument stored{};
            int32_t key[engine::kMaxKeyLength / 4] = {};
            own->DataLen = sizeof stored;
            const bool shows = own->ErrorMsg;
            own->ErrorMsg = false;
            const bool reread = own->GetDirect(position, &stored, 0, key);
            own->ErrorMsg = shows;
            Must(reread, own);
            if (std::memcmp(&stored, &copy, sizeof stored) != 0)
                throw TRefused{QString::fromUtf8(kChangedByAnother)};
            // The tax journal's amounts are no part of the asset's values.
            if (journal == TJournal::Accounting)
                KeepAssetInStep(files, document, stored.ertek, document.ertek);
            // The stamp comes after the comparison with copy and the asset's update, which needs
            // the journal to hold the old amount still.
            Stamp(document);
            Update(own, document);
            if (journal == TJournal::Accounting)
                Repost(files, document, texts);
        },
        own);
}

QString SetDocumentValid(const TDocumentFiles& files, TJournal journal, int32_t number, uint8_t valid)
{
    TTopFile* own = files.Journal(journal);
    return Run(
        [&] {
            TAssetDocument document{};
            Must(ReadDocument(own, number, document), own);
            // Leaving here keeps a repeated call from adding or taking off the amounts twice.
            if (document.stat == valid)
                return;
            // A posted document's item is found first: without it nothing changes.
            TPostingItem posting;
            // Looks for kind 0 vouchers in the business year's files. A posted accounting document
            // not found there can't be made invalid.
            const bool posted = journal == TJournal::Accounting && IsPosted(document)
                && ReadPosting(files.bizfej, files.biztet, 0, document.fbszam, document.ftetel, posting);
            if (valid == 0 && journal == TJournal::Accounting && IsPosted(document) && !posted)
                throw TRefused{QStringLiteral("Nem módosítható (%1)").arg(Trimmed(document.fbszam, 8))};
            document.stat = valid;
            Stamp(document);
            int32_t key[engine::kMaxKeyLength / 4] = {};
            Must(QuietOp(*own, op::kUpdate, &document, sizeof document, 0, key), own);
            if (journal == TJournal::Tax)
                return;
            // The calls up to the ledger step use neither bizfej nor biztet, so the item and
            // header found above are still current there.
            SetLinkedTaxValid(files.bizado, document.bizszam, valid);
            if (document.aktiv == Kesz().aktivalas)
                AddToAssetGross(files.eszkoz, document, valid == 1 ? document.ertek : -document.ertek);
            if (!posted)
                return;
            if (valid == 1) {
                // The item gets the document's amount back, having been set to 0 by the
                // invalidation.
                SetItemAmount(files.biztet, posting.item, document.ertek);
                AddToVoucherTotal(files.bizfej, posting.header, document.ertek);
            } else {
                // The posted amount is taken from the item, before it is cleared, so the voucher
                // loses exactly what the item held: a total of 900 with an item of 200 becomes
                // 700.
                const double amount = posting.item.ertek;
                AddToVoucherTotal(files.bizfej, posting.header, -amount);
                SetItemAmount(files.biztet, posting.item, 0);
            }
        },
        own);
}

QString ModificationRefused(const TDocumentFiles& files, const TAssetDocument& document,
                            const TDocumentTexts& texts)
{
    // Without a posting the document's own state decides; a posted one is judged by its voucher
    // instead.
    if (!IsPosted(document))
        return document.stat == 1 ? QString() : texts.Invalid;
    TPostingFiles year(files, document);
    TPostingItem posting;
    if (!BiztetLoad(year, document, posting))
        return QStringLiteral("Bizonylat olvasás hiba: ") + Trimmed(document.fbszam, 8);
    // The first byte of the voucher's date must be the short form of the current business year.
    // The voucher's own date counts here, even though the document's date chose the files.
    if (posting.header.bdatum[0] != uint8_t(PrgIni().YearShort()))
        return texts.PostedInOtherYear;
    return QString();
}

} // namespace assets
