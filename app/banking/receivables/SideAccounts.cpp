/*
 * Reads the account codes set for the customer or supplier side, pairs them with their names from
 * the ledger, and shows a list of accounts as ticked boxes.
 */
#include "app/banking/receivables/SideAccounts.h"

#include "app/vouchers/AccountSums.h"
#include "base/containers/TXCheckGroup.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <cstring>

namespace receivables {

std::vector<std::pair<QByteArray, QString>> SideAccounts(TTopMan& man, int kind)
{
    std::vector<std::pair<QByteArray, QString>> accounts;
    vouchers::TAccountList list;
    vouchers::LoadAccountList(list, kind);
    TTopFile& ledger = *man.Szamla();
    for (const QByteArray& account : list) {
        // The first empty slot ends the list.
        if (account.isEmpty())
            break;
        schema::SZAMLA_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // The key is eight characters padded with blanks: 3111 is looked up as 3111 and four
        // blanks.
        const QByteArray code = account.left(8).leftJustified(8, ' ');
        std::memcpy(key, code.constData(), 8);
        ledger.DataLen = sizeof record;
        accounts.emplace_back(account, ledger.btrv(engine::op::kGetEqual, &record, 0, key)
                                           ? FromCp1250(QByteArrayView(record.nev, 40)).trimmed()
                                           : QString());
    }
    return accounts;
}

void ShowAccountBoxes(TXCheckGroup& group, const QStringList& accounts)
{
    // Up to eight lines, more accounts in further columns.
    constexpr int kLines = 8;
    const int count = int(accounts.size());
    // Nine accounts give (9 + 7) / 8 = 2 columns; two columns then need (9 + 1) / 2 = 5 lines and
    // a height of 24 * 5 + 24 = 144.
    group.SetColumns((count + kLines - 1) / kLines);
    group.SetItems(accounts);
    for (int i = 0; i < count; ++i)
        group.SetChecked(i, true);
    // A line a box below the title, as the listing frame gives its switches.
    constexpr int kLine = 24;
    const int lines = (count + group.Columns() - 1) / group.Columns();
    group.setMinimumHeight(count == 0 ? 0 : kLine * lines + kLine);
}

} // namespace receivables
