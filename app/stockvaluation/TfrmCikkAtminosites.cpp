/*
 * Gathers in a grid which articles of one warehouse turn into which others, and hands the finished
 * lines to TReclassification. Accepting a warehouse in ioRaktarExit fills the grid through
 * LoadWarehouseStock; new codes, whether typed, picked or cleared, go through SetNewArticle. The
 * cell texts are the only store of the entries, and RunReclassification has CollectLines turn them
 * back into numbers. BtnLista serves two lists, so lastActive_ tracks whether the warehouse field
 * or the grid had the focus last. Code that writes cells blocks the grid's signals first, because
 * itemChanged leads back into SetNewArticle.
 */
#include "app/stockvaluation/TfrmCikkAtminosites.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "app/picklists/common/TopSL.h"
#include "app/stock/Locations.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stockvaluation {
namespace {

// The records hold Cp1250 text in fields of fixed width, so the width is passed in and the padding
// is cut off after decoding.
QString TfrmCikkAtminositesTrimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// The decimals come from Sysr. CollectLines reads these texts back, so a quantity or value is
// passed on only as exactly as its cell shows it.
QString Quantity(double value) { return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz); }
QString Value(double value) { return TPrfStdNumbers::FloatToFixed(value, Sysr().kpartiz); }

double Number(const QString& text)
{
    QString typed = text.trimmed();
    typed.remove(u' ');
    typed.replace(u',', u'.');
    return typed.toDouble();
}

QTableWidgetItem* Cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    // New items are editable by default, so the flag has to be taken away from cells that are not
    // for typing.
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TfrmCikkAtminosites::TfrmCikkAtminosites(QWidget* owner) : QDialog(owner)
{
    // Checked before any widget is built: the exception leaves the constructor and is caught in
    // CreateCikkAtminosites.
    settings_ = TReclassSettings::From(Kesz());
    CheckReclassSettings(settings_);
    man_ = std::make_unique<TTopMan>();
    setObjectName(QStringLiteral("frmCikkAtminosites"));
    setWindowTitle(QStringLiteral("Cikk átminősítése"));
    auto* layout = new QVBoxLayout(this);
    auto* warehouseLine = new QHBoxLayout;
    ioRaktar = MakeListingField(this, "ioRaktar", QStringLiteral("Raktár:"), 6, false, 60);
    // A row's layout would squeeze the field to nothing.
    ioRaktar->setMinimumWidth(ioRaktar->CaptionWidth() + ioRaktar->EditWidth());
    RaktarNev = new QLabel(this);
    RaktarNev->setObjectName(QStringLiteral("RaktarNev"));
    warehouseLine->addWidget(ioRaktar);
    warehouseLine->addWidget(RaktarNev, 1);
    layout->addLayout(warehouseLine);
    sgCikk = new QTableWidget(1, cColumns, this);
    sgCikk->setObjectName(QStringLiteral("sgCikk"));
    sgCikk->setHorizontalHeaderLabels({QStringLiteral("Cikk-kód (eredeti)"), QStringLiteral("Cikk név (eredeti)"),
                                       QStringLiteral("Cikk-kód (új)"), QStringLiteral("Cikk név (új)"),
                                       QStringLiteral("Mennyiség"), QStringLiteral("Érték")});
    int col = 0;
    for (int width : {80, 140, 80, 140, 60, 60})
        sgCikk->setColumnWidth(col++, width);
    sgCikk->verticalHeader()->hide();
    sgCikk->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(sgCikk, 1);
    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnLista->setText(QStringLiteral("&Lista..."));
    BtnTorles = new TBtnTorol(this);
    BtnTorles->setObjectName(QStringLiteral("BtnTorles"));
    BtnKeres = new TBtnKeres(this);
    BtnKeres->setText(QStringLiteral("&Keres..."));
    BtnKeres->SetHotKey(Qt::Key_F, Qt::ControlModifier); // F6 is "&Lista..."
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnLista, BtnTorles, BtnKeres})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(640, 420);
    LoadFormPlacement(this, nullptr, 0);

    // The result is not passed on: after a refusal ioRaktarExit has already shown the message and
    // put the focus back itself.
    ioRaktar->OnExit = [this](TCustomSuperIO*) {
        ioRaktarExit();
        return true;
    };
    connect(BtnLista, &QPushButton::clicked, this, [this] { ListClick(); });
    // An empty code makes SetNewArticle clear the new code and name and set the value to 0.
    connect(BtnTorles, &QPushButton::clicked, this, [this] {
        if (sgCikk->currentRow() >= 0)
            SetNewArticle(QString(), sgCikk->currentRow());
    });
    connect(BtnKeres, &QPushButton::clicked, this, [this] { SearchClick(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { RunReclassification(); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { close(); });
    // A typed code is looked up as soon as its cell changes. SetNewArticle writes to the same
    // column under a signal blocker; otherwise its own writes would start further lookups here.
    connect(sgCikk, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == cTo && !signalsBlocked())
            SetNewArticle(item->text(), item->row());
    });
    connect(sgCikk, &QTableWidget::currentCellChanged, this, [this] { UpdateActions(); });
    // The filter sits on the application because the focus can land on child widgets, such as a
    // cell editor, that do not exist yet. It reads sgCikk and ioRaktar, so both must be created
    // before this call.
    qApp->installEventFilter(this);
    // warehouse_ is still empty here, so this only lays out the single blank row.
    LoadWarehouseStock();
    ioRaktar->setFocus();
    lastActive_ = ioRaktar;
    UpdateActions();
}

