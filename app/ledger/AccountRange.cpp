#include "app/ledger/AccountRange.h"

#include "app/ledger/LedgerSides.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <memory>

namespace ledger {
namespace {

namespace op = engine::op;

// The first analytic account from the key on (first), or after the record's
// own account; false at the end of the chart.
bool NextAnalytic(TTopFile& accounts, schema::SZAMLA_Record& account, const QByteArray* from)
{
    uint8_t key[255] = {};
    std::memcpy(key, from ? from->constData() : account.kod, kAccountLength);
    uint16_t operation = from ? op::kGetGreaterOrEqual : op::kGetGreater;
    const bool saved = accounts.ErrorMsg;
    accounts.ErrorMsg = false;
    bool read = false;
    do {
        accounts.DataLen = sizeof account;
        read = accounts.btrv(operation, &account, 0, key) && accounts.Status == 0;
        operation = op::kGetNext;
    } while (read && account.tipus == 0);
    accounts.ErrorMsg = saved;
    return read;
}

bool Within(const schema::SZAMLA_Record& account, const QByteArray& to)
{
    return std::memcmp(account.kod, to.constData(), kAccountLength) <= 0;
}

} // namespace

QByteArray UnboundedToAccount()
{
    return QByteArray(kAccountLength, char(0xff));
}

int CountAnalyticAccounts(TTopFile& accounts, const QByteArray& from, const QByteArray& to, int limit)
{
    schema::SZAMLA_Record account{};
    int count = 0;
    for (bool found = NextAnalytic(accounts, account, &from); found && Within(account, to) && count <= limit;
         found = NextAnalytic(accounts, account, nullptr))
        ++count;
    return count;
}

void TAccountRange::Execute(listings::TListingRun& run)
{
    TTopFile& accounts = *run.Man().Szamla();
    schema::SZAMLA_Record account{};
    if (!NextAnalytic(accounts, account, &params_.fromAccount) || !Within(account, params_.toAccount))
        return;
    TCards cards(params_.card, run);
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(run.Book(), [&cards] { cards.WriteHead(); }, cards.Widths(),
                                   run.Options().pageFeed);
    cards.UseSheet(*pri);
    // Each finished sheet keeps the account's name its head gave it.
    if (params_.newSheets)
        pri->SheetName = QStringLiteral("NOT");
    bool first = true;
    do {
        if (run.Stopped())
            return;
        // The card is started before its first listed item only: an account
        // without one leaves no row, not even a day row.
        if (!cards.Open(QByteArrayView(account.kod, kAccountLength)))
            continue;
        if (first)
            pri->NewPage(false);
        else if (params_.newSheets)
            pri->NewPage(true);
        else
            cards.WriteHead();
        first = false;
        if (!cards.WriteItems())
            return;
        lastCard_ = QString::fromLatin1(account.kod, kAccountLength).trimmed();
    } while (NextAnalytic(accounts, account, nullptr) && Within(account, params_.toAccount));
}

} // namespace ledger
