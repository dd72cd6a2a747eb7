/*
 * Builds the rows of the asset listings by walking the asset table or the document journal and
 * joining each record with movement codes, locations, articles and voucher items. Most listings
 * start in ForEachAsset, filter with ActivatedByYearEnd, and take their amounts from the Sum...
 * functions, whose date limits travel inside a blank document made by Template. AssetCards instead
 * replays an asset's documents in date order and keeps running totals, while PostingCheck compares
 * journal and voucher items from both sides. The file handles of the manager are shared, so a
 * nested read must not move the table that an outer loop is walking.
 */
#include "app/assets/listings/AssetListings.h"

#include "app/assets/rules/LocationTree.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALHELY.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <set>

namespace assets {
namespace {

namespace op = engine::op;

// Journal key used with the inventory number followed by the event code, so one seek finds an
// asset's first document of an event.
constexpr uint8_t kEventKey = 1;
// Journal key that starts with the inventory number; AssetCards relies on it giving each asset's
// documents in ascending start date.
constexpr uint8_t kDateKey = 2;

// Database fields have a fixed length and no guaranteed terminator, so the length is passed in,
// and zero bytes are removed before the padding is trimmed.
QString Text(const char* field, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, length)).remove(QChar(0)).trimmed();
}

// An empty callback means the walk cannot be cancelled; calling an empty std::function would
// throw.
bool Continue(const TProgress& progress) { return !progress || progress(); }

// Walks ESZKOZ by the key from its first record.
template <typename Visit>
void ForEachAsset(TTopMan& man, uint8_t keyNumber, const TProgress& progress, Visit visit)
{
    // The same record and key buffers serve every read, because kGetNext continues from the
    // position and key the previous read left. A visitor must therefore not read through Eszkoz()
    // itself, and must copy what it wants to keep from the record.
    schema::ESZKOZ_Record asset{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = man.Eszkoz()->btrv(op::kGetFirst, &asset, keyNumber, key); on;
         on = man.Eszkoz()->btrv(op::kGetNext, &asset, keyNumber, key)) {
        if (!Continue(progress))
            return;
        // A visitor's return skips just the current asset; stopping the whole walk is up to the
        // progress callback.
        visit(asset);
    }
}

// Not a real journal document: it carries the inventory number and the two date limits to the
// summing functions, and everything else stays zero. Leaving out the second date gives an empty
// upper limit.
TAssetDocument Template(const schema::ESZKOZ_Record& asset, const PackedDate& from, const PackedDate& to = {})
{
    TAssetDocument document{};
    std::memcpy(document.lszam, asset.lszam, kInventoryLength);
    SetDate(document.toldatum, from);
    SetDate(document.igdatum, to);
    return document;
}

PackedDate YearStart()
{
    PackedDate date;
    BusinessYear().YearStartDatum(date);
    return date;
}

PackedDate YearEnd()
{
    PackedDate date;
    BusinessYear().YearEndDatum(date);
    return date;
}

bool ReadMovement(TTopMan& man, uint16_t code, schema::MOZGAS_Record& movement)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the code's two bytes exactly as they lie in memory, so it has to be a 16-bit
    // value here.
    std::memcpy(key, &code, 2);
    return man.Mozgas()->btrv(op::kGetEqual, &movement, 0, key);
}

// The path text of a location: the codes from the top down, trimmed, "."
// between.
QString PathText(const uint8_t (&location)[kLocationLength])
{
    // The path consists of three 9-byte slots with an 8-byte code at offsets 1, 10 and 19. The
    // location's own code comes first and its parents follow, so the text is put together
    // backwards: L at 1, M at 10 and A at 19 give "A.M.L" when the first byte is 2.
    const auto code = [&](int offset) { return Text(reinterpret_cast<const char*>(location) + offset, 8); };
    switch (location[0]) {
    case 0:
        return code(1);
    case 1:
        return code(10) + u'.' + code(1);
    default:
        return code(19) + u'.' + code(10) + u'.' + code(1);
    }
}

bool ReadLocationOf(TTopMan& man, const uint8_t (&location)[kLocationLength], schema::ALHELY_Record& record)
{
    return ReadLocation(man.Alhely(), QByteArray(reinterpret_cast<const char*>(location), kLocationLength), record);
}

