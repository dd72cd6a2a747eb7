/*
 * Books the disposal of an asset: a gross and a depreciation document in the accounting journal, a
 * tax counterpart for each, and a ledger voucher of two rows. ComputeValues and DefaultAccounts
 * work out the figures and accounts of an entry, SaveNew books it and SaveChange corrects a booked
 * one. The depreciation document has the number after the gross one, and a tax document points to
 * its accounting document through bizall; SaveChange finds the records by these two links. Each
 * save runs in one record transaction and throws before Commit when a step fails.
 */
#include "app/assets/disposal/AssetDisposal.h"

#include "app/assets/rules/DepreciationEngine.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

// The accounting journal's key 1 holds the inventory number followed by the event.
constexpr uint8_t kEventKey = 1;
// The tax journal's key 4 holds bizall, the number of the accounting document.
constexpr uint8_t kTaxLinkKey = 4;
// Two blank characters read as one 16-bit number, the content of a quantity field that was only
// filled with blanks.
constexpr uint16_t kTwoBlanks = 0x2020;

QString MissingAssetText() { return Tr(QStringLiteral("rsNoTargyiEszkoz=A leltári szám hiányzik a törzsből")); }

// The zeros behind number and event place the search before the asset's first activation. A
// greater-or-equal read may just as well land on another event or asset, so both are compared;
// when the answer is false, document may hold such a foreign record.
bool FirstActivation(const schema::ESZKOZ_Record& asset, TTopFile* journal, TAssetDocument& document)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, asset.lszam, kInventoryLength);
    key[kInventoryLength] = Kesz().aktivalas;
    return journal->btrv(op::kGetGreaterOrEqual, &document, kEventKey, key)
           && std::memcmp(document.lszam, asset.lszam, kInventoryLength) == 0
           && document.aktiv == Kesz().aktivalas;
}

bool ReadDocument(TTopFile* journal, int32_t number, TAssetDocument& document)
{
    int32_t key[engine::kMaxKeyLength / 4] = {number};
    return journal->btrv(op::kGetEqual, &document, 0, key);
}

// Takes the accounting document's number, not the tax document's own. On success the handle stands
// on the record found, ready for Update with the same key.
bool ReadTaxDocumentOf(TTopFile* taxJournal, int32_t number, TAssetDocument& document)
{
    int32_t key[engine::kMaxKeyLength / 4] = {number};
    return taxJournal->btrv(op::kGetEqual, &document, kTaxLinkKey, key);
}

void Insert(TTopFile* journal, TAssetDocument& document)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    // A Btrieve insert takes the length of the record from the caller, so it is set before the
    // call.
    journal->DataLen = sizeof document;
    if (!journal->btrv(op::kInsert, &document, 0, key))
        throw ETranException(journal->StatusText());
}

// The voucher's key contains its date, so the document has to carry the date the voucher was
// stored with. The position is returned for the saver, which needs it to change the header.
bool ReadVoucher(TTopMan& man, const TAssetDocument& document, vouchers::THeader& header, int32_t& position)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 0;
    std::memcpy(key + 1, document.fbszam, 8);
    std::memcpy(key + 9, document.toldatum + 1, 3);
    if (!man.Bizfej()->btrv(op::kGetEqual, &header, 0, key))
        return false;
    return man.Bizfej()->GetPosition(position);
}

// bdatum has three bytes; the other three dates take the same day with a century byte in front.
void StampHeaderDates(vouchers::THeader& header, const PackedDate& date)
{
    header.bdatum[0] = date.Year;
    header.bdatum[1] = date.Month;
    header.bdatum[2] = date.Day;
    const uint8_t century = TPrfStdDates::Today.Century;
    for (uint8_t* date4 : {header.edatum, header.tdatum, header.kdatum}) {
        date4[0] = century;
        std::memcpy(date4 + 1, header.bdatum, 3);
    }
    std::memcpy(header.mdatum, &TPrfStdDates::Today3, 3);
}

void Stamp(TAssetDocument& document)
{
    std::memcpy(document.moddatum, &TPrfStdDates::Today3, 3);
    document.modosito = uint8_t(PrgIni().UserNumber);
}

} // namespace

TDisposalEvents EventsOf(TDisposalAction action)
{
    const Tkesz& kesz = Kesz();
    switch (action) {
    case TDisposalAction::Scrap:
        return {kesz.selejt, kesz.selejtecs};
    case TDisposalAction::Other:
        return {kesz.rendbrutto, kesz.rendecs};
    // Sale leaves the switch for the return at the end, which also serves a value outside the
    // enumeration.
    case TDisposalAction::Sale:
        break;
    }
    return {kesz.ertbrutto, kesz.ertecs};
}

