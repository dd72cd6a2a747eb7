/*
 * Turns a partner's stored UGYKOT records into grid cells and back, and replaces the stored set as
 * a whole. Stored reads the records, CellsOf renders each of them, and the checks answer for
 * single cells while the user types. Save goes the other way: RecordOf converts the rows, then the
 * store is compared with the loaded records, cleared and refilled in one transaction. The records
 * from Stored must therefore be kept unchanged until Save, because they are its proof that nobody
 * else wrote in between.
 */
#include "app/managers/partnermanager/PartnerObligations.h"

#include "app/invoicing/collective/ObligationRun.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/SpecialPrices.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>

namespace partnermanager {

namespace {

using schema::UGYKOT_Record;

// The widths come from the record itself, so the key offsets below follow the schema.
constexpr int kPartnerLength = sizeof UGYKOT_Record::ugyf;
constexpr int kJobLength = sizeof UGYKOT_Record::muszam;
constexpr int kArticleLength = sizeof UGYKOT_Record::cikk;

template <size_t N>
QString TextOf(const char (&field)[N])
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, N));
}

// Cuts after the conversion, so the limit counts stored bytes, not characters. The field gets no
// terminator: in a field of 3, "EU" becomes "EU" and one blank.
template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = TPrfStdFields::ToDbText(text).left(N).leftJustified(N, ' ');
    std::memcpy(field, bytes.constData(), N);
}

// A code as its key field holds it: record code page, blank-padded.
QByteArray CodeKey(const QString& code, int width)
{
    return TPrfStdFields::ToDbText(code).left(width).leftJustified(width, ' ');
}

// The record holds the date as plain bytes; copying them avoids reading a PackedDate through a
// misaligned address.
PackedDate DateOf(const uint8_t (&field)[4])
{
    PackedDate date;
    std::memcpy(&date, field, sizeof date);
    return date;
}

// An empty date shows empty and is stored as zeros again.
QString DateText(const uint8_t (&field)[4])
{
    const PackedDate date = DateOf(field);
    if (date.Century == 0 && date.Year == 0 && date.Month == 0 && date.Day == 0)
        return {};
    return TPrfStdDates::DatumToStr(date);
}

void PutDate(uint8_t (&field)[4], const QString& text)
{
    PackedDate date;
    TPrfStdDates::StrToDatum(text, date);
    std::memcpy(field, &date, sizeof date);
}

// True when a is on or before b. Comparing bytes gives date order only while the most significant
// part of the date is stored first.
bool Compare4(const uint8_t (&a)[4], const PackedDate& b)
{
    return std::memcmp(a, &b, 4) <= 0;
}

// Get Equal on key 0 with the code; false when there is no such record.
template <typename Record>
bool ReadByCode(TTopFile& file, const QByteArray& code, Record& record)
{
    // The code must fit the key buffer; the bytes after it stay zero.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), size_t(code.size()));
    return QuietOp(file, engine::op::kGetEqual, &record, sizeof record, 0, key);
}

QString Number(double value, int decimals)
{
    return TPrfStdNumbers::FloatToFixed(value, decimals);
}

void RaiseFileError(const TTopFile& file)
{
    throw EBorvikaIOException(file.StatusText() + QStringLiteral(": ") + file.FilePath + file.FileName);
}

// Compares raw bytes, so any changed field counts, the modifier and its date included. The sizes
// are tested first because std::equal with three iterators would read past a shorter b.
bool SameRecords(const std::vector<UGYKOT_Record>& a, const std::vector<UGYKOT_Record>& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](const UGYKOT_Record& x, const UGYKOT_Record& y) {
               return std::memcmp(&x, &y, sizeof x) == 0;
           });
}

} // namespace

// The order must follow TObligationColumn, since callers index the list by column number.
QStringList ObligationCaptions()
{
    return {QStringLiteral("Biz.tip"),  QStringLiteral("Kontír"),     QStringLiteral("Munkaszám"),
            QStringLiteral("Raktár"),   QStringLiteral("Cikk-kód"),   QStringLiteral("Mérőállás"),
            QStringLiteral("Menny."),   QStringLiteral("Me."),        QStringLiteral("Egységár"),
            QStringLiteral("Kezdete"),  QStringLiteral("Vége"),       QStringLiteral("Megjegyzés"),
            QStringLiteral("Csop."),    QStringLiteral("Stat."),      QStringLiteral("Módosító"),
            QStringLiteral("Deviza")};
}

