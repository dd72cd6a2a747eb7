/*
 * Turns finished-product rows of vouchers into issue vouchers for the materials they consume, all
 * inside one transaction. CollectProducts picks the rows, moves them and their vouchers to a new
 * status and explodes each product into Needs, the sums per warehouse and article.
 * WriteIssueVouchers then walks Needs and saves a voucher for each warehouse that has items. A
 * failure in either step leaves by exception, before Run reaches Commit.
 */
#include "app/production/norm/NormIssue.h"

#include "app/records/term/BomExplosion.h"
#include "app/records/units/ArticleKerFormula.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <memory>

namespace {

namespace op = engine::op;

constexpr uint8_t kIssue = 12;

// Reads one record by exact match on key 0. The key is copied because the engine takes a writable
// key buffer; length may be at most 255. DataLen is set before the read since Btrieve uses it for
// both the buffer size and the length returned.
template <typename Record>
bool ReadEqual(TTopFile* file, const void* key, int length, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(length));
    file->DataLen = sizeof record;
    return file->btrv(op::kGetEqual, &record, 0, buffer);
}

[[noreturn]] void SaveFailed()
{
    throw EBorvikaException(Tr(QStringLiteral("rsHibasBizonylatRogzites=A bizonylat(ok) rögzítése nem sikerült!")));
}

// A scanned item: its row key and what the run needs of it.
struct TScanned {
    uint8_t rowKey[vouchers::kRowKeyLength];
    QByteArray article;
    uint8_t variant;
    double quantity;
};

} // namespace

TNormIssue::TNormIssue(TTopMan& man, TCtkiegx& articleFields) : man_(man), fields_(articleFields) {}

bool TNormIssue::Run(vouchers::TTetelSave& saver)
{
    TRecordTransaction transaction(true);
    // False means that the transaction did not start and nothing was read or changed; later
    // failures raise instead.
    if (!transaction.Started())
        return false;
    CollectProducts();
    WriteIssueVouchers(saver);
    if (!transaction.Commit())
        SaveFailed();
    return true;
}

bool TNormIssue::IsNormProduct(const QByteArray& article)
{
    schema::CTORZS_Record record{};
    if (!ReadEqual(man_.Ctorzs(), article.constData(), 8, record))
        return false;
    // The setting is brought to 8 bytes to compare with the fixed-width group fields; a match in
    // any of the three is enough.
    const QByteArray group = Ert().kesznorma.leftJustified(8, ' ', true);
    return QByteArray(record.csop1, 8) == group || QByteArray(record.csop2, 8) == group
           || QByteArray(record.csop3, 8) == group;
}

bool TNormIssue::IsIssueContainer(uint8_t container) const
{
    const auto& list = Ert().termagkiad;
    // Element 0 holds the count and the values start at 1: {2, 5, 7, 9} accepts 5 and 7 but not 9.
    // The size test stops a count larger than the list.
    for (int n = 1; n <= list[0] && n < int(list.size()); ++n)
        if (list[size_t(n)] == container)
            return true;
    return false;
}

// Works in two passes: the first only notes the matching rows, the second updates them. The update
// changes stat, the very field the filter tests, so doing both in one loop would alter the set
// being read.
void TNormIssue::CollectProducts()
{
    Needs.clear();
    Listed.clear();
    std::vector<TScanned> scanned;
    TTopFile* rows = man_.Biztet();
    {
        rows->SetWhere(QStringLiteral("(stat=1) or (stat=3)"));
        // Clears the filter when the block ends, also on an exception, so that the second pass
        // reads the rows by key unfiltered.
        struct TFilterOff {
            TTopFile* file;
            ~TFilterOff() { file->SetWhere(QString()); }
        } filterOff{rows};
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        rows->DataLen = sizeof row;
        for (bool found = rows->btrv(filtered_op::kGetFirst, &row, 0, key); found;
             found = rows->btrv(op::kGetNextExtended, &row, 0, key)) {
            const QByteArray article(row.ckod, 8);
            if (row.vjel == 0 || !IsNormProduct(article))
                continue;
            TScanned item{};
            // The key fields stand at the front of the record, so its first bytes serve as the key
            // for the second pass.
            std::memcpy(item.rowKey, &row, sizeof item.rowKey);
            item.article = article;
            item.variant = row.vjel;
            item.quantity = row.menny;
            scanned.push_back(item);
            rows->DataLen = sizeof row;
        }
    }
    QByteArray lastVoucher;
    vouchers::THeader header{};
    for (const TScanned& item : scanned) {
        if (OnStep)
            OnStep();
        const QByteArray voucher(reinterpret_cast<const char*>(item.rowKey), vouchers::kVoucherKeyLength);
        // The voucher key is the front part of the row key and the rows were read in key order, so
        // rows of one voucher are adjacent and its header is updated once. A second update would
        // double the status again, 1 to 2 to 4.
        if (voucher != lastVoucher) {
            if (!ReadEqual(man_.Bizfej(), voucher.constData(), vouchers::kVoucherKeyLength, header))
                throw EBorvikaException(man_.Bizfej()->StatusText());
            // Status 1 becomes 2 and 3 becomes 6. The rows take over this value, and neither
            // passes the filter above, so a later run does not collect them again.
            header.stat = uint8_t(header.stat * 2);
            uint8_t none[255] = {};
            if (!man_.Bizfej()->btrv(op::kUpdate, &header, 0, none))
                throw EBorvikaException(man_.Bizfej()->StatusText());
            lastVoucher = voucher;
        }
        schema::BIZTET_Record row{};
        // Update acts on the record last read, so each row is read again right before it is
        // changed.
        if (!ReadEqual(rows, item.rowKey, vouchers::kRowKeyLength, row))
            throw EBorvikaException(rows->StatusText());
        row.stat = header.stat;
        uint8_t none[255] = {};
        if (!rows->btrv(op::kUpdate, &row, 0, none))
            throw EBorvikaException(rows->StatusText());
        Listed.push_back({BizIdText(&row, u'b'), FromCp1250(item.article).trimmed(), item.variant, item.quantity});
        ExplodeNorm(QByteArray(header.kulso_rakt, 6), item.article, item.variant, item.quantity);
    }
}

