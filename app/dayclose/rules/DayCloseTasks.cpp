/*
 * Carries out the data work of the day closing: deleting due planning vouchers, rebuilding stock,
 * account balances and word indexes, and setting the price slots of SPECAR. The rebuilds clear the
 * derived table and then replay the stored vouchers into it, while the price tasks walk the
 * articles or the collected purchase sums. Tables are reached through the caller's TTopMan, whose
 * handles keep a current record, so a look-up on the table being walked needs a handle of its own.
 * Tasks write between Begin and Commit, and a failed write throws before Commit is reached.
 */
#include "app/dayclose/rules/DayCloseTasks.h"

#include "app/costs/TKltg.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/search/TBizonylatIndex.h"
#include "app/search/TCikkIndex.h"
#include "app/search/TPartnerIndex.h"
#include "app/stock/Locations.h"
#include "app/stock/TLocation.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/memory/TImemFile.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"

#include <QDir>
#include <QFileInfo>

#include <QStringList>

#include <cstring>
#include <functional>
#include <vector>

namespace dayclose {
namespace {

namespace op = engine::op;
using vouchers::kVoucherKeyLength;

// The voucher type is the first byte of key 0, so this value both starts the walk over the
// planning vouchers and marks its end. RebuildStock uses it too, as the highest type it replays.
constexpr uint8_t kPlanningType = 14;

// A walk or look-up whose misses are no error: the file's message box stays off.
class TQuiet {
public:
    explicit TQuiet(TTopFile& file) : file_(file), saved_(file.ErrorMsg) { file_.ErrorMsg = false; }
    // Puts back the saved value, not true, so a file its caller had already silenced stays silent.
    ~TQuiet() { file_.ErrorMsg = saved_; }
    TQuiet(const TQuiet&) = delete;
    TQuiet& operator=(const TQuiet&) = delete;

private:
    TTopFile& file_;
    bool saved_;
};

// The caller's key buffer is passed on as it is, because a walk needs the same buffer from one
// call to the next.
template <typename Record>
bool Read(TTopFile& file, uint16_t operation, Record& record, uint8_t keyNum, uint8_t (&key)[255])
{
    const TQuiet quiet(file);
    return file.btrv(operation, &record, keyNum, key);
}

// Copies the raw bytes of the key into a zeroed buffer. They must already be in the layout of that
// key, and length may not exceed 255.
template <typename Record>
bool ReadByKey(TTopFile& file, uint8_t keyNum, const void* keyBytes, int length, Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, keyBytes, size_t(length));
    return Read(file, op::kGetEqual, record, keyNum, key);
}

// Update and delete act on the record last read through this handle, so no other operation on the
// same handle may come between that read and this call. The message box stays off because the
// status text travels in the exception.
template <typename Record>
void Write(TTopFile& file, uint16_t operation, Record& record)
{
    uint8_t key[255] = {};
    const TQuiet quiet(file);
    if (!file.btrv(operation, &record, 0, key))
        throw ETranException(file.StatusText());
}

// Every record of the file in key-0 order, or in physical order.
template <typename Record, typename Visit>
void Walk(TTopFile& file, bool physical, const TProgress& progress, Visit visit)
{
    const int total = file.RecordCount();
    int done = 0;
    Record record{};
    uint8_t key[255] = {};
    const uint16_t first = physical ? op::kStepFirst : op::kGetFirst;
    const uint16_t next = physical ? op::kStepNext : op::kGetNext;
    // The next step starts from the handle's current position. A visitor may update the record
    // just read, but a look-up through the same handle would make the walk go on from somewhere
    // else.
    for (bool more = Read(file, first, record, 0, key); more; more = Read(file, next, record, 0, key)) {
        visit(record);
        if (progress)
            progress(++done, total);
    }
}

void Begin(TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw EBorvikaException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
}

// The article's price record, a zero one with its code when it has none.
bool ReadPrices(TTopFile& specar, const char (&article)[8], schema::SPECAR_Record& prices)
{
    if (ReadByKey(specar, 0, article, 8, prices))
        return true;
    // Whatever the failed read left in the buffer is wiped, so a new record starts with all prices
    // at zero.
    prices = schema::SPECAR_Record{};
    std::memcpy(prices.cikk, article, 8);
    return false;
}

// The flag must be the one ReadPrices returned for this article on this handle: true updates the
// record that read made current, false inserts a new one.
void WritePrices(TTopFile& specar, schema::SPECAR_Record& prices, bool stored)
{
    Write(specar, stored ? op::kUpdate : op::kInsert, prices);
}

// Reads the whole record first, so the other price slots keep their values when one is set. The
// price is stored as a float.
void SetPrice(TTopFile& specar, const char (&article)[8], int slot, double price)
{
    schema::SPECAR_Record prices;
    const bool stored = ReadPrices(specar, article, prices);
    prices.ar[slot] = float(price);
    WritePrices(specar, prices, stored);
}

// Today as the 4-byte date the rate look-ups take.
void TodayDate4(uint8_t (&date4)[4])
{
    const PackedDate& today = TPrfStdDates::Today;
    // The bytes go over in the order century, year, month, day: 15 March 2024 is 20, 24, 3, 15.
    std::memcpy(date4, &today, 4);
}

// The selling rate of the partner's currency today; 1 for the home
// currency. False when the partner is missing.
bool PartnerRate(TTopMan& man, const char (&partnerCode)[6], double& rate)
{
    schema::UGYFEL_Record partner{};
    if (!ReadByKey(*man.Ugyfel(), 0, partnerCode, 6, partner))
        return false;
    const QByteArray currency = QByteArray(partner.deviza, 3).trimmed();
    // A blank currency counts as the home currency, so no rate is looked up for it.
    if (currency.isEmpty() || FromCp1250(currency) == Sysr().homedev) {
        rate = 1;
        return true;
    }
    uint8_t today[4];
    TodayDate4(today);
    // The trimmed code is padded to three characters again for the look-up.
    rate = vouchers::GetCurrencyRate(man.Deviza(), 'e', today, currency.leftJustified(3, ' '), false);
    return true;
}

// The first price record of the article in SZALIT or VEVOKX (key 0: article,
// main flag), which must belong to the article.
template <typename Record>
bool FirstPartnerPrice(TTopFile& file, const char (&article)[8], Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, article, 8);
    // The zero bytes after the article code place the search before its first record. An article
    // without a record lands on the next article's, which the comparison rejects.
    return Read(file, op::kGetGreaterOrEqual, record, 0, key) && std::memcmp(record.cikk, article, 8) == 0;
}