// The id takes the first four bytes and zeros fill the key up to its 20. Loading, saving and
// deleting files must build the key the same way to meet the same entries.
QByteArray ObligationFileKey(int32_t id)
{
    QByteArray key(kObligationFileKeyLength, '\0');
    std::memcpy(key.data(), &id, sizeof id);
    return key;
}

TPartnerObligations::TPartnerObligations(TDMFkw32& data, TTopMan& ownTables, TTopFile* obligations)
    : data_(data), ownTables_(ownTables), obligations_(obligations)
{
}

// Falls back to data's own handle when the constructor got none, and keeps that choice for later
// calls.
TTopFile& TPartnerObligations::ObligationFile()
{
    if (!obligations_)
        obligations_ = &data_.Ugykot();
    return *obligations_;
}

QString TPartnerObligations::ChangedMeanwhileText()
{
    return QStringLiteral("A partner kötelezettségeit közben módosították");
}

// Starts at the partner's lowest possible id and walks key 0 upwards until another partner's
// record turns up. The partner code must be at least kPartnerLength bytes long.
std::vector<UGYKOT_Record> TPartnerObligations::Stored(const QByteArray& partner)
{
    std::vector<UGYKOT_Record> records;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, partner.constData(), kPartnerLength);
    // Ids are signed in the key, so the walk starts from INT32_MIN rather than 0.
    const int32_t lowest = INT32_MIN;
    std::memcpy(key + kPartnerLength, &lowest, sizeof lowest);
    UGYKOT_Record record{};
    for (bool found = QuietOp(ObligationFile(), engine::op::kGetGreaterOrEqual, &record, sizeof record, 0, key);
         found && std::memcmp(record.ugyf, partner.constData(), kPartnerLength) == 0;
         found = QuietOp(ObligationFile(), engine::op::kGetNext, &record, sizeof record, 0, key)) {
        records.push_back(record);
        // Cleared before each read, so no bytes of the previous row remain; Save compares whole
        // records.
        record = {};
    }
    // The walk ends normally at another partner, at the end of the file or with no key found. Any
    // other status raises, so a list broken off halfway is never taken for the full one.
    const int status = ObligationFile().Status;
    if (status != 0 && status != engine::status::kEndOfFile && status != engine::status::kKeyNotFound)
        RaiseFileError(ObligationFile());
    return records;
}

// On failure the article comes back zeroed, not half filled, so callers can go on and show empty
// article fields.
bool TPartnerObligations::ReadArticle(const QString& code, schema::CTORZS_Record& article)
{
    article = {};
    const bool found = ReadByCode(*ownTables_.Ctorzs(), CodeKey(code, kArticleLength), article);
    if (!found)
        article = {};
    return found;
}

TObligationCells TPartnerObligations::CellsOf(const UGYKOT_Record& record, QString& missingArticle)
{
    TObligationCells cells;
    cells[ocBiztip] = QString::number(record.btip);
    cells[ocKontir] = QString::number(record.kontir);
    cells[ocMunkaszam] = TextOf(record.muszam);
    cells[ocRaktar] = TextOf(record.raktar);
    cells[ocCikk] = TextOf(record.cikk);
    // With k64 the column shows the contract balance of today instead of the stored reading;
    // RecordOf has to know this when it writes the row back.
    cells[ocMeroallas] = Number(Ert().k64 ? MeterBalance(record, TPrfStdDates::Today) : record.meroall, 2);
    cells[ocMenny] = Number(record.menny, 2);
    schema::CTORZS_Record article{};
    missingArticle.clear();
    // An empty article code is no error; only a code that was filled in and not found is reported.
    if (!ReadArticle(cells[ocCikk], article) && !cells[ocCikk].isEmpty())
        missingArticle = cells[ocCikk];
    cells[ocMe] = TextOf(article.mee);
    // Runs for a missing article too, then with the zeroed article record.
    cells[ocEgysegar] = Number(vouchers::SelectArticlePrice(record.egysegar, article, &data_.Specar(),
                                                            vouchers::TPriceSettings::Current()),
                               2);
    cells[ocKezdete] = DateText(record.kezdet);
    cells[ocVege] = DateText(record.vege);
    cells[ocMegjegyzes] = TextOf(record.megj);
    cells[ocCsop] = QString::number(record.csop);
    cells[ocStat] = QString::number(record.stat);
    cells[ocModosito] = UsersNames().GetLogonName(record.modosito);
    cells[ocDeviza] = TextOf(record.deviza);
    return cells;
}