void TNormIssue::ExplodeNorm(const QByteArray& warehouse, const QByteArray& article, uint8_t variant,
                             double quantity)
{
    TBomWalk walk(man_.Strfej(), man_.Strtet());
    schema::STRFEJ_Record header;
    // A product without a bill of materials in this variant adds no needs, though its row is
    // already listed and updated.
    if (!walk.ReadHeader(BomKey(article.leftJustified(8, ' ', true).constData(), variant), header))
        return;
    TBomExplosion how;
    how.Take = [this](const schema::STRTET_Record& line) {
        schema::CTORZS_Record component{};
        return IsIssueContainer(line.indexa) && ReadEqual(man_.Ctorzs(), line.kod, 8, component);
    };
    ExplodeBom(walk, header, quantity, how, [&](const schema::STRTET_Record& line, double need) {
        const QByteArray code(line.kod, 8);
        // Needs of the same article in the same warehouse add up over all products: 2.5 and 1.5
        // give 4. The article's formula is applied to each part before it is summed.
        Needs[{warehouse, code}] += ApplyArticleKerFormula(fields_, code, need);
        return true;
    });
}

void TNormIssue::WriteIssueVouchers(vouchers::TTetelSave& saver)
{
    Written.clear();
    if (Needs.empty())
        return;
    schema::MOZGAS_Record movement{};
    movement.kod = Ert().termkiad;
    schema::MUSZAM_Record assignment{};
    vouchers::TMovementAccounts accounts{};
    // Movement and accounts are resolved once and shared by the items of all vouchers. If this
    // fails, the loops below still run through Needs but write nothing.
    const bool rowsAllowed = vouchers::ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(),
                                                               QByteArray(12, ' '), assignment, 'c', kIssue,
                                                               accounts, movement);
    auto items = std::make_unique<vouchers::TItems>();
    auto it = Needs.begin();
    // Only the inner loop advances the iterator, and it relies on the entries of a warehouse
    // standing together. (R1,A), (R1,B), (R2,A) give two vouchers, with two items and one.
    while (it != Needs.end()) {
        const QByteArray warehouse = it->first.first;
        schema::UGYFEL_Record partner{};
        man_.FindUgyfel(FromCp1250(warehouse).trimmed(), &partner);
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(saver.Settings, header, true);
        header.btip = kIssue;
        header.stat = 1;
        header.muser = vouchers::UserByte(PrgIni().UserNumber);
        const Date3 today = TPrfStdDates::Today3;
        std::memcpy(header.bdatum, &today, 3);
        // edatum carries a century byte in front of the three date bytes, while bdatum above has
        // the three bytes alone.
        header.edatum[0] = vouchers::CenturyOf(today.Year);
        std::memcpy(header.edatum + 1, &today, 3);
        header.fizmo = 0;
        std::memcpy(header.ugyf, Ert().normauzem.leftJustified(6, ' ', true).constData(), 6);
        std::memcpy(header.kulso_rakt, warehouse.constData(), 6);
        vouchers::ClearItems(*items);
        int count = 0;
        for (; it != Needs.end() && it->first.first == warehouse; ++it) {
            if (!rowsAllowed)
                continue;
            // Checked before the slot is used, as the array holds kMaxItems entries. A warehouse
            // with more materials is not split over several vouchers; the exception ends the whole
            // run.
            if (count == vouchers::kMaxItems)
                throw EBorvikaException(Tr(QStringLiteral("rsTetelszam=Tételszám")) + QStringLiteral(": ")
                                        + QString::number(count + 1));
            schema::CTORZS_Record article{};
            man_.FindCtorzs(FromCp1250(it->first.second).trimmed(), &article);
            vouchers::TItemImage& item = (*items)[size_t(count++)];
            item.kod = movement.kod;
            std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
            std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
            std::memset(item.muszam, ' ', sizeof item.muszam);
            std::memset(item.deviza, ' ', sizeof item.deviza);
            std::memset(item.szoveg, ' ', sizeof item.szoveg);
            std::memcpy(item.ckod, article.ckod, 8);
            std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
            // The sum is kept in double and narrowed only here, to about seven significant digits.
            item.menny = float(it->second);
            std::memcpy(item.me, article.mee, sizeof item.me);
            item.tettip = article.afakapcs;
            item.afa = uint8_t(GetArticleVatCode(article));
            std::memcpy(item.tdatum, header.tdatum + 1, 3);
        }
        // Skips the warehouse before a voucher number is assigned, so an empty voucher uses none.
        if (count == 0)
            continue;
        vouchers::AssignNextVoucherNumber(saver.Settings, man_.Bizfej(), header);
        vouchers::THeader copy = header;
        int32_t position = 0;
        bool stopped = false;
        if (!saver.SaveNew(position, copy, 1, false, false, 0, stopped, *items, count, header))
            SaveFailed();
        // Noted before the commit, so the list is meaningful only once Run has returned true.
        Written.emplace_back(header.bszam, 8);
    }
}
