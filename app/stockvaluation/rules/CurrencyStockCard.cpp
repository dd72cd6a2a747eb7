/*
 * Builds the card of a currency account: its debit and credit items merged by date, with running
 * sums in home and foreign currency and the average rate after each item. Two TStream objects walk
 * the same item file, one per side, and CurrencyCard keeps taking the earlier of their current
 * rows. CurrencyCardAccounts picks the accounts that carry the currency card flag.
 */
#include "app/stockvaluation/rules/CurrencyStockCard.h"

#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SZAMLA.h"

#include <cmath>
#include <cstring>

namespace stockvaluation {
namespace {

namespace op = engine::op;

constexpr int kDebitKey = 1;  // BIZTET: fk1, date
constexpr int kCreditKey = 2; // BIZTET: fk2, date
constexpr uint8_t kCurrencyCard = 0x02;

// Gives exactly eight bytes, padded with blanks or cut, because the callers copy and compare eight
// bytes without checking the length.
QByteArray Fixed8(const QByteArray& code) { return code.left(8).leftJustified(8, ' '); }

// One side of the account: the items of key 1 or 2 from the account on.
class TStream {
public:
    TStream(TTopMan& man, int key, const QByteArray& account) : key_(key), account_(account)
    {
        // Each stream needs its own handle, as both walk the same file at once and would otherwise
        // move each other's position.
        man.ForceNew = true;
        rows_ = man.Biztet();
        uint8_t buffer[255] = {};
        std::memcpy(buffer, account_.constData(), 8);
        on_ = rows_->btrv(op::kGetGreaterOrEqual, &row_, key_, buffer);
    }
    // On an item of the account.
    bool Live() const { return on_ && std::memcmp(Account(), account_.constData(), 8) == 0; }
    const schema::BIZTET_Record& Row() const { return row_; }
    // The item's posting date with its century, as the key sorts it.
    QByteArray Date() const { return QByteArray(reinterpret_cast<const char*>(row_.kdatum), 4); }
    void Next()
    {
        uint8_t buffer[255] = {};
        on_ = rows_->btrv(op::kGetNext, &row_, key_, buffer);
    }

private:
    const char* Account() const { return key_ == kDebitKey ? row_.fk1 : row_.fk2; }
    int key_;
    QByteArray account_;
    TTopFile* rows_ = nullptr;
    schema::BIZTET_Record row_{};
    bool on_ = false;
};

} // namespace

std::vector<TCardAccount> CurrencyCardAccounts(TTopMan& man, const std::vector<QByteArray>& bankAccounts)
{
    std::vector<TCardAccount> accounts;
    for (const QByteArray& code : bankAccounts) {
        schema::SZAMLA_Record account{};
        uint8_t key[255] = {};
        std::memcpy(key, Fixed8(code).constData(), 8);
        // Codes without a record or without the flag are silently left out; the others keep the
        // order of the input.
        if (man.Szamla()->btrv(op::kGetEqual, &account, 0, key) && (account.jelzo & kCurrencyCard))
            accounts.push_back({QByteArray(account.kod, 8), FromCp1250(QByteArrayView(account.nev, 40)).trimmed()});
    }
    return accounts;
}

std::vector<TCardRow> CurrencyCard(TTopMan& man, const QByteArray& account, const std::function<bool()>& step)
{
    const QByteArray code = Fixed8(account);
    TStream debit(man, kDebitKey, code);
    TStream credit(man, kCreditKey, code);
    std::vector<TCardRow> rows;
    double home = 0, currency = 0;
    while (debit.Live() || credit.Live()) {
        if (!step())
            break;
        // On equal dates the debit goes first, so the average after the credit already includes
        // that day's debit.
        const bool takeDebit = debit.Live() && (!credit.Live() || debit.Date() <= credit.Date());
        TStream& stream = takeDebit ? debit : credit;
        // Copied before Next(), which overwrites the stream's record.
        const schema::BIZTET_Record row = stream.Row();
        stream.Next();
        if (row.stat == 0)
            continue;
        TCardRow card;
        std::memcpy(card.key, &row, sizeof card.key);
        card.debit = takeDebit;
        card.home = row.ertek;
        home += takeDebit ? row.ertek : -row.ertek;
        schema::BIZDEV_Record foreign{};
        uint8_t key[255] = {};
        std::memcpy(key, &row, 13);
        card.hasCurrency = man.Bizdev()->btrv(op::kGetEqual, &foreign, 0, key);
        if (card.hasCurrency) {
            card.currency = foreign.devertek;
            currency += takeDebit ? foreign.devertek : -foreign.devertek;
            // A rate needs both amounts; the test also keeps a zero foreign amount out of the
            // division.
            if (row.ertek != 0 && foreign.devertek != 0) {
                card.hasRate = true;
                card.rate = row.ertek / foreign.devertek;
            }
        }
        if (currency <= 0)
            card.average = TAverage::BelowZero;
        else if (std::round(currency * 100) == 0)
            card.average = TAverage::Empty;
        else {
            card.average = TAverage::Rate;
            // A debit of 400000 for 1000 gives 400. After a credit of 205000 for 500, 195000 and
            // 500 remain, so the average becomes 390.
            card.averageRate = home / currency;
        }
        rows.push_back(card);
    }
    return rows;
}

} // namespace stockvaluation