// The filter is removed before the members that eventFilter reads are destroyed.
TfrmCikkAtminosites::~TfrmCikkAtminosites() { qApp->removeEventFilter(this); }

void TfrmCikkAtminosites::closeEvent(QCloseEvent* event)
{
    SaveFormPlacement(this, nullptr, 0);
    QDialog::closeEvent(event);
}

// Remembers whether the warehouse field or the grid was active last.
bool TfrmCikkAtminosites::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on a button leaves lastActive_ alone, so a click on BtnLista still knows which of the
    // two it was pressed for.
    if (event->type() == QEvent::FocusIn) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == sgCikk || sgCikk->isAncestorOf(widget)))
            lastActive_ = sgCikk;
        else if (widget && (widget == ioRaktar || ioRaktar->isAncestorOf(widget)))
            lastActive_ = ioRaktar;
        UpdateActions();
    }
    return QDialog::eventFilter(watched, event);
}

TF1Form* TfrmCikkAtminosites::PairingSheet() const { return sheet_; }

bool TfrmCikkAtminosites::GridActive() const { return lastActive_ == sgCikk; }

void TfrmCikkAtminosites::UpdateActions()
{
    const int col = sgCikk->currentColumn();
    const int row = sgCikk->currentRow();
    // currentRow() is -1 without a current cell, and a cell may have no item, so both are tested
    // before the text is read.
    const bool hasB = row >= 0 && sgCikk->item(row, cTo) && !sgCikk->item(row, cTo)->text().trimmed().isEmpty();
    BtnTorles->setEnabled(GridActive() && hasB);
    BtnLista->setEnabled(!GridActive() || col == cTo || col == cToName);
    BtnKeres->setEnabled(GridActive() && (col == cFrom || col == cFromName));
}

bool TfrmCikkAtminosites::ioRaktarExit()
{
    const QString typed = ioRaktar->Text().trimmed();
    // Leaving the field unchanged must not reload the grid, since that would wipe the codes and
    // quantities already entered.
    if (typed == lastWarehouseText_)
        return true;
    try {
        schema::UGYFEL_Record partner{};
        man_->FindUgyfel(typed, &partner);
        // A location warehouse is refused by throwing, so it shares the alert and the return to
        // the field with errors from FindUgyfel. warehouse_ and warehouseName_ are set only
        // afterwards, so a refusal keeps the previous ones.
        if (stock::IsLocationWarehouse(man_->Ugyfel(), man_->Lokbox(), QByteArray(partner.kod, 6)))
            throw EBorvikaException(
                Tr(QStringLiteral("rsCsakNemHelyretarolt=Csak, nem helyretárolt raktárt lehet megadni!")));
        warehouse_ = QByteArray(partner.kod, 6);
        warehouseName_ = TfrmCikkAtminositesTrimmed(partner.nev, 40);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        ioRaktar->setFocus();
        return false;
    }
    // Stored only on success, so a refused text is checked again at the next exit.
    lastWarehouseText_ = typed;
    RaktarNev->setText(warehouseName_);
    LoadWarehouseStock();
    return true;
}

