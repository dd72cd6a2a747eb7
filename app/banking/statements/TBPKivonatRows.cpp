// Row entry of the statement window: the grid's columns, the checks on
// leaving a cell, the invoice a row pays with its open amount, and the
// booked totals against the statement's totals.
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/TBankSelect.h"
#include "app/banking/statements/rules/StatementCurrency.h"
#include "app/picklists/partners/BizfejLis.h"
#include "app/vouchers/Settlements.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/grids/TXGrid.h"
#include "base/lists/RecLeir.h"
#include "base/lists/TBlstd.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

namespace op = engine::op;

// Fixed notation: 1234.5 with two decimals gives "1234.50".
QString Amount(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Brings a typed code to the form of the record fields: "311" with width 8 becomes "311" and five
// blanks, and longer text is cut. Without the blanks it would match neither keys nor account
// fields.
QByteArray Code(const QString& text, int width)
{
    return ToCp1250(text.trimmed()).left(width).leftJustified(width, ' ');
}

} // namespace

// True while a new statement is entered and its grid is open. The grid handlers and buttons test
// this first, so a statement that is merely shown cannot be changed through them.
bool TBPKivonat::RowEntry() const
{
    return entry_ == 1 && tetelek->isEnabled();
}

// Connects the grid's events to the checks below. It belongs to the setup of the window: a second
// call would add another repeat action with the same shortcut.
void TBPKivonat::WireGrid()
{
    TRecLeirObj description;
    description.Name = QStringLiteral("Bank tételek");
    description.Folder = PrgIni().ProgramDir;
    LoadRecLeir(description);
    tetelek->SetRecLeir(description);
    for (int col : {ColCode, ColDebit, ColCredit, ColArticle, ColRefNumber, ColPartner, ColJob, ColText})
        tetelek->ListColumns[size_t(col)] = true;
    tetelek->OnFelvBegin = [this](int, int row) { NewRow(row); };
    tetelek->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActIsmetles = new QAction(QStringLiteral("Ismétlés"), tetelek);
    ActIsmetles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    ActIsmetles->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ActIsmetles, &QAction::triggered, this, &TBPKivonat::IsmetlesClick);
    tetelek->addAction(ActIsmetles);
    // Added and changed rows pass the same check; false keeps the row open.
    tetelek->OnFelvEnd = [this](int, int row) { return RowEnd(row); };
    tetelek->OnModosEnd = [this](int, int row) { return RowEnd(row); };
    tetelek->OnMezoExit = [this](int col, int row) { return CellExit(col, row); };
    tetelek->OnLista = [this](int col, int row) { OpenPickList(col, row); };
    tetelek->OnDelRow = [this](int, int) {
        // Counted after the handler has returned, when the row is really gone; a direct call would
        // still include it.
        QTimer::singleShot(0, this, [this] { Konyveltolt(); });
        return true;
    };
}

// Prepares a row just opened: it inherits the voucher type from the row above and gets its
// currency and rate. Too many rows bring a message but do not stop the entry.
void TBPKivonat::NewRow(int row)
{
    // The empty row of a grid only shown takes nothing.
    if (!RowEntry())
        return;
    // The new row may stand between others: the count decides.
    if (tetelek->DataRowCount() > banking::kSilentStatementRows)
        PrfStd().Alert(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba"),
                       QString::number(banking::kSilentStatementRows));
    if (row > 1)
        tetelek->SetCellText(ColType, row, tetelek->Cell(ColType, row - 1));
    NewRowCurrency(row);
    // Rows of bank events start from the event chosen, once the row is open.
    if (Sysr().bankmod)
        QTimer::singleShot(0, this, &TBPKivonat::BankiEsemenyekClick);
}

// Recognises the step from a new row without a movement code to one of the two closing buttons. It
// relies on the focus having already moved to the button when the cell is left.
bool TBPKivonat::LeavingEmptyRowForButtons(int row) const
{
    QWidget* next = QApplication::focusWidget();
    return (next == BtnRendben || next == BtnPardon) && tetelek->Mode() == TXGrid::mdNewRow
        && tetelek->Cell(ColCode, row).trimmed().isEmpty();
}