// Example: a contract value of 1000 with outgoing items of 300 and 150 gives 550; an incoming item
// of 200 under the same job number changes nothing.
double TPartnerObligations::MeterBalance(const UGYKOT_Record& record, const PackedDate& date)
{
    if (!Ert().szerzcsop)
        return 0;
    // The contract of the job number in force on the date: its latest start
    // on or before it.
    uint8_t key[engine::kMaxKeyLength] = {};
    // Key 1 is laid out as partner, job number, start date. With contracts starting in January and
    // February, a date in March lands on the February one.
    std::memcpy(key, record.ugyf, kPartnerLength);
    std::memcpy(key + kPartnerLength, record.muszam, kJobLength);
    std::memcpy(key + kPartnerLength + kJobLength, &date, sizeof date);
    UGYKOT_Record contract{};
    TTopFile& contracts = data_.UgykotAux();
    // Less Or Equal may land on an earlier job number or partner when this one has no contract
    // yet, so each part of the key is checked again.
    if (!QuietOp(contracts, engine::op::kGetLessOrEqual, &contract, sizeof contract, 1, key)
        || std::memcmp(contract.ugyf, record.ugyf, kPartnerLength) != 0
        || std::memcmp(contract.muszam, record.muszam, kJobLength) != 0 || !Compare4(contract.kezdet, date))
        return 0;
    // The partner's outgoing items under the job number, by key 8 (job
    // number first).
    TTopFile& items = data_.Biztet();
    TTopFile& movements = data_.Mozgas();
    // Remembers for each movement code whether it is outgoing, so MOZGAS is read once per code
    // however many items carry it.
    std::map<uint16_t, bool> outgoing;
    double spent = 0;
    uint8_t itemKey[engine::kMaxKeyLength] = {};
    std::memcpy(itemKey, record.muszam, kJobLength);
    schema::BIZTET_Record item{};
    for (bool found = QuietOp(items, engine::op::kGetGreaterOrEqual, &item, sizeof item, 8, itemKey);
         found && std::memcmp(item.muszam, record.muszam, kJobLength) == 0;
         found = QuietOp(items, engine::op::kGetNext, &item, sizeof item, 8, itemKey)) {
        // Key 8 leads with the job number, so other partners' items lie between this partner's;
        // they are passed over without ending the walk.
        if (item.stat == 0 || std::memcmp(item.ugyf, record.ugyf, kPartnerLength) != 0)
            continue;
        auto known = outgoing.find(item.kod);
        if (known == outgoing.end()) {
            schema::MOZGAS_Record movement{};
            uint8_t movementKey[engine::kMaxKeyLength] = {};
            std::memcpy(movementKey, &item.kod, sizeof item.kod);
            const bool found =
                QuietOp(movements, engine::op::kGetEqual, &movement, sizeof movement, 0, movementKey);
            // A negative keszlet marks an outgoing movement. A code without a record is remembered
            // as not outgoing and is not subtracted.
            known = outgoing.emplace(item.kod, found && movement.keszlet < 0).first;
        }
        if (known->second)
            spent += item.ertek;
    }
    return contract.egysegar - spent;
}

