/*
 * Matches a partner's open invoices against one received amount. Leaving the partner field fills
 * rows_ through banking::LoadOpenInvoices; rows_ holds the data, and the grid is a picture of it
 * drawn by ShowRows and ShowRow. A cell edit goes through CellExit, which changes the row only if
 * the entry is accepted. Loading, editing and deleting all end in CheckMatchingTable, which
 * enables the confirm button when the rows agree with the amount field in use. The showing_ flag
 * keeps the form's own drawing from being taken for user edits.
 */
#include "app/banking/statements/TfrmFKW321B1.h"

#include "app/vouchers/CurrencyRates.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;

// Writes a plain decimal point and no digit grouping, so AmountOf reads the cell text back
// unchanged.
QString TfrmFKW321B1Amount(double value)
{
    return QString::number(value, 'f', 2);
}

// Accepts a decimal comma and spaces between the digits: "1 234,50" becomes "1234.50" and gives
// 1234.5. Text that is not a number gives 0, without any message.
double AmountOf(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(u' ');
    plain.replace(u',', u'.');
    return plain.toDouble();
}

TSuperIO* AmountField(QWidget* owner, const char* name, const QString& postScript)
{
    auto* field = new TSuperIO(owner);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(true);
    field->SetCaption(QStringLiteral("Összeg:"));
    field->SetCaptionWidth(90);
    field->SetValueType(u'n');
    field->SetValueDec(2);
    field->SetMaxLength(15);
    field->SetPostScriptEnabled(true);
    field->SetPostScript(postScript);
    field->setFixedSize(300, 22);
    return field;
}

} // namespace

TfrmFKW321B1::TfrmFKW321B1(QWidget* owner, const QByteArray& statementAccount, const QByteArray& statementCurrency)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFKW321B1"));
    setWindowTitle(QStringLiteral("Kipontozás tábla"));
    const QByteArray home = ToCp1250(Sysr().homedev).leftJustified(3, ' ', true);
    setup_.statementAccount = statementAccount.leftJustified(8, ' ', true);
    setup_.homeCurrency = home;
    // Both codes are padded or cut to three characters before they are compared, so trailing
    // blanks make no difference. With home currency HUF, a statement in EUR turns currency mode
    // on; a blank code or "HUF" leaves it off, and the statement then counts as one in the home
    // currency.
    currencyMode_ = !statementCurrency.trimmed().isEmpty() && statementCurrency.leftJustified(3, ' ', true) != home;
    setup_.statementCurrency = currencyMode_ ? statementCurrency.leftJustified(3, ' ', true) : home;
    uint8_t today[4];
    std::memcpy(today, &TPrfStdDates::Today, sizeof today);
    // The invoice loading and the later cell edits both calculate with setup_, so its rate and
    // account list are filled before a partner can be entered.
    setup_.buyingRate = vouchers::GetCurrencyRate(man_.Deviza(), 'v', today, setup_.statementCurrency, false);
    vouchers::LoadAccountList(setup_.customerAccounts, 0);

    auto* layout = new QVBoxLayout(this);
    ioUgyfelKod = new TSuperIO(this);
    ioUgyfelKod->setObjectName(QStringLiteral("ioUgyfelKod"));
    ioUgyfelKod->SetCaptionEnabled(true);
    ioUgyfelKod->SetCaption(QStringLiteral("Ügyfél kód:"));
    ioUgyfelKod->SetCaptionWidth(90);
    ioUgyfelKod->SetEditEnabled(true);
    ioUgyfelKod->SetMaxLength(6);
    ioUgyfelKod->SetPostScriptEnabled(true);
    ioUgyfelKod->setFixedSize(400, 22);
    // Every exit from the field reads the invoices again and replaces rows_, so codes and amounts
    // already entered in the table are lost even if the partner code stayed the same.
    ioUgyfelKod->OnExit = [this](TCustomSuperIO*) {
        LoadOpenInvoices();
        return true;
    };
    layout->addWidget(ioUgyfelKod);
    auto* amounts = new QHBoxLayout;
    ioHomDev = AmountField(this, "ioHomDev", FromCp1250(home));
    ioDev = AmountField(this, "ioDev", FromCp1250(setup_.statementCurrency));
    // Just one of the two amounts can be typed, the one CheckMatchingTable compares with the rows.
    ioHomDev->SetEditEnabled(!currencyMode_);
    ioDev->SetEditEnabled(currencyMode_);
    // The slot uses BtnRendben without a null check, and that button is created further down;
    // nothing in between may change either amount.
    connect(ioHomDev, &TSuperIO::OnChange, this, &TfrmFKW321B1::CheckMatchingTable);
    connect(ioDev, &TSuperIO::OnChange, this, &TfrmFKW321B1::CheckMatchingTable);
    ioDev->OnExit = [this](TCustomSuperIO*) {
        // The home amount follows at the middle rate of the working day.
        uint8_t today[4];
        std::memcpy(today, &TPrfStdDates::Today, sizeof today);
        ioHomDev->SetAsDouble(ioDev->GetAsDouble()
                              * vouchers::GetCurrencyRate(man_.Deviza(), 'k', today, setup_.statementCurrency, false));
        return true;
    };
    amounts->addWidget(ioHomDev);
    amounts->addWidget(ioDev);
    amounts->addStretch();
    layout->addLayout(amounts);

    sgTetelek = new QTableWidget(1, ColumnCount, this);
    sgTetelek->setObjectName(QStringLiteral("sgTetelek"));
    sgTetelek->setHorizontalHeaderLabels({QStringLiteral("Bizonylat azonosító"), QStringLiteral("Deviza"),
                                          QStringLiteral("DEV"), FromCp1250(home), QStringLiteral("Érték"),
                                          QStringLiteral("DEV"), QStringLiteral("B.T."), QStringLiteral("Kontírkód"),
                                          QStringLiteral("Tartozik"), QStringLiteral("Követel")});
    sgTetelek->verticalHeader()->hide();
    sgTetelek->setEnabled(false);
    // cellChanged also fires when the program fills cells, hence the test of showing_. The row
    // test covers the blank line that stays in the grid while rows_ is empty.
    connect(sgTetelek, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (showing_ || row < 0 || row >= int(rows_.size()))
            return;
        // The text is passed as a copy of the cell's string, which matters because an accepted
        // edit makes ShowRow replace the item. After a refusal the item is still the same one, and
        // it is reopened with what the user typed.
        if (!CellExit(row, col, sgTetelek->item(row, col)->text())) {
            sgTetelek->setCurrentCell(row, col);
            sgTetelek->editItem(sgTetelek->item(row, col));
        }
    });
    layout->addWidget(sgTetelek);

    auto* buttons = new QHBoxLayout;
    BtnTorol = new TBtnTorol(this);
    BtnTorol->setObjectName(QStringLiteral("BtnTorol"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->ModalResult = mrOk;
    BtnRendben->setEnabled(false);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    BtnPardon->ModalResult = mrCancel;
    connect(BtnTorol, &QPushButton::clicked, this, &TfrmFKW321B1::BtnTorolClick);
    buttons->addWidget(BtnTorol);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(900, 360);
    LoadFormPlacement(this);
}

TfrmFKW321B1::~TfrmFKW321B1()
{
    SaveFormPlacement(this);
}

void TfrmFKW321B1::LoadOpenInvoices()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray partner = ToCp1250(ioUgyfelKod->Text().trimmed());
    schema::UGYFEL_Record record{};
    uint8_t key[255] = {};
    // The key is the partner code blank-padded to exactly six bytes; a shorter copy would leave
    // zero bytes where the lookup expects blanks.
    std::memcpy(key, partner.leftJustified(6, ' ', true).constData(), 6);
    man_.Ugyfel()->DataLen = sizeof record;
    if (!partner.isEmpty() && man_.Ugyfel()->btrv(op::kGetEqual, &record, 0, key))
        ioUgyfelKod->SetPostScript(FromCp1250(QByteArrayView(record.nev, sizeof record.nev)).trimmed());
    // An empty partner code clears the table instead of searching for a blank partner.
    rows_ = partner.isEmpty() ? std::vector<banking::TMatchRow>{}
                              : banking::LoadOpenInvoices(man_, partner, setup_);
    ShowRows();
    QGuiApplication::restoreOverrideCursor();
    CheckMatchingTable();
}