bool TBPKivonat::CellExit(int col, int row)
{
    // "&Rendben" and "&Pardon" drop the row still without its movement
    // code: nothing of it is checked on the way there.
    if (LeavingEmptyRowForButtons(row))
        return true;
    // The result is kept, because the article step below needs a cell that passed while the caller
    // still needs the answer.
    const bool passed = CheckCell(col, row);
    // The article filled in after the row's end refused it gives "&Rendben"
    // back to balanced totals: F10 then ends the row again before posting.
    if (passed && col == ColArticle && row == refusedArticleRow_
        && !tetelek->Cell(ColArticle, row).trimmed().isEmpty()) {
        // Cleared so that the recount happens once for each refusal. RowEnd had disabled
        // BtnRendben, and Konyveltolt enables it again if the totals balance.
        refusedArticleRow_ = -1;
        Konyveltolt();
    }
    return passed;
}

// Sends each column to its own check; false keeps the cursor in the cell. Columns without a rule
// are accepted as typed.
bool TBPKivonat::CheckCell(int col, int row)
{
    switch (col) {
    case ColType:
        return VoucherTypeExit(row);
    case ColCode:
        return MovementCodeExit(row);
    case ColRefType: {
        const QString text = tetelek->Cell(ColRefType, row).trimmed();
        // An empty cell passes. A 3 is refused by the range and "01" by its length.
        if (!text.isEmpty() && (text.toInt() < 0 || text.toInt() > 2 || text.size() > 1)) {
            PrfStd().Alert(QStringLiteral("rsBiztip=Hibás bizonylattípus"), text);
            return false;
        }
        return true;
    }
    case ColRefNumber:
        return ReferenceExit(row);
    case ColDebit:
    case ColCredit:
        return AccountExit(col, row, false);
    case ColArticle:
        return ArticleExit(row, false);
    case ColPartner:
        return PartnerExit(row, true);
    case ColJob:
        return JobNumberExit(row);
    case ColRate:
        RateExit(row);
        return true;
    case ColCurrencyAmount:
        return CurrencyAmountExit(row);
    // An amount typed into a home currency row puts the rate back to 1, so a rate left from
    // another currency cannot stay beside it.
    case ColAmount:
        if (!banking::IsForeignCurrency(RowCurrency(row), HomeCurrency()))
            tetelek->SetCellText(ColRate, row, QStringLiteral("1"));
        return true;
    default:
        return true;
    }
}

// Accepts the types of this statement mode and derives the reference type from them. RowEnd and
// MovementCodeExit call it too, so it must give the same result when repeated.
bool TBPKivonat::VoucherTypeExit(int row)
{
    const QString text = tetelek->Cell(ColType, row).trimmed();
    const int btip = text.toInt();
    if (!mode_.AcceptsType(btip)) {
        PrfStd().Alert(QStringLiteral("rsBiztip=Hibás bizonylattípus"), text);
        // The refused type is removed, so it cannot stay in the row if the user goes on elsewhere.
        tetelek->SetCellText(ColType, row, QString());
        return false;
    }
    // For bank statements type 3 sets reference type 1, type 4 sets 2, and other types clear it. A
    // row that follows an advance keeps what it has.
    if (mode_.IsBank() && !FollowsAdvanceRow(row))
        tetelek->SetCellText(ColRefType, row,
                             btip == 3 ? QStringLiteral("1") : btip == 4 ? QStringLiteral("2") : QString());
    return true;
}

// Looks up the movement code and copies its two accounts into the row, replacing what was there.
// The code must exist, be valid and touch a bank account.
bool TBPKivonat::MovementCodeExit(int row)
{
    const QString text = tetelek->Cell(ColCode, row).trimmed();
    schema::MOZGAS_Record movement{};
    uint8_t key[255] = {};
    // The key holds the code as a two-byte binary number, not as text.
    const uint16_t code = uint16_t(text.toUInt());
    std::memcpy(key, &code, 2);
    man_.Mozgas()->DataLen = sizeof movement;
    if (!man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key)) {
        PrfStd().Alert(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből"), text);
        return false;
    }
    if (movement.ervenyes == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"), text);
        return false;
    }
    const QByteArray debit(movement.fk1, 8), credit(movement.fk2, 8);
    // One bank account on either side is enough. The code set in tfkv is exempt from this rule.
    if (!accounts_.IsBankAccount(debit) && !accounts_.IsBankAccount(credit) && code != Sysr().tfkv) {
        PrfStd().Alert(QStringLiteral("rsBankSzamla=A kontírkód, vagy számlaszám nem tartalmaz bankszámlát"),
                       FromCp1250(debit).trimmed() + u'-' + FromCp1250(credit).trimmed());
        return false;
    }
    tetelek->SetCellText(ColDebit, row, FromCp1250(debit).trimmed());
    tetelek->SetCellText(ColCredit, row, FromCp1250(credit).trimmed());
    if (IsVatCode(code))
        FillVatRow(row, code);
    // The voucher type is checked again with the new code, and its answer is the answer of this
    // method.
    return VoucherTypeExit(row);
}