bool IsStockTakingDifference(uint16_t code)
{
    const Tkesz& stock = Kesz();
    // Code 0 is ruled out first, otherwise a row without a code would match a setting that is
    // zero.
    return code != 0
           && (code == stock.karthiany || code == stock.karttobl || code == stock.zarohiany
               || code == stock.zarotobl);
}

// The last purchase price of the article, 0 when no row qualifies.
double LastPurchasePrice(TTopMan& man, const schema::CTORZS_Record& article)
{
    TTopFile& items = *man.Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    // The 0xFF bytes form an upper bound behind the article code, so the search lands on the
    // article's highest entry in key 7 and the walk goes backwards from there.
    std::memset(key + 8, 0xFF, 4);
    for (bool more = Read(items, op::kGetLessOrEqual, row, 7, key); more;
         more = Read(items, op::kGetPrevious, row, 7, key)) {
        // The rows of one article lie together in this key, so another code means there are none
        // left.
        if (std::memcmp(row.ckod, article.ckod, 8) != 0)
            break;
        if (row.btip != 0 && row.btip != 2 && row.btip != 8)
            continue;
        if (row.btip == 0 && std::memcmp(row.bszam, "EL", 2) == 0)
            continue;
        if (IsStockTakingDifference(row.kod))
            continue;
        // The first qualifying row decides: value 1250 at quantity 5 gives 250. A zero quantity
        // gives 0 without looking further back, and SetLastPurchasePrices then leaves the stored
        // price alone.
        return row.menny == 0 ? 0 : row.ertek / row.menny;
    }
    return 0;
}