void TfrmFKW321B1::ShowRows()
{
    showing_ = true;
    sgTetelek->clearContents();
    // The grid keeps at least one line, so with no invoices it shows a blank, disabled row that
    // has no counterpart in rows_.
    sgTetelek->setRowCount(std::max<int>(1, int(rows_.size())));
    for (int r = 0; r < int(rows_.size()); ++r)
        ShowRow(r);
    showing_ = false;
    sgTetelek->setEnabled(!rows_.empty());
}

void TfrmFKW321B1::ShowRow(int index)
{
    const banking::TMatchRow& row = rows_[size_t(index)];
    // The order of the texts must follow TColumn, because the loop below uses the column number as
    // the index into this list.
    const QStringList cells = {row.id, TfrmFKW321B1Amount(row.currencyOpen), FromCp1250(row.invoiceCurrency), TfrmFKW321B1Amount(row.homeOpen),
                               TfrmFKW321B1Amount(row.value), FromCp1250(row.statementCurrency), QString(QLatin1Char(row.type)),
                               FromCp1250(row.code).trimmed(), FromCp1250(row.debit).trimmed(),
                               FromCp1250(row.credit).trimmed()};
    // ShowRow runs both inside ShowRows and alone after an edit. Putting the earlier value back,
    // not false, keeps the suppression alive until ShowRows itself ends it.
    const bool wasShowing = showing_;
    showing_ = true;
    for (int col = 0; col < ColumnCount; ++col) {
        auto* cell = new QTableWidgetItem(cells[col]);
        const bool editable = col == ColCurrencyOpen || col == ColHomeOpen || col == ColValue || col == ColCode
            || col == ColCredit;
        if (!editable)
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        // The table takes ownership of the new item and deletes the one it replaces, so no item
        // pointer may be kept across this call.
        sgTetelek->setItem(index, col, cell);
    }
    showing_ = wasShowing;
}