// Reads the stored tables but changes nothing; the grid decides what a refusal means.
bool TPartnerObligations::CellAccepted(int col, const QString& text)
{
    const QString trimmed = text.trimmed();
    switch (col) {
    case ocBiztip: {
        bool invalid = false;
        const int type = TPrfStdNumbers::ValIntEx(trimmed, invalid);
        return !trimmed.isEmpty() && !invalid && type >= 0 && type < invoicing::kObligationTypes;
    }
    case ocKontir: {
        bool invalid = false;
        const int code = TPrfStdNumbers::ValIntEx(trimmed, invalid);
        // The range is tested before the narrowing below: 65536 would otherwise turn into 0 and be
        // looked up as another code.
        if (trimmed.isEmpty() || invalid || code < 0 || code > UINT16_MAX)
            return false;
        schema::MOZGAS_Record movement{};
        const uint16_t value = uint16_t(code);
        return ReadByCode(data_.Mozgas(), QByteArray(reinterpret_cast<const char*>(&value), sizeof value),
                          movement);
    }
    case ocMunkaszam: {
        schema::MUSZAM_Record job{};
        return trimmed.isEmpty() || ReadByCode(data_.Muszam(), CodeKey(trimmed, kJobLength), job);
    }
    case ocRaktar: {
        schema::UGYFEL_Record partner{};
        return trimmed.isEmpty() || ReadByCode(data_.UgyfelAux(), CodeKey(trimmed, kPartnerLength), partner);
    }
    case ocCikk: {
        schema::CTORZS_Record article{};
        return ReadByCode(data_.Ctorzs(), CodeKey(trimmed, kArticleLength), article);
    }
    default:
        return true;
    }
}

// An unknown code yields an empty unit and the figures of a zeroed article, with found false. The
// quantity is offered only where the row has none: "2.50" stays, "0" or an empty text gets the
// article's base quantity.
TArticleCells TPartnerObligations::ArticleCells(const QString& code, const QString& quantity)
{
    schema::CTORZS_Record article{};
    TArticleCells cells;
    cells.found = ReadByCode(data_.Ctorzs(), CodeKey(code, kArticleLength), article);
    if (!cells.found)
        article = {};
    cells.unit = TextOf(article.mee);
    if (TPrfStdNumbers::StrToNum(quantity) == 0)
        cells.quantity = Number(article.alap, Sysr().kpmenytiz);
    cells.price = Number(article.ar, Sysr().kpartiz);
    return cells;
}

// A row that holds nothing but "1" in "Stat." is therefore blank and is left out of the save.
bool TPartnerObligations::IsBlank(const TObligationCells& cells)
{
    // "Stat." of a new row is filled in for the user; "Me." and "Módosító"
    // are never typed.
    for (int col = 0; col < kObligationColumns; ++col)
        if (col != ocStat && col != ocMe && col != ocModosito && !cells[size_t(col)].trimmed().isEmpty())
            return false;
    return true;
}

// The index counts blank rows too, so it fits the grid. With row 0 blank and row 1 holding "3" in
// "Biz.tip" but no "Kontír", the result is 1 and ocKontir.
std::optional<std::pair<int, int>>
TPartnerObligations::FirstUnsavable(const std::vector<TObligationRow>& rows) const
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (IsBlank(rows[i].cells))
            continue;
        for (int col : {ocBiztip, ocKontir})
            if (rows[i].cells[size_t(col)].trimmed().isEmpty())
                return std::pair{int(i), col};
    }
    return std::nullopt;
}

// Starts from a zeroed record, so a new row has id 0 until Save numbers it. "Me." is not stored,
// and the "Módosító" text is ignored in favour of the current user.
UGYKOT_Record TPartnerObligations::RecordOf(const QByteArray& partner, const TObligationRow& row,
                                            const std::vector<UGYKOT_Record>& loaded) const
{
    const TObligationCells& cells = row.cells;
    UGYKOT_Record record{};
    std::memcpy(record.ugyf, partner.constData(), kPartnerLength);
    record.btip = uint8_t(TPrfStdNumbers::ValInt(cells[ocBiztip]));
    record.kontir = uint16_t(TPrfStdNumbers::ValInt(cells[ocKontir]));
    PutText(record.muszam, cells[ocMunkaszam]);
    PutText(record.raktar, cells[ocRaktar]);
    PutText(record.cikk, cells[ocCikk]);
    // Without k64 the cell is a real reading and is taken as typed. With k64 a new row finds no
    // stored reading and keeps 0.
    if (!Ert().k64) {
        record.meroall = TPrfStdNumbers::StrToNum(cells[ocMeroallas]);
    } else if (row.id) {
        // The column shows the contract balance: a stored reading stays.
        const auto stored = std::find_if(loaded.begin(), loaded.end(),
                                         [&](const UGYKOT_Record& r) { return r.azon == *row.id; });
        if (stored != loaded.end())
            record.meroall = stored->meroall;
    }
    record.menny = TPrfStdNumbers::StrToNum(cells[ocMenny]);
    record.egysegar = TPrfStdNumbers::StrToNum(cells[ocEgysegar]);
    PutDate(record.kezdet, cells[ocKezdete]);
    PutDate(record.vege, cells[ocVege]);
    PutText(record.megj, cells[ocMegjegyzes]);
    record.csop = uint8_t(TPrfStdNumbers::ValInt(cells[ocCsop]));
    record.stat = uint8_t(TPrfStdNumbers::ValInt(cells[ocStat]));
    PutText(record.deviza, cells[ocDeviza]);
    // Each row written gets the current user and date, whether or not its cells were changed.
    record.modosito = uint8_t(PrgIni().UserNumber);
    std::memcpy(record.moddat, &TPrfStdDates::Today, sizeof record.moddat);
    if (row.id)
        record.azon = *row.id;
    return record;
}