// Finds the referred invoice by type and number, refuses those that cannot be paid here, and fills
// the row's date, partner, currency, rate and open amount from it. A row without a reference type
// or number passes untouched.
bool TBPKivonat::ReferenceExit(int row)
{
    const int htip = tetelek->Cell(ColRefType, row).trimmed().toInt();
    const QByteArray number = Code(tetelek->Cell(ColRefNumber, row), 8);
    if (htip == 0 || number.trimmed().isEmpty())
        return true;
    const QString cell = tetelek->Cell(ColRefNumber, row).trimmed();
    vouchers::THeader invoice{};
    uint8_t key[255] = {};
    key[0] = uint8_t(htip);
    std::memcpy(key + 1, number.constData(), 8);
    TTopFile* bizfej = man_.Bizfej();
    bizfej->DataLen = sizeof invoice;
    // The key has no date, so the search goes to the first record at or after type and number. It
    // may land on a different number, for instance on A101 when A100 is missing, so both parts are
    // compared.
    const bool found = bizfej->btrv(op::kGetGreaterOrEqual, &invoice, 0, key) && invoice.btip == htip
        && QByteArrayView(invoice.bszam, 8) == number;
    if (!found) {
        PrfStd().Alert(QStringLiteral("rsUndefhiv=Ismeretlen bizonylat a hivatkozásban"), cell);
        // The message appears in both cases; with bankbiz on, the cell cannot be left with an
        // unknown invoice, otherwise the number stays as typed.
        return !Sysr().bankbiz;
    }
    if (invoice.stat == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"), cell);
        return false;
    }
    const QByteArray invoiceCurrency = banking::VoucherCurrency(man_.Biztet(), man_.Bizdev(), invoice);
    // Without currency handling the open amount of such an invoice could not be converted, so it
    // is refused.
    if (!CurrencyOn() && !invoiceCurrency.isEmpty()) {
        PrfStd().Alert(QStringLiteral("rsDevizaSzla=A bizonylat devizát is tartalmaz"), cell);
        return false;
    }
    // The engine hands the found record's key back in the key buffer: the
    // invoice's own key is compared from a copy.
    uint8_t invoiceKey[9];
    invoiceKey[0] = invoice.btip;
    std::memcpy(invoiceKey + 1, invoice.bszam, 8);
    vouchers::THeader referring{};
    uint8_t reference[255] = {};
    std::memcpy(reference, invoiceKey, 9);
    std::memcpy(reference + 9, invoice.bdatum, 3);
    bizfej->DataLen = sizeof referring;
    if (bizfej->btrv(op::kGetGreaterOrEqual, &referring, 5, reference) && referring.htip == invoiceKey[0]
        && std::memcmp(referring.hszam, invoiceKey + 1, 8) == 0
        && std::memcmp(referring.hdatum + 1, invoice.bdatum, 3) == 0 && referring.btip == 9) {
        PrfStd().Alert(QStringLiteral("rsStornozott=Sztornózott bizonylat"), cell);
        return false;
    }
    // The user gives type and number; the date comes from the invoice. It is part of the key by
    // which ReadRowVoucher finds the invoice again for printing.
    tetelek->SetCellText(ColRefDate, row, TPrfStdDates::Datum3ToStr(Date3{invoice.bdatum[0], invoice.bdatum[1],
                                                                          invoice.bdatum[2]}));
    tetelek->SetCellText(ColPartner, row, FromCp1250(QByteArrayView(invoice.ugyf, 6)).trimmed());
    // A foreign statement pays in its currency; a home one in the invoice's.
    QByteArray rowCurrency;
    if (CurrencyOn()) {
        // With a EUR statement and a home invoice the row is in EUR; with a home statement and a
        // USD invoice it is in USD. If both are home the cell stays blank.
        rowCurrency = banking::IsForeignCurrency(currency_, HomeCurrency()) ? currency_ : invoiceCurrency;
        if (!banking::IsForeignCurrency(rowCurrency, HomeCurrency()))
            rowCurrency.clear();
        tetelek->SetCellText(ColCurrency, row, FromCp1250(rowCurrency));
        // Called after the currency cell is written, since it reads that cell, and before the
        // amounts below, since they use rate_.
        RowRate(row);
    }
    // The invoice side's decimals.
    const int decimals = invoice.btip == 1 ? Jovair->ValueDec() : invoice.btip == 2 ? Terhel->ValueDec()
                                                                                     : Sysr().kpkerekit;
    // The open amount in home currency, as seen on the row's account opposite the bank.
    double open = vouchers::GetVoucherOpenAmount(bizfej, man_.Biztet(), man_.Bizdev(), false, SettlementAccount(row),
                                                 invoice, invoice.btip);
    if (rowCurrency.isEmpty()) {
        tetelek->SetCellText(ColAmount, row, Amount(open, decimals));
        tetelek->SetCellText(ColRate, row, QStringLiteral("1"));
        TakeAdvanceInvoice(row, invoice);
        return true;
    }
    // The open currency amount: the invoice's currency value less what was settled in currency.
    vouchers::THeader inCurrency = invoice;
    // The value is replaced in a copy, because the original invoice is still handed to
    // TakeAdvanceInvoice with its home value.
    inCurrency.ertek = banking::InvoiceCurrencyValue(man_.Biztet(), man_.Bizdev(), invoice, SettlementAccount(row));
    double currencyOpen = vouchers::GetVoucherOpenAmount(bizfej, man_.Biztet(), man_.Bizdev(), true,
                                                         SettlementAccount(row), inCurrency, invoice.btip);
    // With 200 open in the currency and a rate of 390 the home amount becomes 78000. Without a
    // currency amount it goes the other way: 39000 open at 390 gives 100.
    if (currencyOpen != 0)
        open = rate_ * currencyOpen;
    else if (rate_ > 0)
        currencyOpen = open / rate_;  // an invoice of the home currency paid in the statement's
    tetelek->SetCellText(ColAmount, row, Amount(open, decimals));
    tetelek->SetCellText(ColCurrencyAmount, row, Amount(currencyOpen, decimals));
    TakeAdvanceInvoice(row, invoice);
    return true;
}

