#include "app/ledger/currency/CurrencyMatching.h"

#include "app/ledger/partnercards/PartnerSide.h"
#include "app/vouchers/CurrencyRates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kCurrencyMatchingAmountKind = 5;
constexpr int kRateKind = 4;
constexpr int kTextKind = 6;
constexpr size_t kMaxSlots = 10;

QString CurrencyMatchingText(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

bool CurrencyMatchingBlank(const char* bytes, int length)
{
    for (int i = 0; i < length; ++i)
        if (bytes[i] != ' ' && bytes[i] != '\0')
            return false;
    return true;
}

struct TSlot {
    QByteArray currency; // 3
    double foreign = 0;
    double home = 0;
};

struct TRow {
    bool total = false;
    bool invoice = false;
    uint8_t type = 0;
    QByteArray number;
    uint8_t month = 0, day = 0;
    uint8_t referencedType = 0;
    QByteArray referencedNumber;
    double invoicedHome = 0;
    double settledHome = 0;
    double invoicedForeign = 0;
    QByteArray currency;
    std::vector<TSlot> amounts;
    PackedDate due;
};

// Foreign invoiced and settled totals by currency code, in code order.
using TCurrencyTotals = std::map<QByteArray, std::pair<double, double>>;

class TMatchingWriter {
public:
    TMatchingWriter(const TCurrencyMatchingParams& params, listings::TListingRun& run)
        : p_(params), run_(run), man_(run.Man())
    {
    }
    void Execute();

private:
    bool InPeriod(const schema::BIZFEJ_Record& header) const;
    bool ItemCounts(const schema::BIZTET_Record& item, const char*& debit, const char*& credit) const;
    bool ReadItem(const schema::BIZFEJ_Record& header, int line, schema::BIZTET_Record& item);
    bool ReadCurrency(const schema::BIZTET_Record& item, schema::BIZDEV_Record& currency);
    void Vouchers(int type);
    void AccountValue(const schema::BIZFEJ_Record& header, int side, double& home, double& foreign,
                      QByteArray& currency);
    double Settlements(const schema::BIZFEJ_Record& invoice, bool withRows);
    double SettledValue(const schema::BIZFEJ_Record& voucher, int invoiceType, std::vector<TSlot>& amounts);
    void SettlementRow(const schema::BIZFEJ_Record& voucher, int32_t position, double value,
                       const std::vector<TSlot>& amounts, bool withRow);
    TRow BaseRow(const schema::BIZFEJ_Record& header) const;
    void WriteBlock();
    void WriteTotals(const TCurrencyTotals& totals);
    void WritePageHead();
    double BankRate(const QByteArray& currency, int type);

    const TCurrencyMatchingParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    TTopFile* headers_ = nullptr;
    TTopFile* references_ = nullptr;
    TTopFile* items_ = nullptr;
    TTopFile* currencies_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    schema::UGYFEL_Record partner_{};
    std::vector<TRow> rows_;
    std::set<int32_t> handled_;
    double invoiced_ = 0, settled_ = 0;
    double grandInvoiced_ = 0, grandSettled_ = 0;
    TCurrencyTotals runTotals_;
    std::set<QByteArray> toldMissing_;
    bool anyBlock_ = false;
};

bool TMatchingWriter::InPeriod(const schema::BIZFEJ_Record& header) const
{
    const uint8_t from[4] = {p_.from.Century, p_.from.Year, p_.from.Month, p_.from.Day};
    const uint8_t to[4] = {p_.to.Century, p_.to.Year, p_.to.Month, p_.to.Day};
    return std::memcmp(header.kdatum, from, 4) >= 0 && std::memcmp(header.kdatum, to, 4) <= 0;
}

// The item passes the job number and books on the account; debit and
// credit are the accounts it is judged by.
bool TMatchingWriter::ItemCounts(const schema::BIZTET_Record& item, const char*& debit, const char*& credit) const
{
    if (!p_.job.trimmed().isEmpty() && std::memcmp(item.muszam, p_.job.constData(), 12) != 0)
        return false;
    const bool second = p_.nlofkv && !CurrencyMatchingBlank(item.fk3, 8);
    debit = second ? item.fk3 : item.fk1;
    credit = second ? item.fk4 : item.fk2;
    return std::memcmp(debit, p_.account.constData(), 8) == 0 || std::memcmp(credit, p_.account.constData(), 8) == 0;
}

bool TMatchingWriter::ReadItem(const schema::BIZFEJ_Record& header, int line, schema::BIZTET_Record& item)
{
    uint8_t key[255] = {};
    std::memcpy(key, &header, kVoucherKeyLength);
    key[kVoucherKeyLength] = uint8_t(line);
    return QuietOp(*items_, op::kGetEqual, &item, sizeof item, 0, key);
}

bool TMatchingWriter::ReadCurrency(const schema::BIZTET_Record& item, schema::BIZDEV_Record& currency)
{
    uint8_t key[255] = {};
    std::memcpy(key, &item, kVoucherKeyLength + 1);
    return QuietOp(*currencies_, op::kGetEqual, &currency, sizeof currency, 0, key);
}

void TMatchingWriter::AccountValue(const schema::BIZFEJ_Record& header, int side, double& home, double& foreign,
                                   QByteArray& currency)
{
    home = foreign = 0;
    currency.clear();
    for (int line = 1; line <= header.tetdb; ++line) {
        schema::BIZTET_Record item{};
        schema::BIZDEV_Record amount{};
        if (!ReadItem(header, line, item) || !ReadCurrency(item, amount))
            continue;
        // The voucher's currency is its first item's.
        if (currency.isEmpty())
            currency = QByteArray(amount.dev, 3);
        const char* debit = nullptr;
        const char* credit = nullptr;
        if (!ItemCounts(item, debit, credit) || std::memcmp(amount.dev, currency.constData(), 3) != 0)
            continue;
        const bool own = std::memcmp(side == 1 ? debit : credit, p_.account.constData(), 8) == 0;
        const double sign = own ? 1 : -1;
        home += sign * item.ertek;
        foreign += sign * amount.devertek;
    }
}

double TMatchingWriter::SettledValue(const schema::BIZFEJ_Record& voucher, int invoiceType, std::vector<TSlot>& amounts)
{
    amounts.clear();
    double value = 0;
    for (int line = 1; line <= voucher.tetdb; ++line) {
        schema::BIZTET_Record item{};
        if (!ReadItem(voucher, line, item))
            continue;
        const char* debit = nullptr;
        const char* credit = nullptr;
        if (!ItemCounts(item, debit, credit))
            continue;
        const bool onDebit = std::memcmp(debit, p_.account.constData(), 8) == 0;
        int sign = 0;
        if (p_.nlofkv) {
            sign = onDebit ? 1 : -1;
        } else {
            const int type = voucher.btip == 9 ? (invoiceType == 1 ? 3 : 4) : voucher.btip;
            if (type == 3 || type == 7)
                sign = onDebit ? -1 : 1;
            else if (type == 4 || type == 8)
                sign = onDebit ? 1 : -1;
        }
        if (sign == 0)
            continue;
        value += sign * item.ertek;
        schema::BIZDEV_Record amount{};
        if (!ReadCurrency(item, amount))
            continue;
        const QByteArray code(amount.dev, 3);
        auto slot = std::find_if(amounts.begin(), amounts.end(), [&code](const TSlot& s) { return s.currency == code; });
        if (slot == amounts.end()) {
            if (amounts.size() == kMaxSlots)
                continue;
            amounts.push_back({code, 0, 0});
            slot = amounts.end() - 1;
        }
        slot->foreign += sign * amount.devertek;
        slot->home += sign * item.ertek;
    }
    return value;
}

TRow TMatchingWriter::BaseRow(const schema::BIZFEJ_Record& header) const
{
    TRow row;
    row.type = header.btip;
    row.number = QByteArray(header.bszam, 8);
    row.month = header.kdatum[2];
    row.day = header.kdatum[3];
    row.referencedType = header.htip;
    row.referencedNumber = QByteArray(header.hszam, 8);
    std::memcpy(&row.due, header.fdatum, 4);
    return row;
}

void TMatchingWriter::SettlementRow(const schema::BIZFEJ_Record& voucher, int32_t position, double value,
                                    const std::vector<TSlot>& amounts, bool withRow)
{
    handled_.insert(position);
    if (!withRow)
        return;
    settled_ += value;
    TRow row = BaseRow(voucher);
    row.settledHome = value;
    row.amounts = amounts;
    rows_.push_back(std::move(row));
}

double TMatchingWriter::Settlements(const schema::BIZFEJ_Record& invoice, bool withRows)
{
    const int first = p_.kind == 1 ? 3 : 4;
    const int second = p_.kind == 1 ? 7 : 8;
    double total = 0;
    auto count = [&](const schema::BIZFEJ_Record& voucher) {
        int32_t position = 0;
        references_->GetPosition(position);
        std::vector<TSlot> amounts;
        const double value = SettledValue(voucher, invoice.btip, amounts);
        total += value;
        SettlementRow(voucher, position, value, amounts, withRows);
    };
    schema::BIZFEJ_Record voucher{};
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, kVoucherKeyLength);
    if (QuietOp(*references_, op::kGetEqual, &voucher, sizeof voucher, 5, key)) {
        do {
            if (voucher.htip != invoice.btip || std::memcmp(voucher.hszam, invoice.bszam, 8) != 0
                || std::memcmp(voucher.hdatum + 1, invoice.bdatum, 3) != 0)
                break;
            const bool ofKind = voucher.btip == 9 || voucher.btip == first || voucher.btip == second;
            if (voucher.stat != 0 && ofKind && std::memcmp(voucher.ugyf, invoice.ugyf, 6) == 0)
                count(voucher);
        } while (QuietOp(*references_, op::kGetNext, &voucher, sizeof voucher, 5, key));
        return total;
    }
    // Nothing refers to the invoice: the settling vouchers carrying its number.
    for (int type : {first, second}) {
        uint8_t numberKey[255] = {uint8_t(type)};
        std::memcpy(numberKey + 1, invoice.bszam, 8);
        for (bool more = QuietOp(*references_, op::kGetGreaterOrEqual, &voucher, sizeof voucher, 0, numberKey);
             more && voucher.btip == type && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
             more = QuietOp(*references_, op::kGetNext, &voucher, sizeof voucher, 0, numberKey))
            if (voucher.stat != 0 && std::memcmp(voucher.ugyf, invoice.ugyf, 6) == 0)
                count(voucher);
    }
    return total;
}

