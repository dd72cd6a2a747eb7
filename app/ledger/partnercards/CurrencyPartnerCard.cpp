/*
 * Lists partner accounts from the items that have a currency record, partner by partner in key
 * order. Execute opens the files and walks the partner range; for each partner WritePartner merges
 * the debit and credit sides into rows_ and the home sums, and WriteBlock writes them if the
 * balance passes the filter. Rows are collected before anything is written because that filter
 * needs the partner's final balance. Page heads are written through a callback that reads partner_
 * and heads_, so both must be set before a page begins. WriteGrandTotal closes a run that was not
 * stopped.
 */
#include "app/ledger/partnercards/CurrencyPartnerCard.h"

#include "app/ledger/LedgerSides.h"
#include "app/ledger/partnercards/PartnerSide.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopMirrored.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace ledger {
namespace {

namespace op = engine::op;

// An item's first 13 bytes, taken as they lie in the BIZTET record, are the key its currency
// record is found by.
constexpr int kCurrencyPartnerCardItemKeyLength = 13;
constexpr int kCurrencyLength = 3;
constexpr int kCurrencyPartnerCardAmountKind = 5;
constexpr int kCurrencyPartnerCardRateKind = 4;
constexpr int kCurrencyPartnerCardTextKind = 6;

// Takes an explicit length because the record fields have a fixed width and need not end in a zero
// byte.
QString CurrencyPartnerCardText(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

// One printed line. Number and currency stay in database bytes until written; balance is the
// partner's running home balance after this row.
struct TCurrencyPartnerCardRow {
    uint8_t type = 0;
    QByteArray number;
    uint8_t month = 0;
    uint8_t day = 0;
    QByteArray currency;
    bool debit = true;
    double home = 0;    // absolute
    double foreign = 0; // absolute
    double balance = 0;
};

// Foreign debit and credit totals by currency code, in code order.
using TCurrencyTotals = std::map<QByteArray, std::pair<double, double>>;

class TCurrencyCardWriter {
public:
    TCurrencyCardWriter(const TPartnerCardParams& params, listings::TListingRun& run)
        : p_(params), run_(run), man_(run.Man()),
          onePartner_(!params.fromPartner.trimmed().isEmpty() && params.fromPartner == params.toPartner)
    {
    }

    void Execute();

private:
    bool ReadCurrency(const schema::BIZTET_Record& item, schema::BIZDEV_Record& currency);
    bool WritePartner();
    void WriteBlock();
    void WriteCurrencyTotals(const TCurrencyTotals& totals);
    void WriteGrandTotal();
    void WritePageHead();

    // Held by reference: the parameters and the run must outlive the writer, as they do in
    // TCurrencyPartnerCard::Execute.
    const TPartnerCardParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    // True when both ends of the range name the same non-blank partner. The partner's total row is
    // then left out, as the grand total would repeat its home amounts.
    const bool onePartner_;
    std::unique_ptr<TF1Pri> pri_;
    TTopFile* currencies_ = nullptr;
    std::unique_ptr<TPartnerSide> debit_;
    std::unique_ptr<TPartnerSide> credit_;
    schema::UGYFEL_Record partner_{};
    QString heads_; // the column heads with "(DEV)" made the second currency's
    std::vector<TCurrencyPartnerCardRow> rows_;
    double partnerDebit_ = 0;
    double partnerCredit_ = 0;
    double grandDebit_ = 0;
    double grandCredit_ = 0;
    TCurrencyTotals runTotals_;
    bool blockWritten_ = false;
};

// Called twice for a listed item: by the sides' filter, to decide whether it takes part, and by
// WritePartner, to get the amounts. False means the item has no currency record.
bool TCurrencyCardWriter::ReadCurrency(const schema::BIZTET_Record& item, schema::BIZDEV_Record& currency)
{
    uint8_t key[255] = {};
    std::memcpy(key, &item, kCurrencyPartnerCardItemKeyLength);
    return QuietOp(*currencies_, op::kGetEqual, &currency, sizeof currency, 0, key);
}

// Returns false only when the run was stopped; nothing is written for that partner then. home and
// foreign gather the items of one voucher on one side until the last callback turns them into a
// row and clears them.
bool TCurrencyCardWriter::WritePartner()
{
    rows_.clear();
    partnerDebit_ = partnerCredit_ = 0;
    debit_->Start(partner_.kod);
    credit_->Start(partner_.kod);
    double home = 0;
    double foreign = 0;
    QByteArray currency;
    const bool merged = MergeSides(
        *debit_, *credit_,
        [this] {
            if (run_.Stopped())
                return true;
            run_.Progress([this] { return CurrencyPartnerCardText(partner_.kod, kPartnerLength); });
            return false;
        },
        [&](const schema::BIZTET_Record& item) {
            schema::BIZDEV_Record record{};
            ReadCurrency(item, record); // the side lists items with a currency record only
            home += item.ertek;
            foreign += record.devertek;
            currency = QByteArray(record.dev, kCurrencyLength);
        },
        [&](const schema::BIZTET_Record& last, bool debitSide) {
            // A negative sum moves to the other side as a positive amount: -300 on the debit side
            // becomes 300 credit, and -300 on the credit side becomes 300 debit. The home sum's
            // sign also decides the column of the foreign amount.
            const bool debitRow = (home >= 0) == debitSide;
            (debitRow ? partnerDebit_ : partnerCredit_) += std::fabs(home);
            // Home amounts that cancel out, such as 100 and -100, give no row and leave the
            // partner's sums unchanged.
            if (home != 0) {
                TCurrencyPartnerCardRow row;
                row.type = last.btip;
                row.number = QByteArray(last.bszam, sizeof last.bszam);
                row.month = last.kdatum[2];
                row.day = last.kdatum[3];
                row.currency = currency;
                row.debit = debitRow;
                row.home = std::fabs(home);
                row.foreign = std::fabs(foreign);
                // Taken after this row's amount has been added above: 500 debit followed by 200
                // credit gives balances of 500 and 300.
                row.balance = partnerDebit_ - partnerCredit_;
                rows_.push_back(std::move(row));
            }
            home = foreign = 0;
        });
    if (!merged)
        return false;
    if (!rows_.empty() && TPartnerCard::BlockWritten(p_, partnerDebit_ - partnerCredit_))
        WriteBlock();
    // Counts partners whose block was left out as well. With 500 debit and 500 credit, a threshold
    // of 0 and the choice Any, no block is written, yet both grand sums grow by 500.
    grandDebit_ += partnerDebit_;
    grandCredit_ += partnerCredit_;
    return true;
}

// Writes one line per currency and, for an empty map, nothing at all, not even the blank line.
// Currencies are never added together, so each keeps its own debit, credit and difference.
void TCurrencyCardWriter::WriteCurrencyTotals(const TCurrencyTotals& totals)
{
    if (totals.empty())
        return;
    TF1Pri& pri = *pri_;
    pri.NewLine();
    // Styles all the lines ahead at once, so the row count must match the number of passes through
    // the loop below.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), int(totals.size()));
    // Written before the loop, so the label stands only beside the first currency.
    pri.WriteCell(1, p_.texts.value(10), kCurrencyPartnerCardTextKind);
    for (const auto& [code, sums] : totals) {
        pri.WriteCell(4, CurrencyPartnerCardText(code.constData(), kCurrencyLength), kCurrencyPartnerCardTextKind);
        pri.WriteFloat(6, 2, sums.first, kCurrencyPartnerCardAmountKind);
        pri.WriteFloat(8, 2, sums.second, kCurrencyPartnerCardAmountKind);
        pri.WriteFloat(10, 2, sums.first - sums.second, kCurrencyPartnerCardAmountKind);
        pri.NewLine();
    }
}

void TCurrencyCardWriter::WriteBlock()
{
    TF1Pri& pri = *pri_;
    // The first block written needs a page whatever the options say; later ones start a new page
    // only with page feed. partner_ is already the partner of this block, so the head names the
    // right one.
    if (!blockWritten_ || run_.Options().pageFeed)
        pri.NewPage(false);
    blockWritten_ = true;
    TCurrencyTotals partnerTotals;
    for (const TCurrencyPartnerCardRow& row : rows_) {
        pri.WriteInt(1, row.type, 0);
        pri.WriteCell(2, CurrencyPartnerCardText(row.number.constData(), int(row.number.size())), kCurrencyPartnerCardTextKind);
        pri.WriteShortDate(3, 0, row.month, row.day, 2);
        pri.WriteCell(4, CurrencyPartnerCardText(row.currency.constData(), kCurrencyLength), kCurrencyPartnerCardTextKind);
        // The rate is worked out from the row's sums: 39500 home for 100 foreign gives 395.0000. A
        // foreign sum of zero prints 0 instead of dividing by it.
        pri.WriteFloat(5, 4, row.foreign != 0 ? row.home / row.foreign : 0, kCurrencyPartnerCardRateKind);
        // Debit rows fill columns 6 and 7, credit rows 8 and 9, foreign amount first and home
        // amount second.
        pri.WriteFloat(row.debit ? 6 : 8, 2, row.foreign, kCurrencyPartnerCardAmountKind);
        pri.WriteFloat(row.debit ? 7 : 9, 2, row.home, kCurrencyPartnerCardAmountKind);
        pri.WriteFloat(10, 2, row.balance, kCurrencyPartnerCardAmountKind);
        pri.NewLine();
        // A currency met for the first time starts from zero on both sides, as the map creates its
        // entry here.
        auto& sums = partnerTotals[row.currency];
        (row.debit ? sums.first : sums.second) += row.foreign;
    }
    WriteCurrencyTotals(partnerTotals);
    // Has to come before the single-partner return below, or the run's currency totals would stay
    // empty for such a card.
    for (const auto& [code, sums] : partnerTotals) {
        runTotals_[code].first += sums.first;
        runTotals_[code].second += sums.second;
    }
    if (onePartner_)
        return;
    // The partner's total has home amounts only; the foreign columns 6 and 8 stay empty because
    // the rows may be in different currencies.
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(2, CurrencyPartnerCardText(partner_.kod, kPartnerLength), kCurrencyPartnerCardTextKind);
    pri.WriteFloat(7, 2, partnerDebit_, kCurrencyPartnerCardAmountKind);
    pri.WriteFloat(9, 2, partnerCredit_, kCurrencyPartnerCardAmountKind);
    pri.WriteFloat(10, 2, partnerDebit_ - partnerCredit_, kCurrencyPartnerCardAmountKind);
    pri.NewLine();
}

void TCurrencyCardWriter::WriteGrandTotal()
{
    // The currency lines go first, so that the home total is the last row of the list.
    WriteCurrencyTotals(runTotals_);
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(9), kCurrencyPartnerCardTextKind);
    pri.WriteFloat(7, 2, grandDebit_, kCurrencyPartnerCardAmountKind);
    pri.WriteFloat(9, 2, grandCredit_, kCurrencyPartnerCardAmountKind);
    pri.WriteFloat(10, 2, grandDebit_ - grandCredit_, kCurrencyPartnerCardAmountKind);
    pri.NewLine();
}

void TCurrencyCardWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV71"));
    // Styles three rows in advance: partner, account and period, each ended by its own NewLine
    // below.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    pri.WriteCell(1, p_.texts.value(4), kCurrencyPartnerCardTextKind);
    pri.WriteCell(3,
                  CurrencyPartnerCardText(partner_.nev, sizeof partner_.nev).trimmed() + QStringLiteral(" [")
                      + CurrencyPartnerCardText(partner_.kod, kPartnerLength) + u']',
                  kCurrencyPartnerCardTextKind);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(5) + CurrencyPartnerCardText(p_.account.constData(), kAccountLength).trimmed(), kCurrencyPartnerCardTextKind);
    pri.NewLine();
    const QString period = TPrfStdDates::DatumToStr(p_.from) + u'-' + TPrfStdDates::DatumToStr(p_.to);
    pri.WriteCell(1, p_.texts.value(6) + period, kCurrencyPartnerCardTextKind);
    pri.WriteCell(3, period, kCurrencyPartnerCardTextKind);
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    // One format letter for each of the ten columns; a column added to the rows needs one here
    // too.
    pri.WriteRow(1, heads_, QStringLiteral("cccccccccc"));
    pri.NewLine();
}