// The key is the inventory number filled with blanks to its full width, and a longer one is cut. A
// read also makes this record the handle's current one, which the later Update of the asset needs.
bool ReadAsset(TTopMan& man, const QByteArray& inventory, schema::ESZKOZ_Record& asset)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memset(key, ' ', kInventoryLength);
    std::memcpy(key, inventory.constData(), size_t(std::min<qsizetype>(inventory.size(), kInventoryLength)));
    return man.Eszkoz()->btrv(op::kGetEqual, &asset, 0, key);
}

// Fills gross, timeProportional and depreciation from the entry's quantity and date. Nothing is
// booked here.
void ComputeValues(TTopMan& man, schema::ESZKOZ_Record& asset, TDisposalEntry& entry)
{
    // A quantity never set counts as one piece.
    const int pieces = asset.darab == kTwoBlanks || asset.darab == 0 ? 1 : asset.darab;
    // With a gross value of 100000 for 5 pieces, disposing of 2 gives 40000.
    entry.gross = entry.quantity * asset.brutto / pieces;
    entry.timeProportional = 0;
    TDepreciationFiles files = TDepreciationFiles::Of(man);
    TAssetDocument activation{};
    if (FirstActivation(asset, files.bizallRead, activation)) {
        TDepreciationEngine engine(files);
        PackedDate start = DateOf(activation.toldatum);
        PackedDate end = entry.date;
        TPrfStdDates::PrevDay(end);
        // The depreciation runs to the day before the disposal. An asset activated and disposed of
        // on 10 May would end on 9 May, before its start, so nothing is due.
        if (CompareDates(start, end) <= 0) {
            // A trial run: it works on a copy and passes false where SaveNew passes true, and only
            // the accumulated amount is used.
            schema::ESZKOZ_Record work = asset;
            engine.DepreciateAsset(work, start, end, false);
            entry.timeProportional = double(engine.Accumulator);
        }
    }
    // Depreciation booked so far plus the part still due, less what earlier disposals took along,
    // shared out by pieces. 300 booked, 60 due and 0 taken for 4 pieces give 90 for one.
    entry.depreciation = (SumEventAmounts(Kesz().leiras, asset.lszam, files.bizallRead) + entry.timeProportional
                          - SumDisposalDepreciation(asset.lszam, files.bizallRead))
                         / pieces * entry.quantity;
}

// Looks up the default accounts of the three ledger lines. A code without a movement record leaves
// its pair empty and is added to missing, and the loop goes on, so the caller learns all missing
// codes at once.
void DefaultAccounts(TTopMan& man, const schema::ESZKOZ_Record& asset, TDisposalAction action,
                     TDisposalEntry& entry, QList<uint16_t>& missing)
{
    const TDisposalEvents events = EventsOf(action);
    const std::pair<uint8_t, TAccountPair*> lines[] = {{events.gross, &entry.grossAccounts},
                                                       {events.depreciation, &entry.depreciationAccounts},
                                                       {Kesz().leiras, &entry.normalAccounts}};
    for (const auto& [event, accounts] : lines) {
        const uint16_t code = KontirCode(asset, event);
        schema::MOZGAS_Record movement{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &code, 2);
        *accounts = TAccountPair{};
        if (!man.Mozgas()->btrv(op::kGetEqual, &movement, 0, key)) {
            missing << code;
            continue;
        }
        // The account fields have a fixed width of eight bytes without a closing zero, so the
        // length is given.
        accounts->debit = QByteArray(movement.fk1, 8);
        accounts->credit = QByteArray(movement.fk2, 8);
    }
}

// Adds up the rows of a sales voucher that belong to the article, whose code must be eight bytes
// long. An unknown voucher, or one of a type other than 1 or 7, gives 0.
double NetSaleValue(TTopMan& man, const QByteArray& voucher, const char* article)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memset(key, ' ', 8);
    std::memcpy(key, voucher.constData(), size_t(std::min<qsizetype>(voucher.size(), 8)));
    vouchers::THeader header{};
    if (!man.Bizfej()->btrv(op::kGetEqual, &header, 1, key) || (header.btip != 1 && header.btip != 7))
        return 0;
    double total = 0;
    for (uint8_t line = 1; line <= header.tetdb; ++line) {
        schema::BIZTET_Record row{};
        uint8_t rowKey[engine::kMaxKeyLength] = {};
        // RowKeyOf fills only the front of the buffer; the full length is there for the engine.
        vouchers::RowKeyOf(header, line, reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(rowKey));
        // A row number without a record is passed over and does not end the sum.
        if (man.Biztet()->btrv(op::kGetEqual, &row, 0, rowKey) && std::memcmp(row.ckod, article, 8) == 0
            && row.tettip != 3)
            total += row.ertek;
    }
    return total;
}