void TMatchingWriter::Vouchers(int type)
{
    const int invoiceType = p_.kind;
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {uint8_t(type)};
    std::memcpy(key + 1, partner_.kod, 6);
    std::memset(key + 7, ' ', 8);
    for (bool more = QuietOp(*headers_, op::kGetGreaterOrEqual, &header, sizeof header, 2, key);
         more && header.btip == type && std::memcmp(header.ugyf, partner_.kod, 6) == 0;
         more = QuietOp(*headers_, op::kGetNext, &header, sizeof header, 2, key)) {
        run_.Progress([this] { return CurrencyMatchingText(partner_.kod, 6); });
        int32_t position = 0;
        headers_->GetPosition(position);
        if (header.stat == 0 || !InPeriod(header) || handled_.count(position))
            continue;
        const bool invoice = type == invoiceType;
        const int side = invoice ? (p_.kind == 1 ? 1 : 0) : (p_.kind == 1 ? 0 : 1);
        double home = 0;
        double foreign = 0;
        QByteArray currency;
        AccountValue(header, side, home, foreign, currency);
        if (home == 0)
            continue;
        if (invoice) {
            const double settled = Settlements(header, false);
            if (!p_.allInvoices && std::fabs(home - settled) <= p_.invoiceTolerance)
                continue;
            invoiced_ += home;
            TRow row = BaseRow(header);
            row.invoice = true;
            row.invoicedHome = home;
            row.invoicedForeign = foreign;
            row.currency = currency;
            rows_.push_back(std::move(row));
            handled_.insert(position);
            const double again = Settlements(header, true);
            TRow total;
            total.total = true;
            total.invoicedHome = home;
            total.settledHome = again;
            rows_.push_back(std::move(total));
            continue;
        }
        // A settling voucher of no listed invoice: its first item's currency with its whole value.
        std::vector<TSlot> amounts;
        schema::BIZTET_Record item{};
        schema::BIZDEV_Record amount{};
        if (ReadItem(header, 1, item) && ReadCurrency(item, amount))
            amounts.push_back({QByteArray(amount.dev, 3), amount.devertek, home});
        SettlementRow(header, position, home, amounts, true);
        TRow total;
        total.total = true;
        total.settledHome = home;
        rows_.push_back(std::move(total));
    }
}

