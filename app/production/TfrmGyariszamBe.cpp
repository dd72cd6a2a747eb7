/*
 * Collects serial or batch identifiers in a grid of edit cells and writes them to a table once
 * they have passed the checks. The setters for article, store, quantity and table keep their value
 * and then rebuild the grid, whose row count depends on the article's tracking kind and the
 * quantity. The article has to be set before a blank store, which is looked up through the article
 * field. OK checks the rows one by one against stock and earlier records, and the table changes
 * just when they all pass.
 */
#include "app/production/TfrmGyariszamBe.h"

#include "app/production/SerialWindowFields.h"

#include "app/vouchers/BatchStock.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

using namespace vouchers;

namespace {

constexpr int kSerialPerPiece = 1;
constexpr int kBatch = 2;
constexpr int kIdentifierLength = 15;

QString Recorded(const QString& identifier)
{
    return Tr(QStringLiteral("rsGYSZFigyelmeztetes2=A(z) \"%s\" gyáriszámra már történt rögzítés!"))
        .replace(QStringLiteral("%s"), identifier);
}

} // namespace

TfrmGyariszamBe::TfrmGyariszamBe(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGyariszamBe"));
    setWindowTitle(QStringLiteral("Gyáriszámos bevételezés"));
    setMinimumSize(305, 300);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* functions = bar->addMenu(QStringLiteral("&Funkciók"));
    acRendben = functions->addAction(QStringLiteral("&Rendben"), QKeySequence(Qt::Key_F10));
    functions->addSeparator();
    acPardon = functions->addAction(QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape));
    addAction(acRendben);
    addAction(acPardon);
    connect(acRendben, &QAction::triggered, this, [this] { acRendbenExecute(); });
    connect(acPardon, &QAction::triggered, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    const auto field = [this, fields](const QString& caption, QLineEdit*& edit, QLabel** postScript) {
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        if (postScript) {
            *postScript = new QLabel(this);
            line->addWidget(*postScript, 1);
        }
        fields->addRow(caption, line);
    };
    field(QStringLiteral("Raktár:"), ioRaktar, &raktarNev);
    field(QStringLiteral("Cikk:"), ioCikk, &cikkNev);
    field(QStringLiteral("Mennyiség:"), ioMennyiseg, nullptr);
    ioMennyiseg->setText(QStringLiteral("1"));
    layout->addLayout(fields);
    auto* group = new QGroupBox(QStringLiteral(" Gyáriszám(ok): "), this);
    auto* groupLayout = new QVBoxLayout(group);
    sgGyariszamok = new QTableWidget(0, 1, group);
    sgGyariszamok->horizontalHeader()->hide();
    sgGyariszamok->verticalHeader()->hide();
    sgGyariszamok->verticalHeader()->setDefaultSectionSize(18);
    sgGyariszamok->horizontalHeader()->setStretchLastSection(true);
    groupLayout->addWidget(sgGyariszamok);
    layout->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(btnRendben);
    buttons->addWidget(btnPardon);
    layout->addLayout(buttons);
    connect(btnRendben, &QPushButton::clicked, acRendben, &QAction::trigger);
    connect(btnPardon, &QPushButton::clicked, acPardon, &QAction::trigger);
    LoadFormPlacement(this);
}

TfrmGyariszamBe::~TfrmGyariszamBe() { SaveFormPlacement(this); }

TTopMan& TfrmGyariszamBe::Man()
{
    if (!man_)
        man_ = std::make_unique<TTopMan>();
    return *man_;
}

QLineEdit* TfrmGyariszamBe::Cell(int row) const
{
    return qobject_cast<QLineEdit*>(sgGyariszamok->cellWidget(row, 0));
}

void TfrmGyariszamBe::SetArticle(const QByteArray& code)
{
    ioCikk->setText(FromCp1250(code).trimmed());
    schema::CTORZS_Record article{};
    TTopFile* ctorzs = Man().Ctorzs();
    if (!ops::ReadEqual(ctorzs, 0, ops::FixedCode(code, 8).constData(), 8, article)) {
        // The state is emptied and the grid rebuilt before the throw, so a caller that catches the
        // exception is left with a disabled grid and not with the previous article's kind.
        ioCikk->clear();
        cikkNev->clear();
        trackingKind_ = 0;
        PrepareGrid();
        throw EBorvikaException(ctorzs->StatusText());
    }
    cikkNev->setText(FromCp1250(QByteArrayView(article.cnev, 40)).trimmed());
    trackingKind_ = article.charge;
    PrepareGrid();
}

