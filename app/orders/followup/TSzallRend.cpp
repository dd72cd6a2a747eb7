/*
 * Shows the scheduled supplier orders in a grid and the items of the selected order beside it, and
 * writes changed dates back to the files. LoadOrders fills the grid and shows the first order;
 * after that a change of row leads to ShowOrderItems. An edited date cell goes through
 * RendelLisModEnd to the order record, and is then read back for display. Cells and items carry
 * the raw order number, line and sequence as hidden data, and these serve as keys instead of the
 * displayed text. Code that fills the grid must block its signals, because a cell change counts as
 * a user's edit.
 */
#include "app/orders/followup/TSzallRend.h"

#include "app/orders/followup/rules/Schedule.h"
#include "app/vouchers/RecordOps.h"
#include "base/containers/TfrmGetDate.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/RENFUJ.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace followup {

namespace {

constexpr int kDefaultDays = 3;
// Hidden data roles. The order number sits on the date cell of the grid and on the code column of
// the item list; line and sequence are on the item list's code column.
constexpr int kOrderRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kSequenceRole = Qt::UserRole + 2;

// The window's registry value: top, left, days, width.
#pragma pack(push, 1)
struct TSchedulePlacement {
    int32_t top = 0;
    int32_t left = 0;
    uint8_t days = 0;
    int32_t width = 0;
};
#pragma pack(pop)
// The size is fixed because the struct is stored as raw bytes: 4 + 4 + 1 + 4 = 13. With the usual
// alignment, three padding bytes after days would make it 16 and shift width.
static_assert(sizeof(TSchedulePlacement) == 13);

// Takes the object name up to the first underscore, so "SzallRend" and "SzallRend_1" share one
// stored value.
QString PlacementName(const QWidget& window) { return window.objectName().section(u'_', 0, 0); }

// A cell that can't be edited. The grid's edit triggers apply to all columns, so the order and
// supplier cells must drop the flag themselves; the date cell keeps it.
QTableWidgetItem* ShownCell(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

} // namespace

TSzallRend::TSzallRend(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("SzallRend"));
    setWindowTitle(QStringLiteral("Szállítói rendelés ütemezés"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Rendelések:"), this);
    rendelesek = new QComboBox(this);
    rendelesek->setObjectName(QStringLiteral("rendelesek"));
    rendelesek->addItems({QStringLiteral("Lejárt rendelések"), QStringLiteral("Mai beszállítások"),
                          QStringLiteral("Beszállítás x napra")});
    caption->setBuddy(rendelesek);
    napok = new TSuperIO(this);
    napok->setObjectName(QStringLiteral("napok"));
    napok->SetEditEnabled(true);
    napok->SetCaptionEnabled(true);
    napok->SetCaption(QStringLiteral("Napok:"));
    napok->SetCaptionWidth(50);
    napok->SetEditWidth(40);
    napok->SetValueType(u'b');
    napok->SetMaxLength(3);
    napok->setFixedSize(100, 22);
    napok->SetAsByte(kDefaultDays);
    choices->addWidget(caption);
    choices->addWidget(rendelesek);
    choices->addWidget(napok);
    choices->addStretch();
    layout->addLayout(choices);

    auto* lists = new QHBoxLayout;
    RendelLis = new QTableWidget(0, 3, this);
    RendelLis->setObjectName(QStringLiteral("RendelLis"));
    RendelLis->setHorizontalHeaderLabels({QStringLiteral("Rendelés"), QStringLiteral("Szállító"), QStringLiteral("Dátum")});
    RendelLis->verticalHeader()->hide();
    // Tab leaves the grid for the next control, as in every window.
    RendelLis->setTabKeyNavigation(false);
    RendelLis->setSelectionBehavior(QAbstractItemView::SelectRows);
    RendelLis->setSelectionMode(QAbstractItemView::SingleSelection);
    RendelLis->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    // Wide enough for an order number, a partner code and a date with century.
    const int dateWidth = RendelLis->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 16;
    const int widths[] = {std::max(80, dateWidth), 60, std::max(68, dateWidth)};
    for (int col = 0; col < 3; ++col)
        RendelLis->setColumnWidth(col, widths[col]);
    RendelLis->setFixedWidth(widths[0] + widths[1] + widths[2] + 24);
    lists->addWidget(RendelLis);
    auto* right = new QVBoxLayout;
    partner = new TSuperIO(this);
    partner->setObjectName(QStringLiteral("partner"));
    partner->SetCaptionEnabled(false);
    partner->SetEditEnabled(false);
    partner->SetMaxLength(120);
    partner->setFixedHeight(22);
    // Display field, kept out of the tab order.
    partner->setFocusPolicy(Qt::NoFocus);
    right->addWidget(partner);
    tetel = new QTreeWidget(this);
    tetel->setObjectName(QStringLiteral("tetel"));
    tetel->setRootIsDecorated(false);
    tetel->setHeaderLabels({QStringLiteral("kod"), QStringLiteral("Név"), QStringLiteral("Menny."),
                            QStringLiteral("Várható"), QStringLiteral("Diszpozíció")});
    tetel->headerItem()->setTextAlignment(ItemOrdered, Qt::AlignRight | Qt::AlignVCenter);
    tetel->headerItem()->setTextAlignment(ItemExpected, Qt::AlignRight | Qt::AlignVCenter);
    const int number = tetel->fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 16;
    tetel->setColumnWidth(ItemCode, 80);
    tetel->setColumnWidth(ItemName, 180);
    tetel->setColumnWidth(ItemOrdered, number);
    tetel->setColumnWidth(ItemExpected, number);
    right->addWidget(tetel, 1);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    BtnFeldolg1 = new TXButton(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("&Frissít"));
    BtnModos1 = new TXButton(this);
    BtnModos1->setObjectName(QStringLiteral("BtnModos1"));
    BtnModos1->setText(QStringLiteral("&Dátum"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    buttons->addStretch();
    for (QPushButton* button : {static_cast<QPushButton*>(BtnFeldolg1), static_cast<QPushButton*>(BtnModos1),
                                static_cast<QPushButton*>(BtnPardon1)}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field or
        // cell could then press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // Connected after the box has been filled: adding the first entries sets the current index,
    // and the handler would call LoadOrders before the grid exists.
    connect(rendelesek, &QComboBox::currentIndexChanged, this, &TSzallRend::rendelesekChange);
    // The signal also comes when the current cell moves within a row; the items then stay as they
    // are.
    connect(RendelLis, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row != previousRow)
                    RendelLisModBegin(row);
            });
    // This signal comes for changes made by code as well as by the user, which is why LoadOrders
    // and ShowStoredDate block it.
    connect(RendelLis, &QTableWidget::cellChanged, this, &TSzallRend::RendelLisModEnd);
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TSzallRend::BtnFeldolg1Click);
    connect(BtnModos1, &QPushButton::clicked, this, &TSzallRend::BtnModos1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    resize(840, 420);
}

// Defined here because the header knows TTopMan by name alone, and the unique_ptr needs the full
// type to delete it.
TSzallRend::~TSzallRend() = default;

// Places the window and loads the orders on the first showing; placed_ keeps a later show event
// from moving the window back and reloading.
void TSzallRend::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        TSchedulePlacement placement;
        // A missing value or a width of 0 falls back to a centred window and the default number of
        // days. The height is not stored, so the current one is kept.
        if (ReadBinaryValue(PlacementName(*this), &placement, sizeof placement) && placement.width > 0) {
            setGeometry(placement.left, placement.top, placement.width, height());
            KeepOnScreen(this);
            napok->SetAsByte(placement.days);
        } else {
            CentreForm(this);
            napok->SetAsByte(kDefaultDays);
        }
        // Comes after the days have been set, since the load reads them from the field.
        LoadOrders();
        RendelLis->setFocus();
    }
    QDialog::showEvent(event);
}

// Stores the geometry without the window frame, matching the setGeometry call that restores it.
// Taking the frame's position instead would shift the window a little with every opening.
void TSzallRend::SavePlacement()
{
    TSchedulePlacement placement;
    placement.top = geometry().top();
    placement.left = geometry().left();
    placement.days = napok->GetAsByte();
    placement.width = geometry().width();
    WriteBinaryValue(PlacementName(*this), &placement, sizeof placement);
}

// Accepting and rejecting both end here, and the close button of the window goes through reject.
// The placement is saved first, while the window is still open.
void TSzallRend::done(int result)
{
    SavePlacement();
    QDialog::done(result);
}

// Rebuilds the grid from the file with the present choice and number of days, then selects the
// first order.
void TSzallRend::LoadOrders()
{
    // Without this, every date cell put in would be stored back as if typed. It also silences the
    // row change, so the items have to be shown by the direct call at the end.
    const QSignalBlocker quiet(RendelLis);
    RendelLis->setRowCount(0);
    // The old row numbers mean nothing after a reload, so no row counts as shown until the items
    // are drawn again.
    shownRow_ = -1;
    // The position in the box is used directly as the choice, so the entries and the enum must
    // keep the same order. An index of -1, no selection, is taken as the first entry.
    const auto choice = static_cast<TScheduleChoice>(std::max(0, rendelesek->currentIndex()));
    const std::vector<TScheduledOrder> orders =
        LoadScheduledOrders(*man_->Renfuj(), Ert().rendelvdat, choice, TPrfStdDates::Today, napok->GetAsByte());
    RendelLis->setRowCount(int(orders.size()));
    for (int row = 0; row < int(orders.size()); ++row) {
        RendelLis->setItem(row, ColOrder, ShownCell(FromCp1250(orders[size_t(row)].number).trimmed()));
        RendelLis->setItem(row, ColSupplier, ShownCell(FromCp1250(orders[size_t(row)].supplier).trimmed()));
        auto* date = new QTableWidgetItem(orders[size_t(row)].date);
        // Keeps the eight bytes of the number as read from the record; the displayed text is
        // converted and trimmed and would not do as a key.
        date->setData(kOrderRole, orders[size_t(row)].number);
        RendelLis->setItem(row, ColDate, date);
    }
    if (!orders.empty())
        RendelLis->setCurrentCell(0, ColDate);
    // With no orders, -1 empties the partner line and the item list.
    ShowOrderItems(orders.empty() ? -1 : 0);
}

void TSzallRend::ShowOrderItems(int row)
{
    // Recorded before the range check, so that an empty selection is remembered too and
    // RendelLisModBegin can compare against it.
    shownRow_ = row;
    tetel->clear();
    partner->SetText(QString());
    if (row < 0 || row >= RendelLis->rowCount())
        return;
    const QByteArray order = RendelLis->item(row, ColDate)->data(kOrderRole).toByteArray();
    partner->SetText(SupplierText(*man_, order));
    const int decimals = Sysr().kpmenytiz;
    for (const TOrderItemRow& item : OrderItemRows(*man_, order)) {
        // Passing the tree as parent appends the item and gives the tree ownership of it.
        auto* shown = new QTreeWidgetItem(tetel);
        shown->setText(ItemCode, item.article);
        shown->setText(ItemName, item.name);
        shown->setText(ItemOrdered, QString::number(item.ordered, 'f', decimals));
        shown->setText(ItemExpected, QString::number(item.expected, 'f', decimals));
        shown->setText(ItemDisposition, item.date);
        shown->setTextAlignment(ItemOrdered, Qt::AlignRight | Qt::AlignVCenter);
        shown->setTextAlignment(ItemExpected, Qt::AlignRight | Qt::AlignVCenter);
        shown->setData(ItemCode, kOrderRole, item.order);
        shown->setData(ItemCode, kLineRole, item.line);
        shown->setData(ItemCode, kSequenceRole, item.sequence);
    }
    // Starts at the name, so the code column keeps the width set in the constructor.
    for (int col = ItemName; col <= ItemDisposition; ++col)
        tetel->resizeColumnToContents(col);
    // The date button acts on the current item, so one is selected whenever the list has any.
    if (tetel->topLevelItemCount() > 0)
        tetel->setCurrentItem(tetel->topLevelItem(0));
}

void TSzallRend::rendelesekChange() { LoadOrders(); }

void TSzallRend::BtnFeldolg1Click() { LoadOrders(); }

// Skips the file reads when the row's items are already on display.
void TSzallRend::RendelLisModBegin(int row)
{
    if (row != shownRow_)
        ShowOrderItems(row);
}

// Rereads the order by its number and shows its date in the form the list uses. If the read fails,
// the cell keeps its present text.
void TSzallRend::ShowStoredDate(int row)
{
    QTableWidgetItem* cell = RendelLis->item(row, ColDate);
    const QByteArray order = cell->data(kOrderRole).toByteArray();
    schema::RENFUJ_Record stored{};
    // Setting the text raises cellChanged, which would lead back to RendelLisModEnd and store the
    // date again.
    const QSignalBlocker quiet(RendelLis);
    if (vouchers::ops::ReadEqual(man_->Renfuj(), 0, order.constData(), 8, stored))
        cell->setText(ScheduledDateText(stored, Ert().rendelvdat));
}

// Handles a finished edit of the date column. The grid is not reloaded, so an order moved out of
// the chosen period stays visible until the next refresh.
void TSzallRend::RendelLisModEnd(int row, int col)
{
    if (col != ColDate || row < 0 || row >= RendelLis->rowCount())
        return;
    QTableWidgetItem* cell = RendelLis->item(row, ColDate);
    QString message;
    if (!StoreScheduledDate(*man_->Renfuj(), cell->data(kOrderRole).toByteArray(), Ert().rendelvdat, cell->text(),
                            message))
        PrfStd().Alert(message);
    // The cell shows what the order holds: the typed date, or the one kept.
    ShowStoredDate(row);
}

// Moves the date of one disposition, found by the order, line and sequence held in the selected
// item.
void TSzallRend::BtnModos1Click()
{
    QTreeWidgetItem* item = tetel->currentItem();
    if (!item)
        return;
    const QByteArray order = item->data(ItemCode, kOrderRole).toByteArray();
    const auto line = uint8_t(item->data(ItemCode, kLineRole).toUInt());
    const auto sequence = uint8_t(item->data(ItemCode, kSequenceRole).toUInt());
    // The dialog starts from the date in the file, not from the text in the list. An item without
    // a disposition record, which a gap in the sequence can produce, ends the action here.
    const std::optional<TDateTime> date = DispositionDate(*man_->Diszpo(), order, line, sequence);
    if (!date)
        return;
    TfrmGetDate dialog(this);
    dialog.setObjectName(QStringLiteral("DiszpDialog"));
    dialog.setWindowTitle(QStringLiteral("Diszpozíció"));
    dialog.ioDate->SetCaption(QStringLiteral("Diszpozíció:"));
    dialog.ioDate->SetCaptionWidth(90);
    dialog.ioDate->SetEditWidth(90);
    dialog.ioDate->setMinimumWidth(190);
    dialog.ioDate->SetAsDateTime(*date);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const QString text = dialog.ioDate->Text();
    // Validated again from the raw text after the dialog is accepted, so an impossible day is
    // refused before anything is written.
    const std::optional<TDateTime> typed = TypedDay(text);
    if (!typed) {
        PrfStd().Alert(Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\"")).arg(text.trimmed()));
        return;
    }
    QString message;
    if (!StoreDispositionDate(*man_->Diszpo(), order, line, sequence, *typed, message)) {
        PrfStd().Alert(message);
        return;
    }
    // Reached after a successful store; just this cell changes, and the selection stays where it
    // was.
    item->setText(ItemDisposition, DateToTextOrEmpty(*typed));
}

QWidget* CreateSzallRend(QWidget* owner) { return new TSzallRend(owner ? owner->window() : nullptr); }

} // namespace followup