// At the row's end a blank code is looked up as eight blanks, so the row passes only if such an
// article exists and is valid.
bool TBPKivonat::ArticleExit(int row, bool atRowEnd)
{
    // Leaving an empty cell passes; the row's end looks the code up as it
    // stands, blank too, as the saver does.
    const QString text = tetelek->Cell(ColArticle, row).trimmed();
    if (text.isEmpty() && !atRowEnd)
        return true;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, Code(text, 8).constData(), 8);
    man_.Ctorzs()->DataLen = sizeof article;
    if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key)) {
        PrfStd().Alert(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"), text);
        return false;
    }
    if (article.stat == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"), text);
        return false;
    }
    return true;
}

// Final check of a row before the grid takes it. The conditions stop at the first refusal, so the
// user gets one message at a time; later checks can rely on the type and accounts having passed.
bool TBPKivonat::RowEnd(int row)
{
    if (LeavingEmptyRowForButtons(row))
        return true;
    // The VAT row of an advance books on the VAT code's own accounts.
    bool accepted = !tetelek->Cell(ColCode, row).trimmed().isEmpty() && VoucherTypeExit(row)
        && (FollowsAdvanceRow(row) || StatementAccountOfRow(row)) && AccountExit(ColDebit, row, true)
        && AccountExit(ColCredit, row, true) && JobNumberExit(row);
    // Each attempt starts without a refused article, so CellExit reacts only to the latest
    // refusal.
    refusedArticleRow_ = -1;
    if (accepted && !ArticleExit(row, true)) {
        // The cursor goes to the article cell, and the row is remembered so that filling the cell
        // brings the recount in CellExit.
        tetelek->SetCellPos(ColArticle, row);
        refusedArticleRow_ = row;
        accepted = false;
    }
    if (!accepted || !PartnerExit(row, false) || !TransferExit(row)) {
        // An unfinished row must not be posted; the next Konyveltolt decides about the button
        // again.
        BtnRendben->setEnabled(false);
        return false;
    }
    // The advance invoice is named in the text, not settled by reference.
    if (IsAdvanceRow(row))
        for (int col : {ColRefType, ColRefDate})
            tetelek->SetCellText(col, row, QString());
    // Counted once the row is in; a statement posted meanwhile keeps its cleared header.
    QTimer::singleShot(0, this, [this] {
        if (RowEntry())
            Konyveltolt();
    });
    return true;
}