double TMatchingWriter::BankRate(const QByteArray& currency, int type)
{
    const bool supplier = type == 2 || type == 4 || type == 6 || type == 8;
    const uint8_t today[4] = {p_.today.Century, p_.today.Year, p_.today.Month, p_.today.Day};
    char series[3];
    bool found = false;
    const double rate = vouchers::FindCurrencyRate(man_.Deviza(), p_.defaultBank, currency, supplier ? 'e' : 'v',
                                                   today, false, series, &found);
    // A rate of 1 would convert nothing: no rate, no converted amount.
    if (!found || rate <= 0) {
        if (toldMissing_.insert(currency).second)
            run_.Alert(Tr(QStringLiteral("rsNoarfolyam=A valuta árfolyam hiányzik")), CurrencyMatchingText(currency.constData(), 3));
        return 0;
    }
    return rate;
}

void TMatchingWriter::WriteTotals(const TCurrencyTotals& totals)
{
    if (totals.empty())
        return;
    TF1Pri& pri = *pri_;
    pri.NewLine();
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), int(totals.size()));
    pri.WriteCell(1, p_.texts.value(11), kTextKind);
    for (const auto& [code, sums] : totals) {
        pri.WriteCell(8, CurrencyMatchingText(code.constData(), 3), kTextKind);
        pri.WriteFloat(5, 2, sums.first, kCurrencyMatchingAmountKind);
        pri.WriteFloat(6, 2, sums.second, kCurrencyMatchingAmountKind);
        pri.WriteFloat(7, 2, sums.first - sums.second, kCurrencyMatchingAmountKind);
        pri.NewLine();
    }
}