QString DateText(const uint8_t (&date4)[4])
{
    // A zero first byte marks an empty date, which is shown as empty text instead of being
    // converted.
    if (date4[0] == 0)
        return QString();
    return TPrfStdDates::DatumToStr(DateOf(date4));
}

} // namespace

QString LocationPathText(const QByteArray& path)
{
    // A path shorter than the fixed length is filled up with zeros, and a longer one is cut, so
    // PathText can read all its offsets.
    uint8_t location[kLocationLength] = {};
    std::memcpy(location, path.constData(), size_t(std::min<qsizetype>(path.size(), kLocationLength)));
    return PathText(location);
}

bool ActivatedByYearEnd(const schema::ESZKOZ_Record& asset, TTopFile* journal)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, asset.lszam, kInventoryLength);
    key[kInventoryLength] = Kesz().aktivalas;
    TAssetDocument first{};
    // The seek returns the next record when the asset has no activation, and that may belong to
    // another event or another asset. Both parts are compared again before the date is trusted.
    return journal->btrv(op::kGetGreaterOrEqual, &first, kEventKey, key)
           && std::memcmp(first.lszam, asset.lszam, kInventoryLength) == 0 && first.aktiv == Kesz().aktivalas
           && CompareDates(DateOf(first.toldatum), YearEnd()) <= 0;
}

QString ActivationAccount(TTopMan& man, const schema::ESZKOZ_Record& asset)
{
    schema::MOZGAS_Record movement{};
    if (!ReadMovement(man, KontirCode(asset, Kesz().aktivalas), movement))
        return QString();
    return Text(movement.fk1, 8);
}

QString LocationName(TTopMan& man, const uint8_t (&location)[kLocationLength])
{
    schema::ALHELY_Record record{};
    return ReadLocationOf(man, location, record) ? Text(record.nev, 40) : QString();
}

std::vector<TValueRow> ValueList(TTopMan& man, TTopFile* journal, const PackedDate& from, const PackedDate& to,
                                 const TProgress& progress)
{
    const Tkesz& kesz = Kesz();
    // The choice of summing function is made once, from the caller's date. It stays the same below
    // even after the template's start date has been cleared.
    const bool fromGiven = from.Century != 0;
    std::vector<TValueRow> rows;
    ForEachAsset(man, 0, progress, [&](const schema::ESZKOZ_Record& asset) {
        // Status must be exactly 1 here, while the inventory sheet and the movement schedule
        // accept any status but 0.
        if (asset.stat != 1 || !ActivatedByYearEnd(asset, journal) || asset.brutto < 1)
            return;
        const auto sum = [&](uint8_t event, const TAssetDocument& document) {
            return fromGiven ? SumEventAmountsBetween(event, document, journal)
                             : SumEventAmountsFrom(event, document, journal);
        };
        // This one template is changed between the sums below, so their order matters: moving a
        // sum across a SetDate call changes its period.
        TAssetDocument document = Template(asset, from, to);
        TValueRow row;
        row.inventory = Text(asset.lszam, kInventoryLength);
        row.name = Text(asset.lnev, 40);
        row.gross = sum(kesz.aktivalas, document) - SumDisposalGrossBefore(document, journal);
        // An empty start date lifts the lower limit, so the total covers the depreciation from the
        // beginning.
        SetDate(document.toldatum, PackedDate{});
        row.total = sum(kesz.leiras, document);
        const PackedDate start = YearStart();
        // Month and day 0 sort before every real date of that year, so a document dated on its
        // first day is still included.
        SetDate(document.toldatum, PackedDate{start.Century, start.Year, 0, 0});
        row.year = sum(kesz.leiras, document) - SumDisposalDepreciationBefore(document, journal);
        // The remaining columns are derived: a total of 300 with 100 in the year leaves 200 before
        // it, and a gross value of 1000 then gives a net value of 700.
        row.before = row.total - row.year;
        row.net = row.gross - row.total;
        row.account = ActivationAccount(man, asset);
        row.location = LocationName(man, asset.hely);
        rows.push_back(row);
    });
    return rows;
}

bool LocationSelected(const QString& chosen, const QString& path)
{
    // The dot keeps siblings apart: choosing "A.M" takes "A.M" and "A.M.L" but not "A.MX".
    return path == chosen || path.startsWith(chosen + u'.');
}