// Gives the usable rows of the grid with their defaults filled in. Skipped rows close up, so an
// index in the result need not match the grid row; code that needs the grid row goes to rows_
// directly.
std::vector<banking::TStatementRow> TBPKivonat::GridRows()
{
    // Brings the grid's contents into rows_ before they are read; without it the latest cell
    // changes would be missing.
    tetelek->FillVar();
    std::vector<banking::TStatementRow> rows;
    for (int r = 0; r < tetelek->DataRowCount() && r < banking::kMaxStatementRows; ++r) {
        // A copy, so the defaults set below do not get into rows_ or the grid.
        banking::TStatementRow row = rows_[size_t(r)];
        // A row still without its movement code is no statement line.
        if (row.btip == 0 || row.kod == 0)
            continue;
        if (row.arfolyam == 0)
            row.arfolyam = 1;
        // A row without a currency counts with its home value in the currency column too: 5000 in
        // ertek gives 5000 in devertek.
        if (vouchers::IsBlank(row.deviza, 3))
            row.devertek = row.ertek;
        rows.push_back(row);
    }
    return rows;
}

// Sums the rows by the side of the bank account, shows what is missing from the entered totals and
// sets the buttons by the result. It must run after every change of rows, entered totals or
// allowed difference.
void TBPKivonat::Konyveltolt()
{
    double credit = 0, debit = 0;
    // A foreign statement's totals are printed in its currency.
    const bool inCurrency = DCJovair->isChecked();
    for (const banking::TStatementRow& row : GridRows()) {
        const double amount = inCurrency ? row.devertek : row.ertek;
        // The first side is tested first, so a row with bank accounts on both sides adds to the
        // credit alone. A row without a bank account adds to neither.
        if (accounts_.IsBankAccount(QByteArrayView(row.fk1, 8)))
            credit += amount;
        else if (accounts_.IsBankAccount(QByteArrayView(row.fk2, 8)))
            debit += amount;
    }
    Jovairt->SetAsDouble(credit);
    Terhelt->SetAsDouble(debit);
    // A positive difference is still to be booked, a negative one is too much: 1000 entered and
    // 900 booked leave 100.
    const double creditDifference = enteredCredit_ - credit;
    const double debitDifference = enteredDebit_ - debit;
    Jovairhato->SetAsDouble(creditDifference);
    Terhelheto->SetAsDouble(debitDifference);
    // A hundredth of a unit below the allowed difference counts as within it.
    const double allowed = AllowedDifference + 0.000001;
    const bool balanced = std::fabs(creditDifference) <= allowed && std::fabs(debitDifference) <= allowed;
    // An empty statement with zero totals is balanced as well, so at least one booked side must
    // differ from zero before it can be posted.
    BtnRendben->setEnabled(RowEntry() && balanced && (credit != 0 || debit != 0));
    // A statement out of balance is mended a unit at a time.
    BtnPlusz->setEnabled(RowEntry() && !balanced);
    BtnMinusz->setEnabled(RowEntry() && !balanced);
}

// Changes the current row's amount by the given step and counts the totals again, so repeated
// presses can close a small difference.
void TBPKivonat::StepAmount(int step)
{
    const int row = tetelek->Row();
    if (!RowEntry() || row < 1)
        return;
    const double amount = tetelek->Cell(ColAmount, row).trimmed().toDouble() + step;
    tetelek->SetCellText(ColAmount, row, Amount(amount, RowDecimals(row)));
    // The rate in the cell is used, since rate_ may belong to another row. At a rate of 390, an
    // amount of 39051 gives 100.128205 in the currency; a blank rate leaves the currency amount as
    // it is.
    const double rate = tetelek->Cell(ColRate, row).trimmed().toDouble();
    if (rate > 0)
        tetelek->SetCellText(ColCurrencyAmount, row, QString::number(amount / rate, 'f', 6));
    ShowCellInEditor();
    Konyveltolt();
}