// The table opened exclusively through the manager, so that the rebuild's
// saver and box booking write through that handle; empty failure when it
// opened, else why not (another workstation, or another window of this
// program, has it open).
TTopFile* OpenExclusive(TTopMan& man, const std::function<TTopFile*()>& table, QString& failure)
{
    // The manager's present handle is closed first, so that the second call of table() opens the
    // file anew in the mode set below.
    man.CloseFile(table());
    man.OpenMode = engine::openmode::kExclusive;
    try {
        return table();
    } catch (const Exception& error) {
        failure = error.Message();
        return nullptr;
    }
}

// Gives the exclusive handles back however the rebuild ends.
class TExclusiveTables {
public:
    explicit TExclusiveTables(TTopMan& man) : man_(man) {}
    ~TExclusiveTables()
    {
        // Holds just the tables that were really opened, so a claim that failed halfway gives back
        // what it had got.
        for (TTopFile* file : files_)
            man_.CloseFile(file);
    }
    TExclusiveTables(const TExclusiveTables&) = delete;
    TExclusiveTables& operator=(const TExclusiveTables&) = delete;
    // Every table claimed before any is touched; raises "Valaki használja
    // a rendszert" with each one another workstation holds.
    void ClaimAll(std::initializer_list<std::function<TTopFile*()>> tables)
    {
        // Failures are gathered over the whole list before anything is thrown, so the user learns
        // of all the occupied tables at once.
        QStringList failures;
        for (const auto& table : tables) {
            QString failure;
            if (TTopFile* file = OpenExclusive(man_, table, failure))
                files_.push_back(file);
            else
                failures << Tr(QStringLiteral("rsSystemUsed=Valaki használja a rendszert")) + QStringLiteral(": ")
                                + failure;
        }
        if (!failures.isEmpty())
            throw EBorvikaException(failures.join(QStringLiteral(" or ")));
    }

private:
    TTopMan& man_;
    std::vector<TTopFile*> files_;
};

// A second handle of the voucher headers, so that look-ups leave a walk where it was.
TTopFile& OwnHeaderHandle(TTopMan& man)
{
    // Makes the manager open a new handle for the call below instead of giving out its shared one.
    man.ForceNew = true;
    return *man.Bizfej();
}

template <typename Record>
void DeleteAll(TTopFile& file)
{
    Record record{};
    uint8_t key[255] = {};
    // Steps to the first record again after each delete, since the former first is gone. A delete
    // that fails throws in Write, so the loop cannot run on the same record for ever.
    while (Read(file, op::kStepFirst, record, 0, key))
        Write(file, op::kDelete, record);
}

// The box stock of the voucher's rows: the movement's direction times the
// stock flag times the quantity, times the voucher's box direction.
void RebuildBoxesOf(TTopMan& man, stock::TLocation& location, const schema::BIZFEJ_Record& header)
{
    const int direction = stock::BoxDirection(header, [&] {
        TTopFile* boxes = nullptr;
        try {
            // A box table that cannot be opened is no error here; the warehouse question is then
            // asked with a null table.
            boxes = man.Lokbox();
        } catch (const EBorvikaException&) {
            boxes = nullptr;
        }
        return stock::IsLocationWarehouse(man.Ugyfel(), boxes, QByteArray(header.ugyf, 6));
    });
    const double date = TPrfStdDates::DatumToDate(TPrfStdDates::ToPacked(*reinterpret_cast<const Date3*>(header.mdatum)));
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), rowKey);
        schema::BIZTET_Record row{};
        // Lines are numbered from 1. A missing row, or one without a box, has nothing to book.
        if (!ReadByKey(*man.Biztet(), 0, rowKey, vouchers::kRowKeyLength, row) || row.lokazon == 0)
            continue;
        schema::CTORZS_Record article{};
        schema::MOZGAS_Record movement{};
        if (!ReadByKey(*man.Ctorzs(), 0, row.ckod, 8, article) || !ReadByKey(*man.Mozgas(), 0, &row.kod, 2, movement))
            continue;
        // The direction byte is read as signed: 0xFF is -1, so with stock flag 1, box direction 1
        // and quantity 4 the box changes by -4. A stock flag of 0 gives 0 and the row is passed
        // over.
        const double change = double(int8_t(movement.keszlet)) * article.kjel * direction * row.menny;
        if (change == 0)
            continue;
        location.AddArticleToBox(row.lokazon, row.ckod, change, date, false);
    }
}