void TfrmGyariszamBe::SetStore(const QByteArray& code)
{
    store_ = serials::ShowWarehouse(Man(), code, ioCikk, ioRaktar, raktarNev);
    PrepareGrid();
}

void TfrmGyariszamBe::SetQuantity(double quantity)
{
    const bool refused = quantity <= 0;
    // The replacement value is shown and the grid rebuilt first; the exception comes last so that
    // it leaves the dialog consistent at quantity 1.
    quantity_ = refused ? 1 : quantity;
    ioMennyiseg->setText(TPrfStdNumbers::FloatToNumStr(quantity_, Sysr().kpmenytiz));
    PrepareGrid();
    if (refused)
        throw EBorvikaException(
            Tr(QStringLiteral("rsGYSZHibasMennyiseg=A mennyiség nullától nagyobb érték kell, hogy legyen!")));
}

// The dialog keeps the pointer and writes through it on OK, so the table must outlive it; null
// goes back to the dialog's own table.
void TfrmGyariszamBe::SetIdentifierTable(std::vector<TBatchEntry>* table)
{
    table_ = table ? table : &ownTable_;
    PrepareGrid();
}

// Rebuilds the rows from scratch and refills them from table_, so text typed but not yet accepted
// is lost when a setter runs.
void TfrmGyariszamBe::PrepareGrid()
{
    const bool enabled = !ioCikk->text().trimmed().isEmpty();
    sgGyariszamok->setEnabled(enabled);
    // Kind 1 with quantity 3 gives three rows; any other kind gives one row whatever the quantity.
    // A fraction is rounded to whole pieces, and the tests for rows > 0 below cover 0.4, which
    // gives no row.
    const int rows = trackingKind_ == kSerialPerPiece ? int(std::nearbyint(std::fabs(quantity_))) : 1;
    // Going through 0 drops the old cells with their texts, so the connections below belong to new
    // cells with the right row numbers.
    sgGyariszamok->setRowCount(0);
    sgGyariszamok->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto* cell = new QLineEdit(sgGyariszamok);
        cell->setMaxLength(kIdentifierLength);
        // textEdited is sent for typing and not for setText, so the correction does not call
        // itself. On a Hungarian keyboard ö sits where a US layout has 0.
        connect(cell, &QLineEdit::textEdited, cell, [cell](const QString& text) {
            QString zeroed = text;
            zeroed.replace(QChar(u'ö'), QChar('0')).replace(QChar(u'Ö'), QChar('0'));
            if (zeroed != text)
                cell->setText(zeroed);
        });
        connect(cell, &QLineEdit::returnPressed, this, [this, row] {
            if (row + 1 < sgGyariszamok->rowCount()) {
                sgGyariszamok->setCurrentCell(row + 1, 0);
                Cell(row + 1)->setFocus();
            }
        });
        // The line edit takes the mouse and not the table, so the current row is moved from here;
        // ReceiveScannedCode writes to that row.
        connect(cell, &QLineEdit::selectionChanged, this, [this, row] { sgGyariszamok->setCurrentCell(row, 0); });
        sgGyariszamok->setCellWidget(row, 0, cell);
    }
    if (rows > 0)
        sgGyariszamok->setCurrentCell(0, 0);
    if (!enabled) {
        btnPardon->setFocus();
        return;
    }
    for (int row = 0; row < rows && row < int(table_->size()); ++row)
        Cell(row)->setText(FromCp1250(QByteArrayView((*table_)[size_t(row)].charge, kIdentifierLength)).trimmed());
    if (rows > 0)
        Cell(0)->setFocus();
}

QString TfrmGyariszamBe::GetIdentifier(int n) const
{
    return n >= 0 && n < int(table_->size()) ? FromCp1250(QByteArrayView((*table_)[size_t(n)].charge, 15)).trimmed()
                                             : QString();
}

double TfrmGyariszamBe::GetIdentifierQuantity(int n) const
{
    return n >= 0 && n < int(table_->size()) ? (*table_)[size_t(n)].menny : 0;
}

int TfrmGyariszamBe::GetIdentifierCount() const { return int(table_->size()); }