// Reads the whole journal in number order, so its cost grows with the journal. Only the gross
// documents are collected; each one's depreciation document follows under the next number.
std::map<int32_t, TAssetDocument> DisposalDocuments(TTopMan& man, TDisposalAction action)
{
    const uint8_t gross = EventsOf(action).gross;
    std::map<int32_t, TAssetDocument> documents;
    TAssetDocument document{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = man.Bizall()->btrv(op::kGetFirst, &document, 0, key); on;
         on = man.Bizall()->btrv(op::kGetNext, &document, 0, key))
        if (document.aktiv == gross)
            documents[document.bizszam] = document;
    return documents;
}

TAssetDisposal::TAssetDisposal(TTopMan& man, const vouchers::TVoucherSettings& settings, QStringList texts)
    : man_(man), saver_(man, settings), texts_(std::move(texts))
{
    // Has to be set before Bizall is asked for the handle kept in bizallRead_.
    man_.ForceNew = true;
    bizallRead_ = man_.Bizall();
}

// Returns the partner from the system settings as the six bytes of the key. The record is read
// only to prove that the partner exists.
QByteArray TAssetDisposal::CheckedPartner()
{
    const QByteArray partner = Sysr().ugyf.leftJustified(6, ' ').left(6);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, partner.constData(), 6);
    QByteArray record(2048, '\0');
    if (!man_.Ugyfel()->btrv(op::kGetEqual, record.data(), 0, key))
        throw ETranException(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")) + QStringLiteral(" (")
                             + QString::fromLatin1(partner).trimmed() + u')');
    return partner;
}

// A Btrieve update rewrites the handle's current record, so the record must have been the last one
// read through this same handle, with this key.
void TAssetDisposal::Update(TTopFile* file, void* record, uint8_t key)
{
    uint8_t keyBuffer[engine::kMaxKeyLength] = {};
    if (!file->btrv(op::kUpdate, record, key, keyBuffer))
        throw ETranException(file->StatusText());
}

// Row 0 is the gross value and row 1 the depreciation, matching ftetel 1 and 2 in the documents.
// The accounts in the entry must be eight bytes long, since that many are copied.
void TAssetDisposal::FillItems(const TDisposalEntry& entry, const schema::ESZKOZ_Record& asset,
                               vouchers::TItems& items)
{
    vouchers::ClearItems(items);
    const std::pair<const TAccountPair*, double> lines[] = {{&entry.grossAccounts, entry.gross},
                                                            {&entry.depreciationAccounts, entry.depreciation}};
    for (int n = 0; n < 2; ++n) {
        vouchers::TItemImage& item = items[size_t(n)];
        item.kod = Sysr().tfkv;
        std::memcpy(item.fk1, lines[n].first->debit.constData(), 8);
        std::memcpy(item.fk2, lines[n].first->credit.constData(), 8);
        std::memset(item.fk3, ' ', 16);
        std::memcpy(item.muszam, asset.muszam, 12);
        vouchers::SetText(item.deviza, "");
        vouchers::SetText(item.ckod, Sysr().tckod.leftJustified(8, ' ').left(8).constData());
        vouchers::SetText(item.me, "");
        item.ertek = lines[n].second;
        const QByteArray text = TPrfStdFields::ToDbText(texts_.value(7 + n).left(40));
        vouchers::SetText(item.szoveg, text.constData());
    }
}