std::vector<TInventoryRow> InventorySheet(TTopMan& man, const QString& chosenPath, const TProgress& progress)
{
    constexpr uint8_t kLocationKey = 6;
    std::vector<TInventoryRow> rows;
    // Walking by the location key returns the rows grouped by location without a sort afterwards.
    ForEachAsset(man, kLocationKey, progress, [&](const schema::ESZKOZ_Record& asset) {
        // The location record is read as part of the filter, so an asset whose location is not
        // found is left out; its name is used again below.
        schema::ALHELY_Record location{};
        if (asset.stat == 0 || !ReadLocationOf(man, asset.hely, location) || !ActivatedByYearEnd(asset, man.Bizall())
            || asset.brutto < 1)
            return;
        const QString path = PathText(asset.hely);
        if (!LocationSelected(chosenPath, path))
            return;
        TInventoryRow row;
        // Unlike the other texts of the row, the inventory number keeps its padding.
        row.inventory = TPrfStdFields::FromDbText(QByteArrayView(asset.lszam, kInventoryLength));
        row.name = Text(asset.lnev, 40);
        row.location = Text(location.nev, 40) + u'[' + path + u']';
        schema::CTORZS_Record article{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, asset.ckod, 8);
        if (man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key))
            row.article = Text(article.cnev, 40);
        rows.push_back(row);
    });
    return rows;
}

std::vector<TScheduleRecord> MovementSchedule(TTopMan& man, TTopFile* journal, const TProgress& progress)
{
    const Tkesz& kesz = Kesz();
    // The first day after the business year serves as a limit: what lies from here on is
    // subtracted from the full sums to get the state at year end.
    PackedDate afterYear = YearEnd();
    TPrfStdDates::NextDay(afterYear);
    std::map<std::pair<QString, QString>, TScheduleRecord> schedule;
    ForEachAsset(man, 0, progress, [&](const schema::ESZKOZ_Record& asset) {
        const uint16_t code = KontirCode(asset, kesz.aktivalas);
        // Code 0 means the asset has no activation code and it is skipped. A code that exists but
        // cannot be read from MOZGAS keeps its row under the unknown account.
        if (asset.stat == 0 || code == 0 || !ActivatedByYearEnd(asset, journal))
            return;
        schema::MOZGAS_Record movement{};
        const QString account =
            ReadMovement(man, code, movement) ? Text(movement.fk1, 8) : QString::fromLatin1(kUnknownAccount);
        const TAssetDocument inYear = Template(asset, YearStart());
        const TAssetDocument after = Template(asset, afterYear);
        const double removed = SumDisposalDepreciationInYear(inYear, journal);
        const double disposed = SumDisposalGrossInYear(inYear, journal);
        // Opening is the activations before the year less the disposals before the year, each
        // found by subtraction. With 1000 activated in all, 200 of it from the year start on, 300
        // disposed up to year end and 100 of that in the year, it is (1000 - 200) - (300 - 100) =
        // 600.
        const double opening = (SumEventAmounts(kesz.aktivalas, asset.lszam, journal)
                                - SumEventAmountsFrom(kesz.aktivalas, inYear, journal))
                               - (SumDisposalGrossBefore(after, journal) - disposed);
        const double additions = SumEventAmountsInYear(kesz.aktivalas, inYear, journal);
        // Both depreciation events are added up to year end, then what earlier years' disposals
        // removed is taken off. The part removed in this year stays in, as it is reported
        // separately: 500 in all, 50 after the year, 120 removed of which 20 this year, gives 500
        // - 50 - 100 = 350.
        const double toYearEnd =
            (SumEventAmounts(kesz.leiras, asset.lszam, journal) + SumEventAmounts(kesz.tervfelecs, asset.lszam, journal))
            - (SumEventAmountsFrom(kesz.leiras, after, journal) + SumEventAmountsFrom(kesz.tervfelecs, after, journal))
            - (SumDisposalDepreciationBefore(after, journal) - removed);
        const double ofYear = SumEventAmountsInYear(kesz.leiras, inYear, journal)
                              + SumEventAmountsInYear(kesz.tervfelecs, inYear, journal);
        // The 0.01 margin absorbs rounding residue of the floating-point sums, so an asset with
        // nothing to report gets no row.
        if (std::abs(opening + additions + disposed + ofYear + removed) <= 0.01)
            return;
        // The map is sorted by account and then by inventory number, which gives the returned
        // vector its order.
        TScheduleRecord& record = schedule[{account, Text(asset.lszam, kInventoryLength)}];
        record.account = account;
        record.inventory = Text(asset.lszam, kInventoryLength);
        record.opening += opening;
        record.additions += additions;
        record.disposals += disposed;
        record.depreciationToYearEnd = toYearEnd;
        record.yearDepreciation += ofYear;
        record.removedInYear = removed;
    });
    std::vector<TScheduleRecord> records;
    records.reserve(schedule.size());
    for (auto& [key, record] : schedule)
        records.push_back(record);
    return records;
}