// Copies all cells of the row above into the open row. It needs a row that is being added or
// changed, and the first row has nothing above it.
void TBPKivonat::IsmetlesClick()
{
    const int row = tetelek->Row();
    if (!RowEntry() || tetelek->Mode() == TXGrid::mdBrowse || row <= 1)
        return;
    for (int col = 0; col < ColumnCount; ++col)
        tetelek->SetCellText(col, row, tetelek->Cell(col, row - 1));
    ShowCellInEditor();
}

// An open cell editor holds a text of its own. After a cell is set from code it would still show
// the old value, so the text is copied over.
void TBPKivonat::ShowCellInEditor()
{
    if (QLineEdit* editor = tetelek->InplaceEditor(); editor != nullptr && editor->isVisible())
        editor->setText(tetelek->Cell(tetelek->Col(), tetelek->Row()));
}

// Fills type and code of the open row from a chosen bank event. Cancelling leaves the row as it
// is.
void TBPKivonat::BankiEsemenyekClick()
{
    const int row = tetelek->Row();
    if (!RowEntry() || tetelek->Mode() == TXGrid::mdBrowse || row < 1)
        return;
    // Created at first use and kept as a child of the window; its list is loaded again at each
    // opening.
    if (bankSelect_ == nullptr)
        bankSelect_ = new TBankSelect(this);
    bankSelect_->Load();
    if (ShowModalScripted(bankSelect_) != QDialog::Accepted)
        return;
    const banking::TBankEvent event = bankSelect_->Chosen();
    tetelek->SetCellText(ColType, row, QString::number(event.type));
    tetelek->SetCellText(ColCode, row, QString::number(event.code));
    // The code is checked only with an accepted type, because MovementCodeExit ends with the type
    // check and would repeat the same message.
    if (VoucherTypeExit(row))
        MovementCodeExit(row);
    ShowCellInEditor();
}

// Takes the VAT out of a gross amount: 1270 at a rate of 27 becomes 1270 / 127 * 100 = 1000. A
// second click would reduce the result again; a blank rate counts as 0 and changes nothing.
void TBPKivonat::BtnBruttoClick()
{
    if (!RowEntry())
        return;
    const int row = tetelek->Row();
    const double rate = tetelek->Cell(ColVatRate, row).trimmed().toDouble();
    const double gross = tetelek->Cell(ColAmount, row).trimmed().toDouble();
    tetelek->SetCellText(ColAmount, row, Amount(gross / (rate + 100) * 100, RowDecimals(row)));
    Konyveltolt();
}

// The side of the row opposite the bank, where the invoice is settled: the credit account if the
// debit one is a bank account, otherwise the debit account.
QByteArray TBPKivonat::SettlementAccount(int row)
{
    const QByteArray debit = Code(tetelek->Cell(ColDebit, row), 8);
    return accounts_.IsBankAccount(debit) ? Code(tetelek->Cell(ColCredit, row), 8) : debit;
}

// The open amount in home currency for an invoice in the pick list. It needs invoiceReader_ and
// pickRow_, both set by OpenPickList before the list runs.
double TBPKivonat::ListedInvoiceOpen(const vouchers::THeader& invoice)
{
    return vouchers::GetVoucherOpenAmount(invoiceReader_, man_.Biztet(), man_.Bizdev(), false,
                                          SettlementAccount(pickRow_), invoice, invoice.btip);
}

void TBPKivonat::ShowInvoiceOpen(const vouchers::THeader& invoice)
{
    // The last panel: what is still open of the invoice, in its currency.
    const QByteArray currency = banking::VoucherCurrency(man_.Biztet(), man_.Bizdev(), invoice);
    const bool inCurrency = CurrencyOn() && !currency.isEmpty();
    // A copy takes the currency value, so the list's own record buffer is not changed while it is
    // being shown.
    vouchers::THeader valued = invoice;
    if (inCurrency)
        valued.ertek = banking::InvoiceCurrencyValue(man_.Biztet(), man_.Bizdev(), invoice, SettlementAccount(pickRow_));
    const double open = vouchers::GetVoucherOpenAmount(invoiceReader_, man_.Biztet(), man_.Bizdev(), inCurrency,
                                                       SettlementAccount(pickRow_), valued, invoice.btip);
    invoiceList_->PartnerPanels[3]->setText(QStringLiteral("Nyitott: ") + QString::number(open, 'f', 2) + u' '
                                            + FromCp1250(inCurrency ? currency : HomeCurrency()).trimmed());
}