// Books a new disposal and returns its gross document. The date, the asset and its gross value are
// checked before the transaction starts, so these refusals leave nothing to undo.
TAssetDocument TAssetDisposal::SaveNew(TDisposalAction action, const TDisposalEntry& entry)
{
    if (!BusinessYear().InBusinessYear(entry.date))
        throw EBorvikaException(Tr(QStringLiteral("rsDateTimeOut=A dátum az adatbázishatáron kívülre esik")));
    schema::ESZKOZ_Record asset{};
    if (!ReadAsset(man_, entry.inventory, asset))
        throw EBorvikaException(MissingAssetText() + QStringLiteral(" (") + QString::fromLatin1(entry.inventory).trimmed()
                                + u')');
    // The value is also the divisor of the fraction below.
    if (asset.brutto <= 0)
        throw EBorvikaException(QStringLiteral("A bruttó érték 0"));
    const TDisposalEvents events = EventsOf(action);
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(man_.Bizall()->StatusText());
    // The depreciation due up to the day before belongs to the disposal: it
    // stands or falls with it.
    if (entry.timeProportional > 0) {
        TAssetDocument activation{};
        if (FirstActivation(asset, bizallRead_, activation)) {
            TDepreciationEngine engine(TDepreciationFiles::Of(man_));
            PackedDate start = DateOf(activation.toldatum);
            PackedDate end = entry.date;
            TPrfStdDates::PrevDay(end);
            engine.DepreciateAsset(asset, start, end, true);
        }
    }
    // The run above may have changed the stored asset, so the reductions start from a fresh
    // record. The read also puts the handle on the asset for its update.
    if (!ReadAsset(man_, entry.inventory, asset))
        throw ETranException(MissingAssetText() + QStringLiteral(" (") + QString::fromLatin1(entry.inventory).trimmed()
                             + u')');
    // The share of the gross value that leaves: 250 out of 1000 gives 1 - 750 / 1000 = 0.25. It
    // has to be taken before brutto is reduced.
    const double fraction = 1 - (asset.brutto - entry.gross) / asset.brutto;
    asset.brutto -= entry.gross;
    asset.netto -= entry.depreciation;
    // 2 out of 5 pieces leave 3. A single piece or a quantity never set is left as it is.
    if (asset.darab > 1 && asset.darab != kTwoBlanks)
        asset.darab = uint16_t(asset.darab - entry.quantity);
    // A remainder below 1, such as 0.40, counts as fully written off.
    if (asset.netto < 1)
        asset.elszamol = 0;
    Update(man_.Eszkoz(), &asset, 0);

    vouchers::THeader header = AeHeader(man_.Bizfej(), entry.date, CheckedPartner(), saver_.Saver().Settings);
    StampHeaderDates(header, entry.date);
    reinterpret_cast<uint8_t*>(&header)[71] = 'c';

    TAssetDocument gross;
    InitBizallRecord(gross, man_.Bizall());
    std::memcpy(gross.lszam, asset.lszam, kInventoryLength);
    gross.aktiv = events.gross;
    SetDate(gross.toldatum, entry.date);
    std::memset(gross.hely, ' ', sizeof gross.hely);
    gross.hely[0] = gross.hely[9] = gross.hely[18] = 0;
    std::memcpy(gross.fbszam, header.bszam, 8);
    gross.ftetel = 1;
    gross.ertek = entry.gross;
    gross.stat = 1;
    SetSalesVoucher(gross, entry.salesVoucher);
    // Clears bizall and everything behind it, as an accounting document links to no other. A field
    // in that range would have to be set after this.
    std::memset(reinterpret_cast<char*>(&gross) + offsetof(TAssetDocument, bizall), 0,
                sizeof gross - offsetof(TAssetDocument, bizall));
    Insert(man_.Bizall(), gross);
    TAssetDocument tax;
    // Called only for the next tax number: the copy of the gross document replaces everything
    // else, and the number is then put back.
    NewTaxDocument(tax, man_.Bizado(), asset);
    const int32_t taxNumber = tax.bizszam;
    tax = gross;
    tax.bizszam = taxNumber;
    tax.bizall = gross.bizszam;
    InsertTaxDocument(tax, man_.Bizado());

    TAssetDocument depreciation = gross;
    // SaveChange finds this document as the gross number plus one, so the two must stay
    // neighbours.
    depreciation.bizszam = gross.bizszam + 1;
    depreciation.aktiv = events.depreciation;
    depreciation.ertek = entry.depreciation;
    depreciation.ftetel = 2;
    Insert(man_.Bizall(), depreciation);
    NewTaxDocument(tax, man_.Bizado(), asset);
    const int32_t taxNumber2 = tax.bizszam;
    // The tax journal has its own depreciation, so the tax amount is worked out from its sums: 400
    // at a fraction of 0.25 gives 100. The sums must be read before this disposal's own tax
    // depreciation is inserted, or it would be counted as already taken.
    const double taxDepreciation = SumEventAmounts(Kesz().leiras, asset.lszam, man_.Bizado())
                                   - SumDisposalDepreciation(asset.lszam, man_.Bizado());
    tax = depreciation;
    tax.bizszam = taxNumber2;
    tax.ertek = taxDepreciation * fraction;
    tax.bizall = depreciation.bizszam;
    InsertTaxDocument(tax, man_.Bizado());

    auto items = std::make_unique<vouchers::TItems>();
    FillItems(entry, asset, *items);
    if (!saver_.SaveNew(header, *items, 2))
        throw ETranException(QString());
    if (!transaction.Commit())
        throw ETranException(man_.Bizall()->StatusText());
    return gross;
}

