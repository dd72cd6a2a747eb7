/*
 * Turns unposted asset documents into ledger vouchers, and can list the same documents beforehand
 * without writing anything. Both ways start from ForEachUnposted. A posting run first collects and
 * sorts the queue, then opens one transaction, claims the documents one after another and lets
 * AddItem put each on the voucher being built in header_ and items_. count_ is the number of items
 * on that voucher; zero means that the next accepted document starts a new one. SaveVoucher closes
 * the voucher when the date changes, when it is full and at the end of the run.
 */
#include "app/assets/posting/AssetPosting.h"

#include "app/vouchers/ArticleServices.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace assets {
namespace {

namespace op = engine::op;

constexpr uint8_t kPostingKey = 3;  // fbszam, ftetel

QString MissingCodeText() { return Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")); }
QString MissingAccountText() { return Tr(QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből")); }
QString CollectingAccountText() { return Tr(QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani")); }
QString MissingArticleText() { return Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")); }

QString Text(const char* field, int length) { return TPrfStdFields::FromDbText(QByteArrayView(field, length)).trimmed(); }

// Walks the unposted documents (blank voucher number) of key 3.
template <typename Visit>
void ForEachUnposted(TTopFile* journal, Visit visit)
{
    // Eight blanks followed by zeros is the lowest key with a blank voucher number, so the first
    // read lands on the first unposted document and the walk ends at the first other number.
    // kGetNext goes on from the journal's current position, so visit must not move it or change
    // fbszam, which is part of the key being walked.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memset(key, ' ', 8);
    TAssetDocument document{};
    for (bool on = journal->btrv(op::kGetGreaterOrEqual, &document, kPostingKey, key);
         on && std::memcmp(document.fbszam, "        ", 8) == 0;
         on = journal->btrv(op::kGetNext, &document, kPostingKey, key)) {
        // Documents of status 0 are left out here, and Run tests the status again on the claimed
        // record.
        if (document.stat == 0)
            continue;
        int32_t position = 0;
        journal->GetPosition(position);
        visit(document, position);
    }
}

bool ReadAsset(TTopMan& man, const char* inventory, schema::ESZKOZ_Record& asset)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, inventory, kInventoryLength);
    return man.Eszkoz()->btrv(op::kGetEqual, &asset, 0, key);
}

bool ReadMovement(TTopMan& man, uint16_t code, schema::MOZGAS_Record& movement)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &code, 2);
    // Code 0 stands for no movement code and fails without a read.
    return code != 0 && man.Mozgas()->btrv(op::kGetEqual, &movement, 0, key);
}

enum class TAccountState { Good, Missing, Collecting };

TAccountState Account(TTopMan& man, const char* number)
{
    schema::SZAMLA_Record account{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, number, 8);
    if (!man.Szamla()->btrv(op::kGetEqual, &account, 0, key))
        return TAccountState::Missing;
    return account.tipus == 0 ? TAccountState::Collecting : TAccountState::Good;
}

PackedDate PostingDate(const TAssetDocument& document)
{
    // The period's end date decides; when its first byte is zero it counts as empty and toldatum
    // is taken instead.
    return document.igdatum[0] != 0 ? DateOf(document.igdatum) : DateOf(document.toldatum);
}

QString EventName(uint8_t event)
{
    return event >= 1 && event <= 50 ? Kesz().mname[event].trimmed() : QString();
}

} // namespace

std::vector<TExaminedDocument> ExamineUnposted(TTopMan& man, const QStringList& texts)
{
    std::vector<TExaminedDocument> rows;
    ForEachUnposted(man.Bizall(), [&](const TAssetDocument& document, int32_t) {
        TExaminedDocument row;
        row.inventory = Text(document.lszam, kInventoryLength);
        row.event = EventName(document.aktiv);
        row.amount = document.ertek;
        schema::ESZKOZ_Record asset{};
        if (!ReadAsset(man, document.lszam, asset)) {
            row.note = texts.value(1) + u':';
            rows.push_back(row);
            return;
        }
        row.name = Text(asset.lnev, 40);
        row.code = KontirCode(asset, document.aktiv);
        schema::MOZGAS_Record movement{};
        if (!ReadMovement(man, row.code, movement)) {
            row.note = texts.value(10) + u':' + QString::number(row.code);
        } else if (Account(man, movement.fk1) != TAccountState::Good) {
            row.note = texts.value(9) + u':' + Text(movement.fk1, 8);
        } else if (Account(man, movement.fk2) != TAccountState::Good) {
            row.note = texts.value(9) + u':' + Text(movement.fk2, 8);
        } else {
            row.postable = true;
            row.debit = Text(movement.fk1, 8);
            row.credit = Text(movement.fk2, 8);
        }
        rows.push_back(row);
    });
    // Code 0, the missing assets, comes first; within a code the journal order is kept.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TExaminedDocument& a, const TExaminedDocument& b) { return a.code < b.code; });
    return rows;
}

// Adds up the documents of each code whether they are postable or not: 100 and 250 on one code
// give one row of 350. The map returns the codes in ascending order, and a code without a movement
// record keeps empty accounts.
std::vector<TExaminedCode> SummariseByCode(TTopMan& man, const std::vector<TExaminedDocument>& documents)
{
    std::map<uint16_t, double> totals;
    for (const TExaminedDocument& document : documents)
        totals[document.code] += document.amount;
    std::vector<TExaminedCode> codes;
    for (const auto& [code, total] : totals) {
        TExaminedCode row;
        row.code = code;
        row.total = total;
        schema::MOZGAS_Record movement{};
        if (ReadMovement(man, code, movement)) {
            row.debit = Text(movement.fk1, 8);
            row.credit = Text(movement.fk2, 8);
        }
        codes.push_back(row);
    }
    return codes;
}

TAssetPosting::TAssetPosting(TTopMan& man, const vouchers::TVoucherSettings& settings, QStringList texts,
                             std::function<void(const QString&, const QString&)> report)
    : man_(man), saver_(man, settings), texts_(std::move(texts)), report_(std::move(report)),
      items_(std::make_unique<vouchers::TItems>())
{
    // Set after saver_ has bound its tables, just before the journal is fetched for bizall2_. That
    // pointer serves only the sums of UpdateNetValue, while the claims in Run go through
    // man_.Bizall().
    man_.ForceNew = true;
    bizall2_ = man_.Bizall();
}

std::vector<TAssetPosting::TQueued> TAssetPosting::Queue()
{
    std::vector<TQueued> queue;
    ForEachUnposted(man_.Bizall(), [&](const TAssetDocument& document, int32_t position) {
        queue.push_back({PostingDate(document), position, document});
    });
    // Run closes a voucher as soon as the date changes, so equal dates must stand together or one
    // date would be split over several vouchers. Documents of the same date stay in journal order.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const TQueued& a, const TQueued& b) { return CompareDates(a.date, b.date) < 0; });
    return queue;
}

void TAssetPosting::Run(const std::function<void(int, int)>& progress)
{
    PackedDate first;
    PackedDate last;
    BusinessYear().YearStartDatum(first);
    BusinessYear().YearEndDatum(last);
    // A run that raised can leave items counted; without the reset the next run would go on with a
    // voucher that was rolled back.
    count_ = 0;
    vouchers_ = posted_ = 0;
    const std::vector<TQueued> queue = Queue();
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(man_.Bizall()->StatusText());
    const Tkesz& kesz = Kesz();
    TPassedOver passedOver;
    int done = 0;
    for (const TQueued& queued : queue) {
        if (progress)
            progress(++done, int(queue.size()));
        // Another workstation may have posted the document since the queue
        // was read.
        TRecordClaim<TAssetDocument> claim(*man_.Bizall(), queued.position);
        // The queue was read before the transaction began, so the voucher number and status are
        // checked on the claimed record and not on the listed copy.
        if (!claim.Agrees(queued.listed, &TAssetDocument::fbszam) || claim.Current().stat == 0) {
            passedOver.Add(QString::number(queued.listed.bizszam));
            continue;
        }
        const TAssetDocument& document = claim.Current();
        // Documents without an event or dated outside the business year stay unposted and are not
        // reported.
        if (document.aktiv == 0 || CompareDates(queued.date, first) < 0 || CompareDates(queued.date, last) > 0)
            continue;
        // Must come before AddItem, which would otherwise put this document on the voucher of the
        // previous date.
        if (count_ > 0 && CompareDates(queued.date, DateOf(header_.tdatum)) != 0)
            SaveVoucher();
        // Only the two depreciation events recalculate the asset's stored net value, and only once
        // the document has been accepted.
        if (AddItem(claim, queued.date)
            && (document.aktiv == kesz.leiras || document.aktiv == kesz.tervfelecs))
            UpdateNetValue(document);
        // 120 accepted documents of one date give vouchers of 50, 50 and 20 items, the last one
        // saved after the loop or at the next date.
        if (count_ == kItemsPerAeVoucher)
            SaveVoucher();
    }
    if (count_ > 0)
        SaveVoucher();
    if (!transaction.Commit())
        throw ETranException(man_.Bizall()->StatusText());
    // Told once the transaction is over: a box inside it holds up the other workstations.
    for (const QString& number : passedOver.Items())
        report_(TPassedOver::Reason(), number);
}

// All tests come before the first change to header_, items_ or count_, so a refused document
// leaves the open voucher as it was. Each refusal is reported with the document's number and
// returns false; a failing file operation is a different matter and ends the run.
bool TAssetPosting::AddItem(TRecordClaim<TAssetDocument>& claim, const PackedDate& date)
{
    TAssetDocument& document = claim.Current();
    const QString number = QString::number(document.bizszam);
    if (document.aktiv == Kesz().beruhazas) {
        report_(texts_.value(0), number);
        return false;
    }
    schema::ESZKOZ_Record asset{};
    if (!ReadAsset(man_, document.lszam, asset)) {
        report_(texts_.value(1), number);
        return false;
    }
    const uint16_t code = KontirCode(asset, document.aktiv);
    schema::MOZGAS_Record movement{};
    if (!ReadMovement(man_, code, movement)) {
        report_(MissingCodeText(), number);
        return false;
    }
    for (const char* account : {movement.fk1, movement.fk2}) {
        const TAccountState state = Account(man_, account);
        if (state != TAccountState::Good) {
            report_(state == TAccountState::Missing ? MissingAccountText() : CollectingAccountText(), number);
            return false;
        }
    }
    // The article gives the item its VAT code and kind; without it the
    // document stays for a later run, and the user is told which.
    schema::CTORZS_Record article{};
    uint8_t articleKey[engine::kMaxKeyLength] = {};
    std::memcpy(articleKey, asset.ckod, 8);
    if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey)) {
        report_(MissingArticleText(), number);
        return false;
    }
    if (count_ == 0) {
        // The number is looked up only now, when the voucher before it has been saved, so that it
        // continues the series.
        header_ = AeHeader(man_.Bizfej(), date, Sysr().ugyf, saver_.Saver().Settings);
        vouchers::ClearItems(*items_);
    }
    vouchers::TItemImage& item = (*items_)[size_t(count_)];
    // Raised between taking the slot and stamping the document: the first item lies at index 0 but
    // is ftetel 1.
    ++count_;
    item.kod = code;
    std::memcpy(item.fk1, movement.fk1, 8);
    std::memcpy(item.fk2, movement.fk2, 8);
    std::memset(item.fk3, ' ', 16);
    std::memcpy(item.muszam, asset.muszam, 12);
    vouchers::SetText(item.deviza, "");
    std::memcpy(item.ckod, asset.ckod, 8);
    std::memcpy(item.cikkNev, asset.lnev, 40);
    item.vjel = 0;
    // A quantity of one makes the unit price equal to the document's amount.
    item.menny = 1.0f;
    item.egysegar = float(document.ertek);
    vouchers::SetText(item.me, "");
    item.carried156 = 0;
    item.afa = uint8_t(GetArticleVatCode(article));
    item.ertek = document.ertek;
    vouchers::SetText(item.szoveg, "");
    item.tettip = article.afakapcs;