bool ReadPostingItem(TTopMan& man, const TAssetDocument& document, QString& debit, QString& credit)
{
    // The end date decides the business year when it is filled in; otherwise the start date does.
    const PackedDate date = document.igdatum[0] != 0 ? DateOf(document.igdatum) : DateOf(document.toldatum);
    int year = 0;
    try {
        year = BusinessYear().BusinessYearOf(date);
    } catch (const std::exception&) {
        // A date that belongs to no business year counts as an unreadable item. On every false
        // return the caller's debit and credit are left unchanged.
        return false;
    }
    TTopFile* headers = nullptr;
    TTopFile* items = nullptr;
    if (year == PrgIni().YearShort()) {
        headers = man.Bizfej();
        items = man.Biztet();
    } else {
        // Other years have their own files with a two-digit suffix, so year 5 looks for
        // "BIZFEJ05.BDT". Its existence is checked before the manager is switched to that year.
        const QString yy = QString::number(year).rightJustified(2, u'0');
        if (!QFile::exists(PrgIni().DataDir + QStringLiteral("BIZFEJ") + yy + QStringLiteral(".BDT")))
            return false;
        man.Year = year;
        man.OpenMode = -2;
        headers = man.Bizfej();
        man.Year = year;
        man.OpenMode = -2;
        items = man.Biztet();
        // The manager is set back before the handles are tested, so a failed open does not leave
        // later reads on the other year.
        man.ResetYear();
        if (!headers || !items)
            return false;
    }
    // The document knows the voucher's type and number but not the rest of the header key, so this
    // takes the first header at or after them and confirms that both match.
    const auto find = [&](uint8_t type, schema::BIZFEJ_Record& header) {
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = type;
        std::memcpy(key + 1, document.fbszam, 8);
        return headers->btrv(op::kGetGreaterOrEqual, &header, 0, key) && header.btip == type
               && std::memcmp(header.bszam, document.fbszam, 8) == 0;
    };
    schema::BIZFEJ_Record header{};
    // An investment document is looked up under header type 2 and then under 7; all other events
    // use type 0.
    const bool investment = document.aktiv == Kesz().beruhazas;
    if (!find(investment ? 2 : 0, header) && !(investment && find(7, header)))
        return false;
    schema::BIZTET_Record row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The item key is the first 12 bytes of the header record followed by the line number, so this
    // depends on the header starting with those key fields.
    std::memcpy(key, &header, 12);
    key[12] = document.ftetel;
    if (!items->btrv(op::kGetEqual, &row, 0, key))
        return false;
    debit = Text(row.fk1, 8);
    credit = Text(row.fk2, 8);
    return true;
}

