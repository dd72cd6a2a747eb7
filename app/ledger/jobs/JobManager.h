// The rules of the job-number manager (FKV685): which vouchers were booked
// on a job number or a job-number mask in a period, which of their items
// count, what role a voucher plays, and the sums of the balance, article
// and production pages. Job numbers, masks and dates are matched in code,
// never spliced into a filter text.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace costs {
class TKltg;
}
class TTopMan;

namespace ledger::jobs {

constexpr int kJobCodeLength = 12;

// The 12-byte key of a voucher: type, number and date.
using TVoucherKey = QByteArray;
TVoucherKey VoucherKeyOf(const void* record);

// What the manager shows: one job number (list mode) or the code a mask
// gave (mask mode, where "*" stands for any character), over a period of
// posting or fulfilment dates.
struct TJobChoice {
    bool byMask = false;
    QByteArray code; // 12 bytes, blank-padded; empty: nothing chosen
    PackedDate from;
    PackedDate to;
    bool byFulfilment = false;
};

QByteArray JobCode(QByteArrayView text);
// Whether an item's job number is the chosen one (mask mode: fits it).
bool JobItemMatches(const TJobChoice& choice, const schema::BIZTET_Record& item);

// The distinct codes that a mask makes of the job numbers, in key order,
// each with its name when it is itself a job number.
std::vector<std::pair<QByteArray, QString>> MaskJobCodes(TTopMan& man, const QString& mask);

// The keys of the vouchers with an item of the choice in the period, each
// once. One job number is read by key 8 from its code, a mask by the whole
// file in physical order; progress(done, total) is told on the way.
std::set<TVoucherKey> LoadJobVouchers(TTopMan& man, const TJobChoice& choice,
                                      const std::function<void(int, int)>& progress = {});

// Each item that counts: of every loaded voucher whose header exists and is
// not void, the items 1 to its item count that exist and match the choice.
void ForSelectedItems(TTopMan& man, const std::set<TVoucherKey>& vouchers, const TJobChoice& choice,
                      const std::function<void(const schema::BIZFEJ_Record&, const schema::BIZTET_Record&)>& take);

// The settings the role of a voucher is told by.
struct TRoleSettings {
    QByteArray revenuePrefix;     // ERT arbevetel, trimmed
    QByteArray subcontractPrefix; // ERT alvallalk, trimmed
    QList<QByteArray> bankAccounts;
    std::function<bool(int type, const QByteArray& article, int movement)> isAdvance;
};

// The text line (15 to 22) naming the role of a voucher with its first item.
int VoucherRoleLine(const schema::BIZFEJ_Record& header, const schema::BIZTET_Record* firstItem,
                    const TRoleSettings& settings);

// One row of the vouchers page.
struct TVoucherRow {
    TVoucherKey key;
    QString id;
    QString partner;
    QString reference;
    QString role;
    QString date;
};
// Headers that are missing or void give no row. texts: the list text lines.
std::vector<TVoucherRow> VoucherRows(TTopMan& man, const std::set<TVoucherKey>& vouchers,
                                     const TRoleSettings& settings, const QStringList& texts);

// The value of an item: the purchase value of the cost calculator for
// types 0, 2, 8 and 13, else the amount; a type 12 item of no amount
// takes its invoiced value. Without a calculator the amount.
double ItemValue(costs::TKltg* costs, const schema::BIZTET_Record& item);

// The movement code an item is classified by: its own, or for a storno
// (type 9) that of the same line of the voucher it reverses; none when that
// item cannot be read.
std::optional<uint16_t> ClassifyingMovement(TTopMan& man, const schema::BIZFEJ_Record& header,
                                            const schema::BIZTET_Record& item);

struct TDebitCredit {
    double debit = 0;
    double credit = 0;
};
// Debit and credit per account of the items of admitted voucher types; a
// negative amount counts on the other side.
std::map<QByteArray, TDebitCredit> AccountBalances(TTopMan& man, const std::set<TVoucherKey>& vouchers,
                                                   const TJobChoice& choice,
                                                   const std::function<bool(int)>& includeType);

struct TArticleMoves {
    double inQuantity = 0;
    double inValue = 0;
    double outQuantity = 0;
    double outValue = 0;
};
// Incoming and outgoing quantity and value per product or service article,
// by the stock factor times the movement's direction.
std::map<QByteArray, TArticleMoves> ArticleMovements(TTopMan& man, const std::set<TVoucherKey>& vouchers,
                                                     const TJobChoice& choice,
                                                     const std::function<double(const schema::BIZTET_Record&)>& value);

// Movement groups of a production variant: 1 in, 2 production, 3 stock, 4 out.
using TMovementGroups = std::map<uint16_t, int>;
struct TMovementVariant {
    QString title;
    QString path;
};
// The variant files "ELIS05??.PAR" of a folder, sorted by title.
std::vector<TMovementVariant> MovementVariants(const QString& folder);
// The groups of a variant file; a file that cannot be opened gives none, a
// missing section ends the reading with the codes read so far.
TMovementGroups ReadMovementGroups(const QString& path);

struct TQuantityValue {
    double quantity = 0;
    double value = 0;
};
// The price type (0 to 8) of the groups 1 to 3; group 4 always takes 0.
using TGroupPriceTypes = std::array<int, 3>;
// Quantity and value per article and movement group.
std::map<std::pair<QByteArray, int>, TQuantityValue>
ProductionSummary(TTopMan& man, const std::set<TVoucherKey>& vouchers, const TJobChoice& choice,
                  const TMovementGroups& groups, const TGroupPriceTypes& priceTypes,
                  const std::function<double(const schema::BIZTET_Record&)>& value);

} // namespace ledger::jobs