void TfrmCikkAtminosites::LoadWarehouseStock()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++loads_;
    const std::vector<TStockLine> lines =
        warehouse_.isEmpty() ? std::vector<TStockLine>{} : WarehouseStock(*man_, warehouse_);
    const QSignalBlocker quiet(sgCikk);
    sgCikk->clearContents();
    // Without stock one blank row remains; CollectLines recognises it by its empty original code.
    sgCikk->setRowCount(std::max<int>(1, int(lines.size())));
    for (int row = 0; row < sgCikk->rowCount(); ++row) {
        const bool line = row < int(lines.size());
        // Each cell gets an item, blank or not, because SetNewArticle and CollectLines use the
        // items of a row without a null test.
        sgCikk->setItem(row, cFrom, Cell(line ? TfrmCikkAtminositesTrimmed(lines[row].article, 8) : QString(), false));
        sgCikk->setItem(row, cFromName, Cell(line ? TfrmCikkAtminositesTrimmed(lines[row].name, 40) : QString(), false));
        sgCikk->setItem(row, cTo, Cell(QString(), line));
        sgCikk->setItem(row, cToName, Cell(QString(), false));
        // The whole stock is proposed as the quantity, while the value stays 0 until SetNewArticle
        // brings a price. Both can be overtyped.
        sgCikk->setItem(row, cQuantity, Cell(line ? Quantity(lines[row].quantity) : QString(), line));
        sgCikk->setItem(row, cValue, Cell(line ? Value(0) : QString(), line));
    }
    // No stock: the one empty row cannot be edited.
    sgCikk->setEditTriggers(lines.empty() ? QAbstractItemView::NoEditTriggers
                                          : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                | QAbstractItemView::AnyKeyPressed);
    sgCikk->setCurrentCell(0, cTo);
    QApplication::restoreOverrideCursor();
}

bool TfrmCikkAtminosites::SetNewArticle(const QString& code, int row)
{
    // Held until the method returns, so none of the setText calls below comes back through
    // itemChanged. Only the grid's own signals are blocked; its model still updates the view.
    const QSignalBlocker quiet(sgCikk);
    double value = 0;
    QString shownCode, name;
    if (!code.trimmed().isEmpty()) {
        schema::CTORZS_Record article{};
        try {
            man_->FindCtorzs(code.trimmed(), &article);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
            // Emptying the code cell is enough to take the row out of the run, as CollectLines
            // passes over rows without a new code.
            sgCikk->item(row, cTo)->setText(QString());
            return false;
        }
        shownCode = TfrmCikkAtminositesTrimmed(article.ckod, 8);
        name = TfrmCikkAtminositesTrimmed(article.cnev, 40);
        // The price picked by valueIndex is a proposal: CollectLines takes whatever the value cell
        // holds in the end.
        value = SpecialPrice(*man_, QByteArray(article.ckod, 8), settings_.valueIndex);
    }
    sgCikk->item(row, cTo)->setText(shownCode);
    sgCikk->item(row, cToName)->setText(name);
    sgCikk->item(row, cValue)->setText(Value(value));
    UpdateActions();
    return true;
}