void AssetCards(TTopMan& man, TTopFile* journal, const QByteArray& from, const QByteArray& to, const PackedDate& until,
                const std::function<void(const TCard&)>& card, const TProgress& progress)
{
    const Tkesz& kesz = Kesz();
    // An empty upper end becomes 0xFF bytes, which no inventory number exceeds. A given one is
    // padded with spaces or cut to the key length, because the comparison runs over the full
    // field.
    QByteArray upper = to.trimmed().isEmpty() ? QByteArray(kInventoryLength, char(0xFF))
                                              : to.leftJustified(kInventoryLength, ' ').left(kInventoryLength);
    TCard current;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, from.leftJustified(kInventoryLength, ' ').constData(), kInventoryLength);
    // The start must be the number of an existing asset: the first read asks for equality, and
    // without a match no card is produced.
    for (bool on = man.Eszkoz()->btrv(op::kGetEqual, &current.asset, 0, key);
         on && std::memcmp(current.asset.lszam, upper.constData(), kInventoryLength) <= 0;
         on = man.Eszkoz()->btrv(op::kGetNext, &current.asset, 0, key)) {
        if (!Continue(progress))
            return;
        // One card object is reused for all assets, so the callback has to copy whatever it needs
        // after it returns.
        current.rows.clear();
        double gross = 0, depreciation = 0;
        bool any = false;
        TAssetDocument document{};
        uint8_t documentKey[engine::kMaxKeyLength] = {};
        std::memcpy(documentKey, current.asset.lszam, kInventoryLength);
        for (bool more = journal->btrv(op::kGetGreaterOrEqual, &document, kDateKey, documentKey);
             more && std::memcmp(document.lszam, current.asset.lszam, kInventoryLength) == 0;
             more = journal->btrv(op::kGetNext, &document, kDateKey, documentKey)) {
            // Set before the date test, so an asset whose documents all lie after the limit still
            // gets a card, with no rows.
            any = true;
            // Leaving the loop is enough because the documents come in date order.
            if (CompareDates(DateOf(document.toldatum), until) > 0)
                break;
            // Documents with status 0 are skipped before the totals, so they do not affect the
            // running values either.
            if (document.stat == 0)
                continue;
            TCardRow row;
            row.first = DateText(document.toldatum);
            row.second = DateText(document.igdatum);
            row.number = QString::number(document.bizszam);
            // A voucher number that is blank or holds the not-to-be-posted mark has no item to
            // look up, and its account columns stay empty.
            const bool posted = std::memcmp(document.fbszam, "        ", 8) != 0
                                && std::memcmp(document.fbszam, kNotToBePosted, 8) != 0;
            if (posted) {
                row.voucher = QString::fromLatin1(QByteArray(document.fbszam, 8));
                // A failed lookup is made visible in both account columns instead of dropping the
                // row.
                if (!ReadPostingItem(man, document, row.debit, row.credit))
                    row.debit = row.credit = QString::fromLatin1(kUnreadableItem);
            }
            // The bounds protect the index into the event names; a code outside 1 to 50 leaves the
            // name empty.
            if (document.aktiv > 0 && document.aktiv <= 50)
                row.event = kesz.mname[document.aktiv].trimmed();
            const uint8_t event = document.aktiv;
            // Activation and depreciation raise their totals and the disposal events lower them.
            // After an activation of 1000, a gross disposal of 400 shows a movement of -400 and a
            // running gross of 600.
            if (event == kesz.aktivalas) {
                gross += document.ertek;
                row.grossMove = document.ertek;
                row.hasGross = true;
            } else if (event == kesz.leiras || event == kesz.tervfelecs) {
                depreciation += document.ertek;
                row.depreciationMove = document.ertek;
                row.hasDepreciation = true;
            } else if (IsDisposalGrossEvent(event)) {
                gross -= document.ertek;
                row.grossMove = -document.ertek;
                row.hasGross = true;
            } else if (IsDisposalDepreciationEvent(event)) {
                depreciation -= document.ertek;
                row.depreciationMove = -document.ertek;
                row.hasDepreciation = true;
            } else {
                // Other events carry their amount in the row, but hasGross stays false and the
                // running totals do not change.
                row.grossMove = document.ertek;
            }
            row.gross = gross;
            row.depreciation = depreciation;
            schema::ALHELY_Record location{};
            if (document.hely[0] != 0 && ReadLocationOf(man, document.hely, location))
                row.location = PathText(document.hely) + u'[' + Text(location.nev, 40) + u']';
            current.rows.push_back(row);
        }
        if (any)
            card(current);
    }
}