void CollectRowsOf(TPurchaseCollector* collector, const schema::BIZFEJ_Record& header)
{
    // A null collector means that the caller of the stock rebuild wants no purchase sums.
    if (!collector)
        return;
    uint8_t key[kVoucherKeyLength];
    vouchers::VoucherKeyOf(header, key);
    collector->AddRowsOf(QByteArray(reinterpret_cast<const char*>(key), kVoucherKeyLength), header.tetdb);
}

} // namespace

bool TPurchaseSums::Add(const QByteArray& article, double value, double quantity)
{
    auto found = sums_.find(article);
    if (found == sums_.end()) {
        // The limit holds back new articles only; those already in the map go on adding up. The
        // flag stays set until Clear, and SetAveragePurchasePrices refuses such sums.
        if (int(sums_.size()) >= kMaxArticles) {
            overflowed_ = true;
            return false;
        }
        found = sums_.emplace(article, TSum{}).first;
    }
    found->second.value += value;
    found->second.quantity += quantity;
    return true;
}

void TPurchaseSums::Clear()
{
    sums_.clear();
    overflowed_ = false;
}

// Keeps references, so the manager, the cost calculator and the sums must outlive the collector.
TPurchaseCollector::TPurchaseCollector(TTopMan& man, costs::TKltg& costs, TPurchaseSums& sums)
    : man_(man), costs_(costs), sums_(sums)
{
}

// Builds each row's key from the voucher key and a one-byte line number. voucherKey must hold at
// least kVoucherKeyLength bytes, and rows or articles that cannot be read are passed over.
void TPurchaseCollector::AddRowsOf(const QByteArray& voucherKey, int rows)
{
    for (int line = 1; line <= rows; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        std::memcpy(rowKey, voucherKey.constData(), kVoucherKeyLength);
        rowKey[kVoucherKeyLength] = uint8_t(line);
        schema::BIZTET_Record row{};
        if (!ReadByKey(*man_.Biztet(), 0, rowKey, vouchers::kRowKeyLength, row))
            continue;
        schema::CTORZS_Record article{};
        if (!ReadByKey(*man_.Ctorzs(), 0, row.ckod, 8, article))
            continue;
        costs_.LoadElabeSettings(article, costs_.Kinds());
        costs::TKindRecord incoming{costs::kIncoming, row.kod};
        // A row counts as a purchase only when its movement code is listed among the incoming
        // kinds.
        if (costs_.Kinds().imem(imemGetEqual, &incoming) != imemOk)
            continue;
        schema::UGYFEL_Record partner{};
        // Rows whose partner is missing or is marked as a warehouse stay out of the sums.
        if (!ReadByKey(*man_.Ugyfel(), 0, row.ugyf, 6, partner) || (partner.kapcs & partner_kind::kWarehouse))
            continue;
        const double quantity = row.menny;
        const double value = costs_.GetItemCost(row, nullptr, true, true, article, false);
        sums_.Add(QByteArray(article.ckod, 8), value, quantity);
    }
}