    // The document gets the number before the voucher itself is stored. This holds because the
    // saver does not renumber and because both writes belong to the same transaction, so a refused
    // voucher takes the stamps back with it.
    std::memcpy(document.fbszam, header_.bszam, 8);
    document.ftetel = uint8_t(count_);
    claim.Write();
    ++posted_;
    return true;
}

void TAssetPosting::SaveVoucher()
{
    // The empty message tells the window to show no box of its own for a refused voucher.
    if (!saver_.SaveNew(header_, *items_, count_))
        throw ETranException(QString());
    count_ = 0;
    ++vouchers_;
}

void TAssetPosting::UpdateNetValue(const TAssetDocument& document)
{
    const Tkesz& kesz = Kesz();
    schema::ESZKOZ_Record asset{};
    if (!ReadAsset(man_, document.lszam, asset))
        return;
    // Worked out anew from the journal instead of subtracting this document's amount, so a
    // repeated call gives the same result. Sums of 1000 activated, 200 gross disposed, 300
    // depreciated and 50 depreciation on the disposed part leave 1000 - 200 - 300 + 50 = 550.
    asset.netto = SumEventAmounts(kesz.aktivalas, asset.lszam, bizall2_) - SumDisposalGross(asset.lszam, bizall2_)
                  - SumEventAmounts(kesz.leiras, asset.lszam, bizall2_)
                  + SumDisposalDepreciation(asset.lszam, bizall2_);
    uint8_t key[engine::kMaxKeyLength] = {};
    // Updates the file's current record, the one ReadAsset has just found; another read of this
    // file in between would redirect the write.
    if (!man_.Eszkoz()->btrv(op::kUpdate, &asset, 0, key))
        throw ETranException(man_.Eszkoz()->StatusText());
}

} // namespace assets
