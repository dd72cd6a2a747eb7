/*
 * Adds three actions to the statement window's menu: choosing a stored statement, showing the
 * document and notes of the current one, and turning matched invoices into statement rows.
 * Choosing a statement also remembers its id in chosen_, which StatementPosted later uses to mark
 * that item as posted. Both ways of finding a statement end in ShowStatementDocument, and notes
 * added there are written back to PROTET in a transaction.
 */
#include "app/banking/statements/TStatementDocuments.h"

#include "app/banking/statements/TBPKivonat.h"
#include "app/banking/statements/TfrmBankKivonat.h"
#include "app/banking/statements/TfrmFKW321B1.h"
#include "app/banking/statements/rules/StatementCurrency.h"
#include "app/banking/statements/rules/StatementDocuments.h"
#include "app/tasks/TfrmNote.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/RecordTransaction.h"
#include "engine/btrcall.h"
#include "schema/records/PROTET.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The PROTET key number that finds an item by its azon; the read and the update of an item must
// both use it.
constexpr int kEntryIdKey = 2;

using vouchers::THeader;

} // namespace

TStatementDocuments::TStatementDocuments(TBPKivonat* window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("StatementDocuments"));
    QMenu* menu = window->MenuFunkciok;
    ActKivonatList = new QAction(QStringLiteral("Könyveletlen kivonatok"), window);
    ActKivonatList->setObjectName(QStringLiteral("MnuKivonatList"));
    ActKivonatList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    ActKivonatShow = new QAction(QStringLiteral("Kivonat megtekintés"), window);
    ActKivonatShow->setObjectName(QStringLiteral("MnuKivonatShow"));
    ActKivonatShow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ActKipontoz = new QAction(QStringLiteral("Kipontozás tábla"), window);
    ActKipontoz->setObjectName(QStringLiteral("MnuKipontoz"));
    ActKipontoz->setVisible(false);
    // Before the separator above "Kilépés", the menu's last item.
    const QList<QAction*> items = menu->actions();
    // With fewer than two items before is null, and insertActions then appends the actions at the
    // end.
    QAction* before = items.size() >= 2 ? items[items.size() - 2] : nullptr;
    menu->insertActions(before, {ActKivonatList, ActKivonatShow, ActKipontoz});
    connect(ActKivonatList, &QAction::triggered, this, &TStatementDocuments::KivonatListClick);
    connect(ActKivonatShow, &QAction::triggered, this, &TStatementDocuments::KivonatShowClick);
    connect(ActKipontoz, &QAction::triggered, this, &TStatementDocuments::KipontozClick);
}

void TStatementDocuments::KivonatListClick()
{
    const QByteArray account = ToCp1250(window_->FkvSzla->Text().trimmed());
    if (account.isEmpty())
        return;
    // Remembered before the dialog takes the focus, so that typing can go on in the same field
    // afterwards.
    QWidget* focused = window_->focusWidget();
    TfrmBankKivonat dialog(window_, man_.Protet(), account);
    if (ShowModalScripted(&dialog) == mrOk) {
        // The id is kept even when the item cannot be read below. Cancelling the dialog leaves an
        // earlier choice in force.
        chosen_ = dialog.Chosen();
        std::vector<uint8_t> item;
        if (banking::ReadProcessItem(man_.Protet(), chosen_, item))
            ShowStatementDocument(item);
    }
    if (focused != nullptr)
        focused->setFocus();
}

void TStatementDocuments::KivonatShowClick()
{
    const banking::TStatementAccounts& accounts = window_->Accounts();
    const char letter = accounts.BankChar(ToCp1250(window_->FkvSzla->Text()));
    // The prefix is built from the mode, the account's bank letter and the statement number; a
    // number field that is blank or not numeric counts as 0. When no item matches, nothing is
    // shown.
    const QByteArray prefix = banking::StatementPrefix(window_->Mode().modeChar, letter,
                                                       window_->Kivonat->Text().trimmed().toInt(), accounts.idLength);
    std::vector<uint8_t> item;
    if (banking::FindStatementItem(man_.Protet(), prefix, item))
        ShowStatementDocument(item);
}