int DeleteDuePlanningVouchers(TTopMan& man, const PackedDate& today, const TProgress& progress)
{
    TTopFile& headers = *man.Bizfej();
    TTopFile& items = *man.Biztet();
    // The argument is true only when no transaction is open yet, so a caller may already have one
    // running.
    TRecordTransaction transaction(!InTransaction());
    Begin(transaction);
    const uint8_t* now = reinterpret_cast<const uint8_t*>(&today);
    int deleted = 0;
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    key[0] = kPlanningType;
    // With zeros behind the type byte the search starts at the first planning voucher, and the
    // first header of another type ends the walk.
    for (bool more = Read(headers, op::kGetGreaterOrEqual, header, 0, key); more && header.btip == kPlanningType;
         more = Read(headers, op::kGetNext, header, 0, key)) {
        // Due this month or earlier: century, year and month not past today's.
        if (std::memcmp(header.fdatum, now, 3) > 0)
            continue;
        // The header goes first, but its copy in memory still supplies the row count and the row
        // keys below. The rows are deleted through the other table's handle, which leaves the
        // header walk in place.
        Write(headers, op::kDelete, header);
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(header, uint8_t(line), rowKey);
            schema::BIZTET_Record row{};
            if (ReadByKey(items, 0, rowKey, vouchers::kRowKeyLength, row))
                Write(items, op::kDelete, row);
        }
        ++deleted;
        if (progress)
            progress(deleted, headers.RecordCount());
    }
    transaction.Commit();
    return deleted;
}

void SetLastPurchasePrices(TTopMan& man, const TProgress& progress)
{
    TTopFile& specar = *man.Specar();
    TRecordTransaction transaction(!InTransaction());
    Begin(transaction);
    Walk<schema::CTORZS_Record>(*man.Ctorzs(), false, progress, [&](const schema::CTORZS_Record& article) {
        // Articles with other isz values, or with a stock flag other than 1, keep the price they
        // have.
        if ((article.isz != 5 && article.isz != 6) || article.kjel != 1)
            return;
        const double price = LastPurchasePrice(man, article);
        // No price found leaves the stored one as it is and creates no record.
        if (price > 0)
            SetPrice(specar, article.ckod, kLastPurchase, price);
    });
    transaction.Commit();
}

void RebuildStock(TTopMan& man, const vouchers::TVoucherSettings& voucherSettings, TPurchaseCollector* collector,
                  const TProgress& progress)
{
    // Both claimed before either is touched: a file another workstation
    // holds leaves both as they were.
    TExclusiveTables claimed(man);
    claimed.ClaimAll({[&man] { return man.Akeszl(); }, [&man] { return man.Lokcik(); }});

    // A copy, so that the limits switched off for the rebuild remain in force for the caller.
    vouchers::TVoucherSettings settings = voucherSettings;
    // Intermediate negatives of the rebuild are no error.
    settings.minKeszl = false;
    settings.minStop = false;
    vouchers::TTetelSave saver(settings);
    QString told;
    // Keeps the saver's message instead of showing it; it becomes the text of the exception when a
    // voucher cannot be applied.
    saver.OnMessage = [&told](const QString& text, const QString& detail) { told = text + detail; };
    saver.BindTables(&man);
    stock::TLocation location(man, settings.kpmenytiz);
    // The replay follows key 0, which begins with the voucher type and not with a date, so a box
    // may be emptied before the voucher that filled it is reached.
    location.AllowNegative = true;

    TRecordTransaction transaction(!InTransaction());
    Begin(transaction);
    DeleteAll<schema::AKESZL_Record>(*man.Akeszl());
    DeleteAll<schema::LOKCIK_Record>(*man.Lokcik());
    // The look-up of reversed vouchers uses the manager's shared handle, while the walk below has
    // its own.
    TTopFile& reversed = *man.Bizfej();
    Walk<schema::BIZFEJ_Record>(OwnHeaderHandle(man), false, progress, [&](const schema::BIZFEJ_Record& stored) {
        if (stored.stat == 0 || stored.btip > kPlanningType)
            return;
        schema::BIZFEJ_Record header = stored;
        const bool storno = header.btip == 9;
        // A storno takes over the external warehouse of the voucher it reverses, so that its
        // effect falls on the same place. The key is built from the reference fields: type, eight
        // bytes of number, and the date without its first byte. If the original is not found, the
        // storno's own value stands. The stored header is not changed, just the copy.
        if (storno) {
            uint8_t key[kVoucherKeyLength];
            key[0] = header.htip;
            std::memcpy(key + 1, header.hszam, 8);
            std::memcpy(key + 9, header.hdatum + 1, 3);
            schema::BIZFEJ_Record original{};
            if (ReadByKey(reversed, 0, key, kVoucherKeyLength, original))
                std::memcpy(header.kulso_rakt, original.kulso_rakt, 6);
        }
        bool stopped = false;
        if (!saver.ApplyStockEffect(header, 1, storno, stopped))
            throw ETranException(told);
        RebuildBoxesOf(man, location, header);
        // Purchases are gathered in the same pass, which spares a second walk over the vouchers.
        CollectRowsOf(collector, header);
    });
    transaction.Commit();
}