// Icon 9 marks a settled invoice, with less than 0.05 open, and 8 a partly paid one. For an
// invoice of 1000, 400 open gives 8 and the full 1000 gives 4; a negative open amount gives 4 too.
int TBPKivonat::InvoiceIcon(const vouchers::THeader& invoice)
{
    const double open = ListedInvoiceOpen(invoice);
    if (std::fabs(open) < 0.05)
        return 9;
    return open > 0 && open < invoice.ertek ? 8 : 4;
}

// Opens the invoice list for the reference number. The list writes the chosen record into
// pickedInvoice_, and TakeInvoiceChoice carries it into the grid.
void TBPKivonat::OpenPickList(int col, int row)
{
    if (col != ColRefNumber)
        return;
    // Built once and reused. The filter below wraps the previous one, so setting it at every
    // opening would stack the wrappers.
    if (invoiceList_ == nullptr) {
        invoiceList_ = new TBizfejLis(this);
        invoiceList_->lista->AssignTopFile(man_.Bizfej());
        // The open amounts are read on a cursor of their own: the list's
        // stays where it shows.
        man_.ForceNew = true;
        invoiceReader_ = man_.Bizfej();
        TLstd* list = invoiceList_->lista;
        list->OnLsSelectIcon = [this](TLstd* sender, int& image) {
            image = InvoiceIcon(*static_cast<const vouchers::THeader*>(sender->Buffer));
        };
        // The status bar names the highlighted invoice's partner.
        invoiceList_->SetPartnerFile(man_.Ugyfel());
        // "Szűrt bizonylat lista": only invoices still open.
        list->OnLsFilter = [this, shown = list->OnLsFilter](TLstd* sender, uint8_t phase) {
            const auto& invoice = *static_cast<const vouchers::THeader*>(sender->Buffer);
            // With banklista on, invoices with at most 0.1 open are left out, before the list's
            // own filter is asked.
            if (phase == TLstd::lsData && Sysr().banklista && std::fabs(ListedInvoiceOpen(invoice)) <= 0.1)
                return false;
            const bool passed = !shown || shown(sender, phase);
            if (phase == TLstd::lsHipos)
                ShowInvoiceOpen(invoice);
            return passed;
        };
    }
    // Set before Execute, because the icons and the filter work out open amounts with this row's
    // account.
    pickRow_ = row;
    std::memset(&pickedInvoice_, 0, sizeof pickedInvoice_);
    invoiceList_->lista->Execute(&pickedInvoice_);
}

// Takes the chosen invoice into the row the list was opened for. A list left without a choice, or
// a row that is no longer in the grid, changes nothing.
void TBPKivonat::TakeInvoiceChoice()
{
    if (invoiceList_ == nullptr || !TakePickListChoice(invoiceList_->lista->ExitCode) || pickRow_ < 1
        || pickRow_ >= tetelek->RowCount())
        return;
    const int row = pickRow_;
    // The Enter sent below acts on the current cell, so the grid must stand on the reference
    // number of the right row first.
    tetelek->MoveTo(ColRefNumber, row);
    // A row of a customer's (supplier's) payment refers only to a customer
    // (supplier) invoice.
    const int refType = tetelek->Cell(ColRefType, row).trimmed().toInt();
    // A row without a reference type accepts either kind of invoice; with type 1, an invoice of
    // type 2 is refused and the number cell stays as it was.
    if (refType != 0 && pickedInvoice_.btip != refType) {
        PrfStd().Alert(QStringLiteral("rsBiztip=Hibás bizonylattípus"), BizIdText(&pickedInvoice_, u'b'));
        return;
    }
    tetelek->SetCellText(ColRefNumber, row, FromCp1250(QByteArrayView(pickedInvoice_.bszam, 8)).trimmed());
    // An Enter runs the same check as on a typed number.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent handles the key before it returns, so the event can be a local object.
    QApplication::sendEvent(tetelek, &enter);
    // The focus is set after the current event is done, so that the closing list cannot take it
    // away again.
    QTimer::singleShot(0, tetelek, [this] { tetelek->setFocus(Qt::OtherFocusReason); });
}