void TStatementDocuments::KipontozClick()
{
    TXGrid* grid = window_->tetelek;
    // Only while rows are entered.
    if (window_->EntryFlag() != 1 || !grid->isEnabled())
        return;
    // A statement in a foreign currency is matched in that currency.
    const QByteArray currency = window_->StatementCurrency();
    // For a home currency statement the table gets an empty currency instead of the home code.
    const bool foreign = banking::IsForeignCurrency(currency, ToCp1250(Sysr().homedev));
    TfrmFKW321B1 table(window_, ToCp1250(window_->FkvSzla->Text().trimmed()), foreign ? currency : QByteArray());
    if (ShowModalScripted(&table) != mrOk)
        return;
    const TSysr& sysr = Sysr();
    for (const banking::TMatchRow& row : table.Rows()) {
        // A zero value would make the rate below a division by zero, and a row with nothing open
        // in home currency has nothing to book.
        if (row.value == 0 || row.homeOpen == 0)
            continue;
        // The cells must go into a new row, so one is started unless the grid is already in one.
        // The row number is read only after this, as the click may move it.
        if (grid->Mode() != TXGrid::mdNewRow)
            window_->BtnUj->click();
        const int at = grid->Row();
        const THeader& invoice = row.invoice;
        // The order is that of the grid's columns from 0 on, with the fifth left blank, so a
        // column moved in the grid must move here too. The date is padded to two digits, so 24, 3,
        // 5 becomes 24.03.05. The rate is derived: 39000 open in home currency against a value of
        // 100 gives 390.
        const QStringList cells = {
            QString(QLatin1Char(row.type)), FromCp1250(row.code).trimmed(), FromCp1250(row.debit).trimmed(),
            FromCp1250(row.credit).trimmed(), QString(), QString::number(invoice.btip),
            FromCp1250(QByteArrayView(invoice.bszam, 8)).trimmed(),
            QStringLiteral("%1.%2.%3").arg(invoice.bdatum[0], 2, 10, QLatin1Char('0'))
                .arg(invoice.bdatum[1], 2, 10, QLatin1Char('0')).arg(invoice.bdatum[2], 2, 10, QLatin1Char('0')),
            FromCp1250(QByteArrayView(invoice.ugyf, 6)).trimmed(), FromCp1250(row.statementCurrency).trimmed(),
            QString::number(row.homeOpen / row.value, 'f', sysr.kpdevartiz),
            QString::number(row.value, 'f', sysr.kpdevker),
            QString::number(row.homeOpen, 'f', sysr.kpkerekit)};
        for (int col = 0; col < cells.size(); ++col)
            grid->SetCellText(col, at, cells[col]);
        // Handed over before UjSor, so that the row's open currency amount is already in place
        // when UjSor runs.
        window_->TakeTransferAmount(row.currencyOpen);
        grid->UjSor();
    }
    // Withdraws the last row's amount, so that it cannot carry over to a row entered by hand.
    window_->TakeTransferAmount(std::nullopt);
}

void TStatementDocuments::StatementPosted(const banking::TStatementHeader& statement)
{
    // Zero means no statement was chosen from the list, so there is no item to mark.
    if (chosen_ == 0)
        return;
    banking::MarkProcessItemPosted(man_.Protet(), chosen_, statement);
    // The item is posted now: the next statement is chosen anew, never
    // marked over this one.
    chosen_ = 0;
}