void TfrmGyariszamBe::ReceiveScannedCode(const QString& scanned)
{
    QString identifier = KorventaConverted("GyszamFromKorventa", scanned);
    const int row = std::max(0, sgGyariszamok->currentRow());
    QLineEdit* cell = Cell(row);
    if (!cell)
        return;
    cell->setText(identifier.left(kIdentifierLength));
    // The move to the next row happens for a non-blank code, so successive scans fill the grid
    // downwards; the last row stays current.
    if (!cell->text().trimmed().isEmpty() && row + 1 < sgGyariszamok->rowCount())
        sgGyariszamok->setCurrentCell(row + 1, 0);
}

// Still in stock or blocked, or recorded before: asked about, or for a
// serial in stock refused.
bool TfrmGyariszamBe::CheckIdentifier(int row)
{
    const QString identifier = Cell(row)->text().trimmed();
    auto batch = schema::BIZMIN_Record{};
    std::memcpy(batch.charge, ops::FixedCode(ToCp1250(identifier), 15).constData(), 15);
    std::memcpy(batch.raktar, store_.leftJustified(6, ' ', true).constData(), 6);
    std::memcpy(batch.ckod, ops::FixedCode(ToCp1250(ioCikk->text()), 8).constData(), 8);
    bool blocked = false;
    const double stock = GetChargeStock(batch, blocked, nullptr, trackingKind_, *Man().Bizmin(), *Man().Biztet(),
                                        nullptr);
    // A blocked identifier or any stock other than 0, negative included, makes it unavailable.
    const bool available = !blocked && stock == 0;
    uint8_t key[255] = {};
    std::memcpy(key, batch.charge, 15);
    schema::BIZMIN_Record found{};
    bool recorded = false;
    // The key is the identifier followed by zeros, so the search starts at its first record. The
    // walk ends when the identifier changes or a record of the same tracking kind turns up; the
    // same text used under another kind does not count.
    for (bool more = Man().Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &found, 1, key);
         more && std::memcmp(found.charge, batch.charge, 15) == 0 && !recorded;
         more = Man().Bizmin()->btrv(engine::op::kGetNext, &found, 1, key))
        recorded = found.sarzstip == trackingKind_;
    if (!available && trackingKind_ != kBatch) {
        PrfStd().Alert(Recorded(identifier));
        return false;
    }
    // Reached by a batch in stock, and by a serial that is out of stock but was recorded, such as
    // one sold and now returned; the user's answer decides.
    if (!available || recorded)
        return PrfStd().Confirm(Recorded(identifier) + QStringLiteral("\rFolytatja a rögzítést?"));
    return true;
}

// Runs in two passes: the first stops at a blank or refused row with the focus there, and the
// second fills the table, so a refusal leaves the caller's table as it was.
void TfrmGyariszamBe::acRendbenExecute()
{
    const int current = sgGyariszamok->currentRow();
    for (int row = 0; row < sgGyariszamok->rowCount(); ++row) {
        sgGyariszamok->setCurrentCell(row, 0);
        if (Cell(row)->text().trimmed().isEmpty() || !CheckIdentifier(row)) {
            Cell(row)->setFocus();
            return;
        }
    }
    sgGyariszamok->setCurrentCell(current, 0);
    table_->clear();
    for (int row = 0; row < sgGyariszamok->rowCount(); ++row) {
        TBatchEntry entry{};
        std::memcpy(entry.charge, ops::FixedCode(ToCp1250(Cell(row)->text().trimmed()), 15).constData(), 15);
        // Three serials give three entries of 1; a batch of 12.5 gives one entry of 12.5.
        entry.menny = trackingKind_ == kSerialPerPiece ? 1 : quantity_;
        table_->push_back(entry);
    }
    accept();
}

// The article goes first because a blank store is looked up from it, and the table last so that
// its identifiers land in the final rows. A setter that raises does so before the dialog is shown,
// and cancelling leaves the table unchanged.
bool ExecuteSerialReceipt(const QByteArray& store, const QByteArray& article, std::vector<TBatchEntry>& table,
                          double quantity)
{
    TfrmGyariszamBe dialog;
    dialog.SetArticle(article);
    dialog.SetStore(store);
    dialog.SetQuantity(quantity);
    dialog.SetIdentifierTable(&table);
    return ShowModalScripted(&dialog) == QDialog::Accepted;
}