// Gathers the purchase sums without touching the stock. It adds to what the sums already hold, so
// running it over sums that were not cleared counts the vouchers twice.
void CollectPurchases(TTopMan& man, TPurchaseCollector& collector, const TProgress& progress)
{
    Walk<schema::BIZFEJ_Record>(OwnHeaderHandle(man), false, progress, [&](const schema::BIZFEJ_Record& header) {
        if (header.stat > 0)
            CollectRowsOf(&collector, header);
    });
}

void SetAveragePurchasePrices(TTopMan& man, const TPurchaseSums& sums, const TProgress& progress)
{
    // Refused before anything is written, because incomplete sums would leave some articles
    // without a new average.
    if (sums.Overflowed())
        throw EBorvikaException(
            QStringLiteral("A beszerzett cikkek száma meghaladja a %1-t, az átlagár nem számolható").arg(TPurchaseSums::kMaxArticles));
    TTopFile& specar = *man.Specar();
    TRecordTransaction transaction(!InTransaction());
    Begin(transaction);
    int done = 0;
    for (const auto& [code, sum] : sums.Sums()) {
        // Without a positive quantity there is no average to form, and the stored one stays.
        if (sum.quantity > 0) {
            char article[8];
            std::memcpy(article, code.constData(), 8);
            // Weighted by quantity: 10 pieces for 1000 and 30 for 3600 give 4600 / 40 = 115. A
            // negative result is stored as 0.
            const double average = sum.value / sum.quantity;
            SetPrice(specar, article, kNetAverage, average < 0 ? 0 : average);
        }
        if (progress)
            progress(++done, int(sums.Sums().size()));
    }
    transaction.Commit();
}

void RebuildAccountBalances(TTopMan& man, const vouchers::TVoucherSettings& settings, const TProgress& progress)
{
    // Claimed as the stock is: a re-posting of another workstation writes
    // these balances too, and is refused while the rebuild runs.
    TExclusiveTables claimed(man);
    claimed.ClaimAll({[&man] { return man.Szamla(); }});
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man);
    TRecordTransaction transaction(!InTransaction());
    Begin(transaction);
    TTopFile& accounts = *man.Szamla();
    // The record is taken by value because it is changed before being written back. Every balance
    // must be zero before the second walk starts adding, so the two walks cannot be merged.
    Walk<schema::SZAMLA_Record>(accounts, true, progress, [&](schema::SZAMLA_Record account) {
        account.egyenleg = 0;
        Write(accounts, op::kUpdate, account);
    });
    Walk<schema::BIZFEJ_Record>(OwnHeaderHandle(man), true, progress, [&](const schema::BIZFEJ_Record& header) {
        if (header.stat > 0)
            saver.PostAccountBalances(header, 1);
    });
    transaction.Commit();
}