// Opens the item's file first, if it names one, and then holds the notes window open until it is
// closed. An item without a file still shows its notes.
void TStatementDocuments::ShowStatementDocument(const std::vector<uint8_t>& item)
{
    QDialog notesWindow(window_);
    notesWindow.setObjectName(QStringLiteral("KivonatFeljegyzes"));
    notesWindow.setWindowTitle(QStringLiteral("Feljegyzések"));
    auto* layout = new QVBoxLayout(&notesWindow);
    auto* notes = new QPlainTextEdit(&notesWindow);
    notes->setObjectName(QStringLiteral("Notebook"));
    notes->setReadOnly(true);
    notes->setPlainText(banking::ProcessItemNote(man_.Protet(), item));
    layout->addWidget(notes);
    auto* append = new QPushButton(QStringLiteral("Új feljegyzés"), &notesWindow);
    append->setObjectName(QStringLiteral("UjFeljegyzes"));
    layout->addWidget(append);
    // The slot gets its own copy of the item, and the notes window as context object ends the
    // connection along with the notes field it points to.
    connect(append, &QPushButton::clicked, &notesWindow, [this, item, notes] { AppendStatementNote(item, *notes); });
    notesWindow.resize(360, 240);

    const QString file = banking::ProcessItemFile(item);
    if (!file.isEmpty()) {
        if (banking::IsDocumentStoreFile(file))
            PrfStd().Alert(QStringLiteral("A dokumentumtár nincs telepítve"), file);
        else
            PrfStd().OpenDocument(file);
    }
    ShowModalScripted(&notesWindow);
}

// Saves the whole text of the notes field as the item's note and, for a newly created note, links
// the item to it. Nothing is stored when AppendNote returns false.
void TStatementDocuments::AppendStatementNote(std::vector<uint8_t> item, QPlainTextEdit& notes)
{
    if (!AppendNote(notes, QString()))
        return;
    TTopFile& protet = *man_.Protet();
    // The record is read in place, and the copy below takes kFixedFilingLength bytes, so item must
    // be at least that long.
    auto& entry = *reinterpret_cast<schema::PROTET_Record*>(item.data());
    // The note and the item's link to it belong together: Commit is reached only if no step has
    // thrown.
    TRecordTransaction transaction(true);
    try {
        // The note record is the item's first bytes under the note's id.
        std::vector<uint8_t> note(item.begin(), item.begin() + vouchers::kFixedFilingLength);
        // An item whose memo is 57 saves its note under 57 again; one whose memo is 0 has no note
        // yet and takes the next free id.
        reinterpret_cast<schema::PROTET_Record*>(note.data())->azon =
            entry.memo != 0 ? entry.memo : vouchers::NextEntryId(&protet);
        const int32_t created = vouchers::WUgystd().SaveMemoRecord(note.data(), notes.toPlainText(), protet);
        // A result of 0 leaves the item's record untouched.
        if (created != 0) {
            // The item learns its note's id.
            std::vector<uint8_t> stored(banking::kProcessItemLength, 0);
            uint8_t key[255] = {};
            std::memcpy(key, &entry.azon, sizeof entry.azon);
            // Before the read DataLen is the size of the buffer; the read replaces it with the
            // length of the record found.
            protet.DataLen = banking::kProcessItemLength;
            if (!protet.btrv(engine::op::kGetEqual, stored.data(), kEntryIdKey, key))
                throw ETranException(protet.StatusText());
            // Kept so that the update writes back as many bytes as were read, not the full buffer.
            const uint16_t length = protet.DataLen;
            // Only memo changes in the freshly read record, so the item's other stored fields stay
            // as they are in the file.
            reinterpret_cast<schema::PROTET_Record*>(stored.data())->memo = created;
            protet.DataLen = length;
            // A Btrieve update acts on the current record, so it relies on the read just above
            // having positioned the file.
            if (!protet.btrv(engine::op::kUpdate, stored.data(), kEntryIdKey, key))
                throw ETranException(protet.StatusText());
        }
        transaction.Commit();
    } catch (const ETranException& error) {
        PrfStd().Alert(error.Message());
    }
}
