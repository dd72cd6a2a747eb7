/*
 * Links the interest calculation to the stored vouchers and the rate files. It finds and reads the
 * rate tables, decides whether an invoice may be charged, and gathers settlements or the open
 * amount for the functions of InterestRates. Those reads go through the shared Bizfej table, so a
 * caller walking the invoices needs a cursor of its own.
 */
#include "app/banking/reminders/rules/InvoiceInterest.h"

#include "app/vouchers/Settlements.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace reminders {
namespace {

namespace op = engine::op;
using vouchers::THeader;

constexpr int kCustomerSide = 1;
constexpr uint8_t kInvoiceInterestChargedBit = 0x01;

// The bytes 20, 24, 3, 5 give 2024-03-05; four zeros give an invalid date, for which
// InterestPeriods charges nothing.
QDate Date4(const uint8_t* d) { return QDate(d[0] * 100 + d[1], d[2], d[3]); }

QStringList RateFilesIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.startsWith(QLatin1String("kamat"), Qt::CaseInsensitive)
            && name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            paths << dir.filePath(name);
    return paths;
}

} // namespace

QStringList InterestRateFiles(const QString& dataFolder, const QString& programFolder)
{
    QStringList paths = RateFilesIn(dataFolder);
    // Compared by canonical path, so that one folder reached under two spellings is not listed
    // twice. The data folder's files come first.
    if (QDir(dataFolder).canonicalPath() != QDir(programFolder).canonicalPath())
        paths << RateFilesIn(programFolder);
    return paths;
}

bool ReadInterestRateFile(const QString& path, std::vector<TInterestRate>& rates)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A bad date in the file raises an exception from the parser. The assignment comes after
    // parsing, so `rates` keeps its old content then, as it does when the file cannot be opened.
    rates = ParseInterestRates(FromCp1250(file.readAll()));
    return true;
}

// Needs a nonzero stat, the customer invoice type, no earlier interest charge and a due date; the
// century byte alone does not count as a date.
bool IsChargeable(const THeader& invoice)
{
    return invoice.stat != 0 && invoice.btip == 1 && !(invoice.fejjel & kInvoiceInterestChargedBit)
           && (invoice.fdatum[1] || invoice.fdatum[2] || invoice.fdatum[3]);
}

TInvoiceInterest PaidInvoiceInterest(TTopMan& man, const std::vector<TInterestRate>& rates, const THeader& invoice)
{
    TTopFile& bizfej = *man.Bizfej();
    vouchers::TKiegyenlitList list;
    uint8_t latest[4] = {};
    vouchers::CollectVoucherSettlements(&bizfej, man.Biztet(), kCustomerSide, false, man.Bizdev(), list, true, latest,
                                        QByteArray(), invoice);
    std::vector<TSettlementPart> parts;
    // The list gives a key and an amount, so each settling voucher is read for its posting date.
    // One that is not found adds neither interest nor settled sum.
    for (const vouchers::TKiegyenlitRec& settlement : list) {
        THeader voucher = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, settlement.key, sizeof settlement.key);
        bizfej.DataLen = sizeof voucher;
        if (bizfej.btrv(op::kGetEqual, &voucher, 0, key))
            parts.push_back({Date4(voucher.kdatum), settlement.amount});
    }
    return PaidPartInterest(rates, Date4(invoice.fdatum), parts);
}

TInvoiceInterest UnpaidInvoiceInterest(TTopMan& man, const std::vector<TInterestRate>& rates, const THeader& invoice,
                                       QDate until, double& open)
{
    uint8_t latest[4] = {};
    // The open amount is handed back even when no interest arises, as the note collector tests it
    // separately.
    open = vouchers::GetVoucherOpenAmountAt(man.Bizfej(), man.Biztet(), man.Bizdev(), false, true, latest,
                                            QByteArray(), invoice, kCustomerSide);
    return UnpaidPartInterest(rates, Date4(invoice.fdatum), open, until);
}

} // namespace reminders