std::vector<TPostingPair> PostingCheck(TTopMan& man, const TProgress& progress)
{
    std::vector<TPostingPair> pairs;
    // Voucher number and line of each item that a journal document refers to; the second pass uses
    // it to find items without a document.
    std::set<std::pair<QByteArray, uint8_t>> claimed;
    const int year = PrgIni().YearShort();
    TAssetDocument document{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = man.Bizall()->btrv(op::kGetFirst, &document, 0, key); on;
         on = man.Bizall()->btrv(op::kGetNext, &document, 0, key)) {
        // Cancelling returns an empty list, not a partial one, which the caller cannot tell from a
        // check that found no differences.
        if (!Continue(progress))
            return {};
        const QByteArray voucher(document.fbszam, 8);
        // Blank vouchers and those made of eight X, in either case, have no item to compare.
        if (voucher.toUpper() == "XXXXXXXX" || voucher == "        ")
            continue;
        int documentYear = -1;
        try {
            documentYear = BusinessYear().BusinessYearOf(DateOf(document.toldatum));
        } catch (const std::exception&) {
            continue;
        }
        // The voucher files read below are those of the current year, so documents of other years
        // would be reported as missing.
        if (documentYear != year)
            continue;
        TPostingPair pair;
        pair.inventory = QByteArray(document.lszam, kInventoryLength);
        pair.voucher = voucher;
        pair.line = document.ftetel;
        pair.document = document.bizszam;
        pair.event = document.aktiv;
        pair.documentAmount = document.ertek;
        schema::ESZKOZ_Record asset{};
        uint8_t assetKey[engine::kMaxKeyLength] = {};
        std::memcpy(assetKey, document.lszam, kInventoryLength);
        // If the asset cannot be read, the expected code stays 0.
        if (man.Eszkoz()->btrv(op::kGetEqual, &asset, 0, assetKey))
            pair.documentCode = KontirCode(asset, document.aktiv);
        // Claimed before the item is looked up, so the second pass does not depend on the success
        // of that lookup.
        claimed.insert({voucher, document.ftetel});
        schema::BIZFEJ_Record header{};
        uint8_t headerKey[engine::kMaxKeyLength] = {};
        std::memcpy(headerKey, document.fbszam, 8);
        schema::BIZTET_Record row{};
        uint8_t rowKey[engine::kMaxKeyLength] = {};
        // Header key 1 finds the voucher by its number alone, so no type is needed here, unlike in
        // ReadPostingItem.
        bool found = man.Bizfej()->btrv(op::kGetEqual, &header, 1, headerKey);
        if (found) {
            std::memcpy(rowKey, &header, 12);
            rowKey[12] = document.ftetel;
            found = man.Biztet()->btrv(op::kGetEqual, &row, 0, rowKey);
        }
        if (found) {
            pair.itemCode = row.kod;
            pair.itemAmount = row.ertek;
        } else {
            // The marker replaces the real voucher number and is what the final filter recognizes;
            // the line and document number still identify the source.
            pair.voucher = kMissingVoucher;
        }
        pairs.push_back(pair);
    }
    schema::BIZTET_Record row{};
    uint8_t rowKey[engine::kMaxKeyLength] = {};
    rowKey[0] = 0;
    // The second pass covers type 0 items with voucher numbers from AE000000 to AE999999 and looks
    // for those no document has claimed.
    std::memcpy(rowKey + 1, "AE000000", 8);
    for (bool on = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, rowKey);
         on && row.btip == 0 && std::memcmp(row.bszam, "AE999999", 8) <= 0;
         on = man.Biztet()->btrv(op::kGetNext, &row, 0, rowKey)) {
        if (claimed.count({QByteArray(row.bszam, 8), row.sor}))
            continue;
        // No document stands behind this pair, so its document number, code and amount stay 0, and
        // the filter lists it unless the item's code and amount are 0 too.
        TPostingPair pair;
        pair.inventory = QByteArray(kInventoryLength, ' ');
        pair.voucher = QByteArray(row.bszam, 8);
        pair.line = row.sor;
        pair.itemCode = row.kod;
        pair.itemAmount = row.ertek;
        pairs.push_back(pair);
    }
    // Unclaimed items have a blank inventory number and come before numbers that start with a
    // letter or digit. The stable sort keeps an asset's pairs in the order they were read.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const TPostingPair& a, const TPostingPair& b) { return a.inventory < b.inventory; });
    // A disposal's items carry the movement code of SYSTEM "tfkv", not the
    // asset's code of the event: that is the code they are checked against.
    const auto expectedCode = [](const TPostingPair& pair) {
        // The document number is tested so that items without a document fall through to their own
        // code of 0.
        return pair.document != 0 && (IsDisposalGrossEvent(pair.event) || IsDisposalDepreciationEvent(pair.event))
                   ? Sysr().tfkv
                   : pair.documentCode;
    };
    std::vector<TPostingPair> listed;
    // Amounts are compared without a margin, so 1000.00 against 1000.01 is listed.
    for (const TPostingPair& pair : pairs)
        if (pair.voucher == kMissingVoucher || pair.itemCode != expectedCode(pair)
            || pair.itemAmount != pair.documentAmount)
            listed.push_back(pair);
    return listed;
}

} // namespace assets