void TCurrencyCardWriter::Execute()
{
    TTopFile& partners = *man_.Ugyfel();
    currencies_ = man_.Bizdev();
    TTopBiztet* debitFile = man_.Biztet();
    // Must be set between the two Biztet calls. The merge goes back and forth between the sides,
    // so each needs a file object with its own read position.
    man_.ForceNew = true;
    TTopBiztet* creditFile = man_.Biztet();
    // Only the items with a currency record take part.
    auto hasCurrency = [this](const schema::BIZTET_Record& item, bool) {
        schema::BIZDEV_Record record{};
        return ReadCurrency(item, record);
    };
    debit_ = std::make_unique<TPartnerSide>(*debitFile, true, p_, hasCurrency);
    credit_ = std::make_unique<TPartnerSide>(*creditFile, false, p_, hasCurrency);
    // The column heads have to be complete before the first page, because WritePageHead prints
    // heads_ as it stands.
    heads_ = p_.texts.value(7);
    debitFile->HeadStr(heads_, -1);
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(8),
                                    run_.Options().pageFeed);
    // A blank upper end leaves the range open, and the walk runs to the last partner.
    const bool toLast = p_.toPartner.trimmed().isEmpty();
    uint8_t key[255] = {};
    if (!p_.fromPartner.trimmed().isEmpty())
        std::memcpy(key, p_.fromPartner.constData(), kPartnerLength);
    uint16_t operation = op::kGetGreaterOrEqual;
    bool any = false;
    while (QuietOp(partners, operation, &partner_, sizeof partner_, 0, key)) {
        // Only the first read searches by key; from then on the walk steps from record to record.
        operation = op::kGetNext;
        // The upper end itself is included. The bytes are compared over the full kPartnerLength,
        // so a given toPartner must be at least that long.
        if (!toLast && std::memcmp(partner_.kod, p_.toPartner.constData(), kPartnerLength) > 0)
            break;
        any = true;
        // A stopped run leaves without a grand total, which would cover only part of the range;
        // blocks already written stay in the book.
        if (!WritePartner())
            return;
    }
    // A range above every partner lists nothing, not even a grand total.
    if (any)
        WriteGrandTotal();
}

} // namespace

void TCurrencyPartnerCard::Execute(listings::TListingRun& run)
{
    // A fresh writer for each run, so the totals start from zero and nothing carries over from an
    // earlier one.
    TCurrencyCardWriter(params_, run).Execute();
}

} // namespace ledger