int TfrmCikkAtminosites::FindInColumn(int col, const QString& text) const
{
    for (int row = 0; row < sgCikk->rowCount(); ++row)
        if (sgCikk->item(row, col) && sgCikk->item(row, col)->text().contains(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

void TfrmCikkAtminosites::SearchClick()
{
    // Without a current cell the column is -1; the first column is searched instead.
    const int col = std::max(0, sgCikk->currentColumn());
    const QString title = sgCikk->horizontalHeaderItem(col)->text();
    // A cancelled dialog gives an empty text, which leaves the current cell where it was.
    const QString text = QInputDialog::getText(this, title, title);
    if (!text.isEmpty()) {
        const int row = FindInColumn(col, text);
        if (row >= 0)
            sgCikk->setCurrentCell(row, col);
    }
    sgCikk->setFocus();
}

void TfrmCikkAtminosites::ListClick()
{
    if (!GridActive()) {
        // Each list is made on first use and kept, so its callbacks are set once. They read the
        // record the list stands on at the time of the call.
        if (!partnerList_) {
            partnerList_ = std::make_unique<TUgyfelSegedLista>(this);
            partnerList_->OnFilter = [this](uint8_t kind) {
                if (kind != TLstd::lsData)
                    return kind != TLstd::lsSelected;
                const auto* partner = reinterpret_cast<const schema::UGYFEL_Record*>(partnerList_->Record());
                // Leaves out location warehouses, which ioRaktarExit would refuse anyway.
                return (partner->kapcs & 0x20) != 0
                       && !stock::IsLocationWarehouseRec(man_->Ugyfel(), man_->Lokbox(), *partner);
            };
            partnerList_->OnExecuted = [this](TLstd*) {
                const auto* partner = reinterpret_cast<const schema::UGYFEL_Record*>(partnerList_->Record());
                ioRaktar->SetText(TfrmCikkAtminositesTrimmed(partner->kod, 6));
                // Called at once so that the stock loads on the choice. When the field is left
                // later, the accepted text is unchanged and the call returns early.
                ioRaktarExit();
                ioRaktar->setFocus();
            };
        }
        partnerList_->Execute(this);
        return;
    }
    if (!articleList_) {
        articleList_ = std::make_unique<TCikkSegedLista>(this);
        articleList_->OnFilter = [this](uint8_t kind) {
            if (kind != TLstd::lsData)
                return kind != TLstd::lsSelected;
            return reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record())->stat != 0;
        };
        articleList_->OnExecuted = [this](TLstd*) {
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            if (sgCikk->currentRow() >= 0)
                SetNewArticle(TfrmCikkAtminositesTrimmed(article->ckod, 8), sgCikk->currentRow());
            sgCikk->setFocus();
        };
    }
    sgCikk->setFocus();
    articleList_->Execute(this);
}

std::vector<TReclassLine> TfrmCikkAtminosites::CollectLines() const
{
    std::vector<TReclassLine> lines;
    if (sgCikk->item(0, cFrom) == nullptr || sgCikk->item(0, cFrom)->text().trimmed().isEmpty())
        return lines;
    for (int row = 0; row < sgCikk->rowCount(); ++row) {
        const QString to = sgCikk->item(row, cTo)->text().trimmed();
        const double quantity = Number(sgCikk->item(row, cQuantity)->text());
        // Unreadable quantities arrive here as 0 from Number. Clearing the new code or typing 0 as
        // the quantity therefore takes a line out of the run.
        if (to.isEmpty() || quantity <= 0)
            continue;
        lines.push_back({ToCp1250(sgCikk->item(row, cFrom)->text().trimmed()), ToCp1250(to), quantity,
                         Number(sgCikk->item(row, cValue)->text())});
    }
    return lines;
}

bool TfrmCikkAtminosites::RunReclassification()
{
    const std::vector<TReclassLine> lines = CollectLines();
    if (lines.empty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNincsAtminCikk=Nincs átminősítendő cikk!")));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TReclassification reclass(*man_, vouchers::TVoucherSettings::Current(), settings_, warehouse_);
    const bool saved = reclass.Execute(lines);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        // Execute can fail with an empty Error; then no message is shown and only the false result
        // tells of it.
        if (!reclass.Error.isEmpty())
            PrfStd().Alert(reclass.Error);
        return false;
    }
    // Each run opens a new sheet owned by the form. sheet_ points to the latest and, being a
    // QPointer, turns null once that sheet is deleted.
    sheet_ = new TF1Form(this);
    sheet_->setWindowTitle(ReclassCaption(warehouseName_, warehouse_));
    reclass.WritePairingSheet(sheet_->F1Book(), warehouseName_, listings::CurrentListingOptions().pageFeed);
    sheet_->show();
    // Refills the grid from the stored stock, so the entries just written are gone from it.
    LoadWarehouseStock();
    return true;
}

// The dialog belongs to the owner's top-level window. Without an owner it has no parent, and a
// failed opening then returns null.
QWidget* CreateCikkAtminosites(QWidget* owner)
{
    try {
        return new TfrmCikkAtminosites(owner ? owner->window() : nullptr);
    } catch (const Exception& error) {
        // Told and not opened: the menu opens nothing for the owner.
        PrfStd().Alert(error.Message());
        return owner;
    }
}

} // namespace stockvaluation
