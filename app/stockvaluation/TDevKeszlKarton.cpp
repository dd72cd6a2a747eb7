/*
 * Lets the user choose one of the bank accounts kept on a currency card and prints its card. The
 * constructor narrows the accounts of the "Bank" parameters to those with a card and fills the
 * combo box from them. PrepareRun copies the chosen account and the list's texts into a TCardWork,
 * whose Execute gets the rows from CurrencyCard and writes one line for each.
 */
#include "app/stockvaluation/TDevKeszlKarton.h"

#include "app/vouchers/BankCashParams.h"
#include "base/containers/TProcessBar.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/SZAMLA.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace stockvaluation {
namespace {

namespace op = engine::op;

constexpr int kTextKind = 6;
constexpr int kAmountKind = 5;

QString BelowZeroText()
{
    return Tr(QStringLiteral("rsDevKeszletNegativ=A deviza készlet nulla alá csökkent, nem értékelhetö"));
}

// Works on its own copies of account and texts, so the run doesn't read the window's fields.
class TCardWork : public listings::TListingWork {
public:
    TCardWork(TCardAccount account, QStringList texts) : account_(std::move(account)), texts_(std::move(texts)) {}

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        // Has to come before the printing, because the page head shows currency_.
        ReadCurrency(man);
        // The callback keeps the progress display moving and returns false once the user has
        // stopped the run, which tells CurrencyCard to give up.
        const std::vector<TCardRow> rows = CurrencyCard(man, account_.code, [&run] {
            run.Progress([] { return QString(); });
            return !run.Stopped();
        });
        // After a stop the rows may be incomplete, so none of them is printed.
        if (run.Stopped())
            return;
        // The texts are taken by position: 0 is the caption, 3 the column headings and 4 the
        // column layout. value() gives an empty string for a missing position, so a short text
        // list does no harm.
        TF1Pri pri(run.Book(), [this, &pri] { WritePageHead(pri); }, texts_.value(4), run.Options().pageFeed);
        pri.NewPage(false);
        for (const TCardRow& row : rows) {
            pri.WriteCell(1, BizIdShortText(row.key, u'b'), kTextKind);
            // Without a currency amount the cell stays empty, which a reader can tell from a real
            // 0.00; the rate below is treated alike.
            if (row.hasCurrency)
                pri.WriteFloat(2, 2, row.currency, kAmountKind);
            pri.WriteFloat(3, 2, row.home, kAmountKind);
            if (row.hasRate)
                pri.WriteFloat(4, 2, row.rate, kAmountKind);
            // The average has more outcomes than a number: a rate is printed, a stock below zero
            // gets its explanation in the same column, and in other cases the cell stays empty.
            if (row.average == TAverage::Rate)
                pri.WriteFloat(5, 2, row.averageRate, kAmountKind);
            else if (row.average == TAverage::BelowZero)
                pri.WriteCell(5, BelowZeroText(), kTextKind);
            pri.NewLine();
        }
    }

private:
    void ReadCurrency(TTopMan& man)
    {
        schema::SZAMLA_Record account{};
        uint8_t key[255] = {};
        std::memcpy(key, account_.code.constData(), 8);
        // For an account that isn't found currency_ stays empty and the card is printed without
        // it.
        if (!man.Szamla()->btrv(op::kGetEqual, &account, 0, key))
            return;
        schema::DEVIZA_Record currency{};
        std::memset(key, 0, sizeof key);
        std::memcpy(key, account.deviza, 3);
        // Only the first three bytes of the key are filled, so the search may land on the next
        // currency; the comparison accepts the record only for the account's own code. An iso of
        // EUR with the number 978 gives "EUR (978)".
        if (man.Deviza()->btrv(op::kGetGreaterOrEqual, &currency, 1, key)
            && std::memcmp(currency.szam, account.deviza, 3) == 0)
            currency_ = FromCp1250(QByteArrayView(currency.iso, 3)).trimmed() + QStringLiteral(" (")
                        + FromCp1250(QByteArrayView(currency.szam, 3)).trimmed() + u')';
    }

    void WritePageHead(TF1Pri& pri)
    {
        pri.WritePageHeader(texts_.value(0), QStringLiteral("DevKart"));
        const int first = pri.Book->Row();
        pri.WriteCell(1, texts_.value(1) + account_.name, kTextKind);
        pri.NewLine();
        pri.WriteCell(1, texts_.value(1) + currency_, kTextKind);
        pri.StyleInfoRows(1, pri.ColCount, first, 2);
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteRow(1, texts_.value(3), QStringLiteral("ccccc"));
        pri.NewLine();
    }

    TCardAccount account_;
    QStringList texts_;
    QString currency_;
};

} // namespace

TDevKeszlKarton::TDevKeszlKarton(QWidget* owner)
    : TListingForm(owner, QStringLiteral("DevKeszlKarton"), QStringLiteral("DevKeszlKarton"),
                   QStringLiteral("devkart"), {}, false)
{
    vouchers::TBankCashEntries entries{};
    uint8_t idLength = 3, count = 0;
    vouchers::LoadBankCashParams(QStringLiteral("Bank"), entries, idLength, count);
    std::vector<QByteArray> codes;
    for (int n = 0; n < count; ++n)
        codes.push_back(entries[size_t(n)].account);
    // Needed only while the accounts are collected; the run later uses the table manager of its
    // TListingRun.
    TTopMan man;
    accounts_ = CurrencyCardAccounts(man, codes);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Bankszámla:"), ParamGroup));
    Bankszamla = new QComboBox(ParamGroup);
    Bankszamla->setObjectName(QStringLiteral("Bankszamla"));
    // The combo box gets the accounts in the order of accounts_, and PrepareRun relies on that to
    // use the combo index for the vector. Sorting or filtering one of them alone would print the
    // wrong account.
    for (const TCardAccount& account : accounts_)
        Bankszamla->addItem(account.name, account.code);
    row->addWidget(Bankszamla, 1);
    ParamLayout->addLayout(row);
    resize(460, 220);
    if (accounts_.empty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNincsDevKarton=Nincs kartonon nyilvántartott deviza")));
        // The window is still under construction here, so the closing is queued and happens once
        // the event loop runs.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    Bankszamla->setCurrentIndex(0);
    Bankszamla->setFocus();
}

std::unique_ptr<listings::TListingWork> TDevKeszlKarton::PrepareRun()
{
    const int index = Bankszamla->currentIndex();
    // An empty combo box has index -1; no work is returned then.
    if (index < 0 || index >= int(accounts_.size()))
        return nullptr;
    return std::make_unique<TCardWork>(accounts_[size_t(index)], ListTexts);
}

QWidget* CreateDevKeszlKarton(QWidget* owner) { return new TDevKeszlKarton(owner ? owner->window() : nullptr); }

} // namespace stockvaluation