void SetBookPrices(TTopMan& man, const TProgress& progress)
{
    TTopFile& specar = *man.Specar();
    TRecordTransaction transaction(!InTransaction());
    Begin(transaction);
    Walk<schema::CTORZS_Record>(*man.Ctorzs(), false, progress, [&](const schema::CTORZS_Record& article) {
        schema::SPECAR_Record prices;
        // A missing record is inserted and read again, so that the update at the end of the visit
        // has a current record to write to.
        if (!ReadPrices(specar, article.ckod, prices)) {
            Write(specar, op::kInsert, prices);
            ReadPrices(specar, article.ckod, prices);
        }
        float& book = prices.ar[kBookPrice];
        double rate = 1;
        // arind chooses the source of the book price. An unknown value, or a partner price or
        // partner that is missing, leaves the stored book price unchanged.
        switch (article.arind) {
        case 0:
            book = 0;
            break;
        case 1:
            book = article.ar;
            break;
        case 2: {
            schema::SZALIT_Record supplier{};
            // The price in the supplier's currency is converted at today's rate: 12.5 at a rate of
            // 400 gives 5000.
            if (FirstPartnerPrice(*man.Szalit(), article.ckod, supplier) && PartnerRate(man, supplier.szallito, rate))
                book = float(supplier.katalog * rate);
            break;
        }
        case 3: {
            schema::VEVOKX_Record customer{};
            if (FirstPartnerPrice(*man.Vevokx(), article.ckod, customer) && PartnerRate(man, customer.vevo, rate))
                book = float(customer.direct * rate);
            break;
        }
        case 4: case 5: case 6:
            // Values 4, 5 and 6 select the three consecutive slots from kIndividual1 on: 5 gives
            // kIndividual1 + 1.
            book = prices.ar[kIndividual1 + article.arind - 4];
            break;
        case 7:
            // This slot and the last purchase price are filled by the other price tasks, so those
            // must run before this one for the book price to follow their new values.
            book = prices.ar[kNetAverage];
            break;
        case 8:
            book = prices.ar[kLastPurchase];
            break;
        case 9:
            book = prices.ar[kCostOfSales];
            break;
        case 10:
            book = prices.ar[kStockValue];
            break;
        default:
            break;
        }
        Write(specar, op::kUpdate, prices);
    });
    transaction.Commit();
}

// Replaces the index file with the one of the same name in nullFolder, then has the matching index
// class fill it from the base tables.
void RebuildWordIndex(TTopMan& man, TWordIndex index, const QString& nullFolder)
{
    const QString name = index == TWordIndex::Vouchers ? QStringLiteral("BINDEX")
                         : index == TWordIndex::Articles ? QStringLiteral("CINDEX")
                                                         : QStringLiteral("UINDEX");
    TTopFile* target = index == TWordIndex::Vouchers ? man.Bindex()
                       : index == TWordIndex::Articles ? man.Cindex()
                                                       : man.Uindex();
    const QString source = QDir(nullFolder).filePath(name + QStringLiteral(".BDT"));
    // The table was opened through the manager to learn its real path, and it is closed again
    // before its file is overwritten.
    const QString targetPath = target->OpenedPath + target->OpenedName;
    target->Close();
    if (engine::CopyRecordFile(source.toStdString(), targetPath.toStdString()) != 0)
        throw EBorvikaException(Tr(QStringLiteral("rsFileCopyError=Hiba az állomány másolásakor:")) + u' ' + source
                                + QStringLiteral("->") + targetPath);
    // The copy is done before the transaction begins, so the transaction covers only the filling
    // of the index.
    TRecordTransaction transaction(!InTransaction());
    Begin(transaction);
    // The index objects get their tables before IndexAll, which reads from them.
    switch (index) {
    case TWordIndex::Vouchers: {
        TBizonylatIndex vouchers(nullptr);
        vouchers.SetbBizFej(man.Bizfej());
        vouchers.OpenBfkieg();
        vouchers.IndexAll();
        break;
    }
    case TWordIndex::Articles: {
        TCikkIndex articles(nullptr);
        articles.SetBCTorzs(man.Ctorzs());
        articles.BSzalit = man.Szalit();
        articles.BVevokx = man.Vevokx();
        articles.SetBKieg(man.Ctkieg());
        articles.IndexAll();
        break;
    }
    case TWordIndex::Partners: {
        TPartnerIndex partners(nullptr);
        partners.SetBUgyfel(man.Ugyfel());
        partners.OpenUtkieg();
        partners.OpenTeleph();
        partners.IndexAll();
        break;
    }
    }
    transaction.Commit();
}

} // namespace dayclose