// Corrects a booked disposal. started is the gross document as it was when the change began; it
// leads to the voucher, the stored documents and their tax counterparts.
void TAssetDisposal::SaveChange(const TAssetDocument& started, const TDisposalEntry& entry)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(man_.Bizall()->StatusText());
    schema::ESZKOZ_Record asset{};
    if (!ReadAsset(man_, entry.inventory, asset))
        throw ETranException(MissingAssetText() + QStringLiteral(" (") + QString::fromLatin1(entry.inventory).trimmed()
                             + u')');
    vouchers::THeader stored{};
    int32_t position = 0;
    if (!ReadVoucher(man_, started, stored, position))
        throw ETranException(Tr(QStringLiteral("rsHibasBizonylat=Nemlétező bizonylatszám!")) + QStringLiteral(" (")
                             + QString::fromLatin1(started.fbszam, 8).trimmed() + u')');
    CheckedPartner();
    TAssetDocument gross{};
    // The whole record is compared byte by byte, so any change stored since then stops the save
    // instead of being overwritten.
    if (!ReadDocument(man_.Bizall(), started.bizszam, gross) || std::memcmp(&gross, &started, sizeof gross) != 0)
        throw ETranException(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")));
    TAssetDocument depreciation{};
    // Read through the second handle, so that each handle keeps its own document as current record
    // until both are updated.
    if (!ReadDocument(bizallRead_, started.bizszam + 1, depreciation))
        throw ETranException(QStringLiteral("NextReadError"));

    // The asset and the tax documents move by what the change adds to the
    // disposal; its quantity stays.
    const double grossBefore = asset.brutto + gross.ertek;
    // Only the difference moves the asset: raising the disposal from 250 to 300 takes brutto from
    // 750 to 700.
    asset.brutto -= entry.gross - gross.ertek;
    asset.netto -= entry.depreciation - depreciation.ertek;
    asset.elszamol = asset.netto < 1 ? 0 : asset.elszamol;
    Update(man_.Eszkoz(), &asset, 0);

    std::memcpy(gross.lszam, asset.lszam, kInventoryLength);
    SetDate(gross.toldatum, entry.date);
    gross.ertek = entry.gross;
    SetSalesVoucher(gross, entry.salesVoucher);
    Stamp(gross);
    Update(man_.Bizall(), &gross, 0);
    std::memcpy(depreciation.lszam, asset.lszam, kInventoryLength);
    SetDate(depreciation.toldatum, entry.date);
    depreciation.ertek = entry.depreciation;
    SetSalesVoucher(depreciation, entry.salesVoucher);
    Stamp(depreciation);
    Update(bizallRead_, &depreciation, 0);

    TAssetDocument tax{};
    // A disposal without a tax counterpart is accepted; the tax step is then skipped.
    if (ReadTaxDocumentOf(man_.Bizado(), gross.bizszam, tax)) {
        SetDate(tax.toldatum, entry.date);
        tax.ertek = entry.gross;
        Stamp(tax);
        Update(man_.Bizado(), &tax, kTaxLinkKey);
    }
    if (ReadTaxDocumentOf(man_.Bizado(), depreciation.bizszam, tax)) {
        // The document's present amount is already in the disposal sum and has to be taken out
        // again. With 400 depreciated, 100 taken by this document alone and 300 of 1000 disposed
        // of, the new amount is (400 - (100 - 100)) * 0.3 = 120. A document with stat 0 takes out
        // nothing.
        const double own = tax.stat != 0 ? tax.ertek : 0;
        const double fraction = grossBefore > 0 ? entry.gross / grossBefore : 0;
        const double amount = (SumEventAmounts(Kesz().leiras, asset.lszam, man_.Bizado())
                               - (SumDisposalDepreciation(asset.lszam, man_.Bizado()) - own))
                              * fraction;
        // The sums moved the handle: the record is found again for its update.
        ReadTaxDocumentOf(man_.Bizado(), depreciation.bizszam, tax);
        SetDate(tax.toldatum, entry.date);
        tax.ertek = amount;
        Stamp(tax);
        Update(man_.Bizado(), &tax, kTaxLinkKey);
    }

    // The saver gets both headers: stored as it was read, with its position, and this copy with
    // the new date and user.
    vouchers::THeader header = stored;
    header.muser = vouchers::UserByte(saver_.Saver().Settings.userNumber);
    StampHeaderDates(header, entry.date);
    header.stat = 2;
    auto items = std::make_unique<vouchers::TItems>();
    FillItems(entry, asset, *items);
    if (!saver_.SaveModified(stored, position, header, *items, 2))
        throw ETranException(QString());
    if (!transaction.Commit())
        throw ETranException(man_.Bizall()->StatusText());
}

} // namespace assets
