/*
 * Builds the currency rows in two passes over the same rate file: a walk along key 1 that creates
 * the rows and looks up their banks, then a pass over the finished rows that asks for today's two
 * rates. The three raw bytes of the currency number travel with the row as item data, because the
 * second pass and the caller both need them unconverted. After the dialog closes, the chosen
 * values are still read from the tree's current item, so they must be fetched while the form
 * exists.
 */
#include "app/picklists/currency/TDevListaForm.h"

#include "app/vouchers/CurrencyRates.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BANKXX.h"
#include "schema/records/DEVIZA.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Item data role on column 0 that holds the currency number as raw bytes.
constexpr int NumberRole = Qt::UserRole;

// The length is passed explicitly because record fields are fixed-width and need not end in a zero
// byte.
QString FieldText(const char* field, int length)
{
    return PrfStd().FromDbText(QByteArrayView(field, length)).trimmed();
}

} // namespace

TDevListaForm::TDevListaForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DevListaForm"));
    setWindowTitle(QStringLiteral("Devizák"));
    resize(491, 300);
    auto* layout = new QVBoxLayout(this);
    Lista = new QTreeWidget(this);
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Deviza"), QStringLiteral("Vétel"), QStringLiteral("Eladás"),
                            QStringLiteral("Bank neve"), QStringLiteral("Bank PFJ")});
    Lista->setColumnWidth(1, 100);
    Lista->setColumnWidth(2, 100);
    Lista->setColumnWidth(3, 150);
    Lista->setColumnWidth(4, 70);
    layout->addWidget(Lista);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TDevListaForm::BtnRendben1Click);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &TDevListaForm::BtnRendben1Click);
}

void TDevListaForm::showEvent(QShowEvent* event)
{
    // Cleared at each showing, so that cancelling now does not leave the true of an earlier
    // choice.
    Chosen = false;
    if (!filled_)
        Fill();
    if (Lista->topLevelItemCount() > 0)
        Lista->setCurrentItem(Lista->topLevelItem(0));
    Lista->setFocus();
    QDialog::showEvent(event);
}

void TDevListaForm::Fill()
{
    // Set before the file test: a first showing without a rate file counts as the filling too, and
    // the list then stays empty.
    filled_ = true;
    Lista->clear();
    if (Deviza == nullptr)
        return;
    schema::DEVIZA_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    char last[3] = {0, 0, 0};
    bool any = false;
    const bool saved = Deviza->ErrorMsg;
    // The walk ends on a failed read at the end of the file, which must not raise an error box.
    Deviza->ErrorMsg = false;
    Deviza->DataLen = sizeof record;
    for (bool found = Deviza->btrv(engine::op::kGetFirst, &record, 1, key); found && Deviza->Status == 0;
         found = Deviza->btrv(engine::op::kGetNext, &record, 1, key)) {
        // Set again before the duplicate test, so that the read after a skipped record also offers
        // the full buffer length.
        Deviza->DataLen = sizeof record;
        // Compares neighbours only, so one row per number relies on key 1 delivering equal numbers
        // together: 840, 840, 978 gives two rows. The flag keeps a first record from being taken
        // for a repeat of the zeros that last starts with.
        if (any && std::memcmp(last, record.szam, sizeof last) == 0)
            continue;
        any = true;
        std::memcpy(last, record.szam, sizeof last);
        auto* item = new QTreeWidgetItem(Lista);
        item->setText(0, FieldText(record.iso, sizeof record.iso));
        item->setData(0, NumberRole, QByteArray(record.szam, 3));
        if (Bankxx != nullptr) {
            schema::BANKXX_Record bank{};
            uint8_t bankKey[engine::kMaxKeyLength] = {};
            std::memcpy(bankKey, record.bank, sizeof record.bank);
            Bankxx->ErrorMsg = false;
            Bankxx->DataLen = sizeof bank;
            // A bank that is not found leaves both bank columns empty; the currency row stays.
            if (Bankxx->btrv(engine::op::kGetEqual, &bank, 0, bankKey) && Bankxx->Status == 0) {
                item->setText(3, FieldText(bank.nev, sizeof bank.nev));
                item->setText(4, FieldText(bank.kod, sizeof bank.kod));
            }
        }
    }
    Deviza->ErrorMsg = saved;
    const uint8_t today[4] = {TPrfStdDates::Today.Century, TPrfStdDates::Today.Year, TPrfStdDates::Today.Month,
                              TPrfStdDates::Today.Day};
    // Kept out of the walk above, because PickCurrencyRate gets the same file object and a read
    // through it could move the position kGetNext continues from.
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Lista->topLevelItem(i);
        const QByteArray number = item->data(0, NumberRole).toByteArray();
        for (int column : {1, 2}) {
            const float rate = vouchers::PickCurrencyRate(Deviza, number, column == 1 ? 'v' : 'e', false, today);
            // Four decimals, padded on the left to 12 characters: 395.5 becomes "395.5000" with
            // four blanks before it.
            item->setText(column, QString::number(double(rate), 'f', 4).rightJustified(12));
            item->setTextAlignment(column, Qt::AlignRight);
        }
    }
}

// Reached from the button and from a double-click. Without a current row the dialog stays open.
void TDevListaForm::BtnRendben1Click()
{
    if (Lista->currentItem() == nullptr)
        return;
    Chosen = true;
    accept();
}

QString TDevListaForm::ChosenIso() const
{
    return Lista->currentItem() ? Lista->currentItem()->text(0) : QString();
}

QString TDevListaForm::ChosenBankName() const
{
    return Lista->currentItem() ? Lista->currentItem()->text(3) : QString();
}

TDevData TDevListaForm::ChosenData() const
{
    TDevData data;
    if (Lista->currentItem() != nullptr) {
        const QByteArray number = Lista->currentItem()->data(0, NumberRole).toByteArray();
        // Copies at most the three bytes Number can hold; without a current row it keeps its three
        // zeros.
        std::memcpy(data.Number, number.constData(), std::min<size_t>(3, size_t(number.size())));
    }
    return data;
}