void TMatchingWriter::WriteBlock()
{
    if (std::fabs(invoiced_) + std::fabs(settled_) < 0.01)
        return;
    if (!p_.allPartners && std::fabs(invoiced_ - settled_) <= p_.partnerTolerance)
        return;
    TF1Pri& pri = *pri_;
    pri.NewPage(false);
    anyBlock_ = true;
    TCurrencyTotals totals;
    QByteArray invoiceCurrency;
    double invoiceRate = 0;
    for (const TRow& row : rows_) {
        if (row.total) {
            pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, p_.texts.value(10), kTextKind);
            pri.WriteFloat(5, 2, row.invoicedHome, kCurrencyMatchingAmountKind);
            pri.WriteFloat(6, 2, row.settledHome, kCurrencyMatchingAmountKind);
            pri.WriteFloat(11, 2, row.invoicedHome - row.settledHome, kCurrencyMatchingAmountKind);
            pri.NewLine();
            pri.NewLine();
            continue;
        }
        pri.WriteInt(1, row.type, 0);
        pri.WriteCell(2, CurrencyMatchingText(row.number.constData(), 8), kTextKind);
        pri.WriteShortDate(3, 0, row.month, row.day, 2);
        // A voucher that refers to none shows no reference.
        if (row.referencedType != 0 || !CurrencyMatchingBlank(row.referencedNumber.constData(), 8))
            pri.WriteCell(4, QString::number(row.referencedType) + u' ' + CurrencyMatchingText(row.referencedNumber.constData(), 8),
                          kTextKind);
        if (row.invoice) {
            invoiceCurrency = row.currency;
            invoiceRate = row.invoicedForeign != 0 ? row.invoicedHome / row.invoicedForeign : 0;
            pri.WriteFloat(5, 2, row.invoicedForeign, kCurrencyMatchingAmountKind);
            pri.WriteFloat(7, 4, invoiceRate, kRateKind);
            pri.WriteCell(8, CurrencyMatchingText(row.currency.constData(), 3), kTextKind);
            pri.NewLine();
            pri.WriteFloat(5, 2, row.invoicedHome, kCurrencyMatchingAmountKind);
            pri.WriteCell(8, p_.homeCode, kTextKind);
            if (row.due.Month != 0)
                pri.WriteCell(12, TPrfStdDates::DatumToStr(row.due), kTextKind);
            pri.NewLine();
            totals[row.currency].first += row.invoicedForeign;
            continue;
        }
        for (const TSlot& slot : row.amounts) {
            if (slot.foreign == 0)
                break;
            pri.WriteFloat(6, 2, slot.foreign, kCurrencyMatchingAmountKind);
            pri.WriteFloat(7, 4, slot.home / slot.foreign, kRateKind);
            pri.WriteCell(8, CurrencyMatchingText(slot.currency.constData(), 3), kTextKind);
            // Another currency than the invoice's: back into the invoice's.
            if (!invoiceCurrency.isEmpty() && slot.currency != invoiceCurrency) {
                const double rate = p_.bankRate ? BankRate(invoiceCurrency, row.type) : invoiceRate;
                if (rate > 0) {
                    const double converted = slot.home / rate;
                    pri.WriteFloat(9, 2, converted, kCurrencyMatchingAmountKind);
                    pri.WriteFloat(10, 4, converted / slot.foreign, kRateKind);
                }
            }
            pri.NewLine();
            // A stand-alone settlement counts in its own currency.
            totals[invoiceCurrency.isEmpty() ? slot.currency : invoiceCurrency].second += slot.foreign;
        }
        pri.WriteFloat(6, 2, row.settledHome, kCurrencyMatchingAmountKind);
        pri.WriteCell(8, p_.homeCode, kTextKind);
        pri.NewLine();
    }
    WriteTotals(totals);
    for (const auto& [code, sums] : totals) {
        runTotals_[code].first += sums.first;
        runTotals_[code].second += sums.second;
    }
    if (run_.Options().pageFeed) {
        pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, CurrencyMatchingText(partner_.nev, sizeof partner_.nev).trimmed(), kTextKind);
        pri.WriteFloat(5, 2, invoiced_, kCurrencyMatchingAmountKind);
        pri.WriteFloat(6, 2, settled_, kCurrencyMatchingAmountKind);
        pri.WriteFloat(11, 2, invoiced_ - settled_, kCurrencyMatchingAmountKind);
        pri.NewLine();
        pri.NewLine();
    }
    grandInvoiced_ += invoiced_;
    grandSettled_ += settled_;
}

void TMatchingWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV73"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    const QString values[] = {
        CurrencyMatchingBlank(partner_.kod, 6) ? QString()
                               : CurrencyMatchingText(partner_.nev, sizeof partner_.nev).trimmed() + QStringLiteral(" [")
                                     + CurrencyMatchingText(partner_.kod, 6) + u']',
        p_.accountText, p_.jobText, p_.periodText};
    for (int i = 0; i < 4; ++i) {
        pri.WriteCell(2, p_.texts.value(1 + i), 7);
        pri.WriteCell(3, values[i], kTextKind);
        pri.NewLine();
    }
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(5), QStringLiteral("cccccccccccc"));
    pri.NewLine();
    pri.NewLine();
}

void TMatchingWriter::Execute()
{
    headers_ = man_.Bizfej();
    man_.ForceNew = true;
    references_ = man_.Bizfej();
    items_ = man_.Biztet();
    currencies_ = man_.Bizdev();
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(6),
                                    run_.Options().pageFeed);
    TTopFile& partners = *man_.Ugyfel();
    const bool toLast = p_.toPartner.trimmed().isEmpty();
    uint8_t key[255] = {};
    std::memcpy(key, p_.fromPartner.leftJustified(6, ' ').constData(), 6);
    const int first = p_.kind == 1 ? 3 : 4;
    const int second = p_.kind == 1 ? 7 : 8;
    for (bool more = QuietOp(partners, op::kGetGreaterOrEqual, &partner_, sizeof partner_, 0, key);
         more && (toLast || std::memcmp(partner_.kod, p_.toPartner.constData(), 6) <= 0);
         more = QuietOp(partners, op::kGetNext, &partner_, sizeof partner_, 0, key)) {
        if (run_.Stopped())
            return;
        rows_.clear();
        handled_.clear();
        invoiced_ = settled_ = 0;
        for (int type : {p_.kind, first, second})
            Vouchers(type);
        WriteBlock();
    }
    // A run without a block still shows its head, naming no partner.
    if (!anyBlock_) {
        std::memset(&partner_, ' ', sizeof partner_);
        pri_->NewPage(false);
    }
    WriteTotals(runTotals_);
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(9), kTextKind);
    pri.WriteFloat(5, 2, grandInvoiced_, kCurrencyMatchingAmountKind);
    pri.WriteFloat(6, 2, grandSettled_, kCurrencyMatchingAmountKind);
    pri.WriteFloat(11, 2, grandInvoiced_ - grandSettled_, kCurrencyMatchingAmountKind);
    pri.NewLine();
}

} // namespace

void TCurrencyMatching::Execute(listings::TListingRun& run)
{
    TMatchingWriter(params_, run).Execute();
}

} // namespace ledger