// Works on the row first and redraws afterwards, since one entry can change several cells. A
// refused entry leaves the row at its last accepted values.
bool TfrmFKW321B1::CellExit(int index, int col, const QString& text)
{
    banking::TMatchRow& row = rows_[size_t(index)];
    bool accepted = true;
    switch (col) {
    case ColCurrencyOpen:
        // The old amount is passed along because the row's rate is derived from it; home amount
        // and value are recalculated with the new one.
        banking::CurrencyAmountChanged(row, row.currencyOpen, AmountOf(text), setup_);
        break;
    case ColHomeOpen:
        // Only the home amount changes here, but it shifts the rate a later currency edit works
        // with: 100 at 40000 corrected to 41000 continues at 410 instead of 400.
        row.homeOpen = AmountOf(text);
        break;
    case ColValue:
        row.value = AmountOf(text);
        break;
    case ColCode: {
        schema::MOZGAS_Record movement{};
        uint8_t key[255] = {};
        const uint16_t code = uint16_t(text.trimmed().toUInt());
        std::memcpy(key, &code, sizeof code);
        man_.Mozgas()->DataLen = sizeof movement;
        // Three conditions apply: the code exists, it is marked valid, and the first three
        // characters of its fk1 equal those of the statement account. For account 3841 the
        // movement's fk1 must therefore begin with 384. The transfer code in tfkv is exempt from
        // the account condition only.
        if (!man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key)) {
            PrfStd().Alert(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")), text);
            accepted = false;
        } else if (!movement.ervenyes
                   || (code != Sysr().tfkv && QByteArrayView(movement.fk1, 3) != setup_.statementAccount.left(3))) {
            PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), text);
            accepted = false;
        } else {
            // The code is stored in its numeric form, so "007" becomes "7". The credit account is
            // overwritten with the movement's own, which means an account typed earlier has to be
            // entered again after a change of code.
            row.code = QByteArray::number(code);
            row.credit = QByteArray(movement.fk2, 8);
        }
        break;
    }
    case ColCredit: {
        const QByteArray account = ToCp1250(text.trimmed()).leftJustified(8, ' ', true);
        if (!CreditAccountAccepted(row, account))
            accepted = false;
        else
            row.credit = account;
        break;
    }
    default:
        break;
    }
    // After a refusal the row is not redrawn, so the typed text stays in the cell for correction.
    if (accepted)
        ShowRow(index);
    CheckMatchingTable();
    return accepted;
}

// Checks run from the movement code to the account, and the first failure shows its message and
// ends them. A row needs an existing movement code before its credit account can be accepted.
bool TfrmFKW321B1::CreditAccountAccepted(const banking::TMatchRow& row, const QByteArray& account)
{
    const uint16_t code = uint16_t(row.code.trimmed().toUInt());
    // The transfer code books on any account.
    if (code != 0 && code == Sysr().tfkv)
        return true;
    schema::MOZGAS_Record movement{};
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    man_.Mozgas()->DataLen = sizeof movement;
    if (!man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")), FromCp1250(row.code));
        return false;
    }
    schema::SZAMLA_Record record{};
    // The buffer still holds the movement key, so it is cleared before the eight-byte account
    // number goes in.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, account.constData(), 8);
    man_.Szamla()->DataLen = sizeof record;
    const QString shown = FromCp1250(account).trimmed();
    if (!man_.Szamla()->btrv(op::kGetEqual, &record, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből")), shown);
        return false;
    }
    // Type 0 marks a collecting account, which cannot be booked on directly.
    if (record.tipus == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani")), shown);
        return false;
    }
    // The movement's account is used as a prefix once its padding is trimmed: with "311", account
    // 3111 passes and 312 is refused. A blank one sets no restriction.
    const QByteArray start = QByteArray(movement.fk2, 8).trimmed();
    if (!start.isEmpty() && !account.startsWith(start)) {
        PrfStd().Alert(Tr(QStringLiteral("rsSzamlaell=A főkönyvi számla elejét nem lehet megváltoztatni")),
                       FromCp1250(start));
        return false;
    }
    return true;
}

void TfrmFKW321B1::BtnTorolClick()
{
    // Rows without a movement code go; the last one is only emptied.
    std::vector<banking::TMatchRow> kept;
    for (const banking::TMatchRow& row : rows_)
        if (!row.code.trimmed().isEmpty())
            kept.push_back(row);
    // If no row has a code, rows_ becomes empty and ShowRows draws its single blank line.
    rows_ = kept;
    ShowRows();
    CheckMatchingTable();
}

void TfrmFKW321B1::CheckMatchingTable()
{
    const double amount = currencyMode_ ? ioDev->GetAsDouble() : ioHomDev->GetAsDouble();
    // Without the test for rows, an empty table would sum to 0 and match an amount of 0.
    BtnRendben->setEnabled(!rows_.empty() && banking::MatchingTableComplete(rows_, currencyMode_, amount));
}