// The order matters: convert, begin, compare, number the new rows, delete the stored ones, insert
// the grid's, commit. Each exception leaves before the commit.
bool TPartnerObligations::Save(const QByteArray& partner, const std::vector<UGYKOT_Record>& loaded,
                               const std::vector<TObligationRow>& rows)
{
    // Every text converted before anything is written.
    std::vector<UGYKOT_Record> records;
    std::vector<bool> isNew;
    for (const TObligationRow& row : rows) {
        if (IsBlank(row.cells))
            continue;
        records.push_back(RecordOf(partner, row, loaded));
        // Runs parallel to records, blank rows being left out of both; the index in rows would not
        // fit here.
        isNew.push_back(!row.id.has_value());
    }
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    // Read through the handle that writes: the first touch locks the store.
    const std::vector<UGYKOT_Record> stored = Stored(partner);
    // Must stay ahead of the first delete, as the rows below would overwrite whatever another
    // workstation has saved.
    if (!SameRecords(stored, loaded))
        throw EBorvikaException(ChangedMeanwhileText());
    // Above the ids the invoicing run knows too: a removed row's invoiced
    // periods never pass to a new one.
    int32_t highest = invoicing::HighestInvoicedObligationId(data_, partner);
    for (const UGYKOT_Record& record : stored)
        highest = std::max(highest, record.azon);
    std::set<int32_t> kept;
    for (size_t i = 0; i < records.size(); ++i) {
        if (isNew[i]) {
            // Checked before the increment, which would overflow a signed integer. With stored ids
            // 1 and 4 and an invoiced id 6, two new rows get 7 and 8.
            if (highest == INT32_MAX)
                throw EBorvikaException(QStringLiteral("Nincs több szabad sorazonosító"));
            records[i].azon = ++highest;
        }
        // The set has to be complete before the delete loop, which uses it to tell removed rows
        // from rows that come back.
        kept.insert(records[i].azon);
    }
    for (const UGYKOT_Record& record : stored) {
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, record.ugyf, kPartnerLength);
        std::memcpy(key + kPartnerLength, &record.azon, sizeof record.azon);
        UGYKOT_Record current{};
        // Delete acts on the record the handle stands on, so the read by key must come directly
        // before it.
        if (!QuietOp(ObligationFile(), engine::op::kGetEqual, &current, sizeof current, 0, key)
            || !QuietOp(ObligationFile(), engine::op::kDelete, &current, sizeof current, 0, key))
            RaiseFileError(ObligationFile());
        // Files go only when the id is gone from the grid's rows. A row the user emptied counts as
        // gone, since blank rows never reached kept.
        if (!kept.count(record.azon))
            TFileContainer::DeleteEntries(kObligationFileKind, ObligationFileKey(record.azon), data_.Filexx(),
                                          kObligationFileKeyLength);
    }
    // Inserting starts after all the old rows are deleted, so a row that keeps its id does not
    // meet its own earlier copy.
    for (UGYKOT_Record& record : records) {
        uint8_t key[engine::kMaxKeyLength] = {};
        if (!QuietOp(ObligationFile(), engine::op::kInsert, &record, sizeof record, 0, key))
            RaiseFileError(ObligationFile());
    }
    return transaction.Commit();
}

} // namespace partnermanager
