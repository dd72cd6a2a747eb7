/*
 * Lets the user order, tick and resize the tree's columns on a working copy held in the list
 * widget's rows. FillRows copies the manager's records in, the buttons, shortcuts and drag and
 * drop change only the rows, and StoreRows copies them back after OK. Resetting to defaults is the
 * exception: it changes the manager at once, so a later Cancel does not undo it. The column ID
 * stored on each row ties it to its record however the rows move, and ID 0 marks the tree column,
 * which must stay ticked.
 */
#include "tools/kova/tree/TfrmColsCustom.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/tree/TColumnManager.h"

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::tree {

namespace {

using namespace Qt::StringLiterals;

// Kept on column 0 of the row. StoreRows and the tree column checks read it there, since the row
// number changes with each move.
constexpr int IdRole = Qt::UserRole;

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps Enter from pressing whichever of these buttons has the focus as the dialog's automatic
    // default; F10 is the key for OK.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmColsCustom::TfrmColsCustom(TColumnManager& manager, QWidget* owner) : QDialog(owner), manager_(manager)
{
    setObjectName(u"frmColsCustom"_s);
    setWindowTitle(u"Oszlopok beállítása"_s);
    lblInfo = new QLabel(u"Válassza ki azokat a mezőket, amelyeket meg szeretne jeleníteni ebben a nézetben. A Fel "
                         "és Le gombokkal a sorrendet, a Módosít gombbal pedig az oszlopok szélességét állíthatja be."_s,
                         this);
    lblInfo->setObjectName(u"lblInfo"_s);
    lblInfo->setWordWrap(true);
    lvColumns = new QTreeWidget(this);
    lvColumns->setObjectName(u"lvColumns"_s);
    lvColumns->setRootIsDecorated(false);
    lvColumns->setHeaderLabels({u"Név"_s, u"Szélesség"_s});
    // A row dropped on another takes its place; the drop itself is ours, so
    // the list never nests a row under another.
    lvColumns->setDragEnabled(true);
    lvColumns->setDragDropMode(QAbstractItemView::InternalMove);
    // Keys arrive at the list itself but drops arrive at its viewport, so eventFilter has to watch
    // both.
    lvColumns->installEventFilter(this);
    lvColumns->viewport()->installEventFilter(this);
    lvColumns->setContextMenuPolicy(Qt::ActionsContextMenu);

    btnUp = NewButton(this, "btnUp", u"&Fel"_s);
    btnDown = NewButton(this, "btnDown", u"&Le"_s);
    btnModify = NewButton(this, "btnModify", u"&Módosít"_s);
    btnShow = NewButton(this, "btnShow", u"M&egjelenít"_s);
    btnSelectAll = NewButton(this, "btnSelectAll", u"Mindent kiválaszt"_s);
    btnDefault = NewButton(this, "btnDefault", u"&Alaphelyzet"_s);
    btnOk = NewButton(this, "btnOk", u"&Ok"_s);
    btnCancel = NewButton(this, "btnCancel", u"&Pardon"_s);

    auto* modifyAction = new QAction(u"&Módosít"_s, lvColumns);
    modifyAction->setObjectName(u"miModify"_s);
    lvColumns->addAction(modifyAction);
    connect(modifyAction, &QAction::triggered, this, &TfrmColsCustom::ModifyWidth);

    auto* side = new QVBoxLayout;
    for (QPushButton* button : {btnUp, btnDown, btnModify, btnShow, btnSelectAll, btnDefault})
        side->addWidget(button);
    side->addStretch();
    side->addWidget(btnOk);
    side->addWidget(btnCancel);
    auto* body = new QHBoxLayout;
    body->addWidget(lvColumns, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addLayout(body);
    resize(420, 360);

    connect(btnUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(btnModify, &QPushButton::clicked, this, &TfrmColsCustom::ModifyWidth);
    connect(btnShow, &QPushButton::clicked, this, &TfrmColsCustom::ToggleSelected);
    connect(btnSelectAll, &QPushButton::clicked, this, &TfrmColsCustom::CheckAll);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmColsCustom::ResetDefaults);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvColumns, &QTreeWidget::itemDoubleClicked, this, [this] { ModifyWidth(); });
    connect(lvColumns, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(lvColumns, &QTreeWidget::itemChanged, this, &TfrmColsCustom::ItemChanged);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), this, [this] { MoveSelected(-1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), this, [this] { MoveSelected(1); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { ModifyWidth(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this, [this] { CheckAll(); });
    new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { accept(); });
    // Last, because FillRows ends in UpdateButtons, which needs the list and the buttons to exist.
    FillRows();
}

void TfrmColsCustom::FillRows()
{
    // Setting the ID, the tick and the font would each raise itemChanged on a row that is only
    // half built. With the signals blocked, the buttons are refreshed by hand at the end.
    const QSignalBlocker blocker(lvColumns);
    lvColumns->clear();
    for (const TColumnRecord& record : manager_.Records()) {
        auto* item = new QTreeWidgetItem(lvColumns, {record.Caption, QString::number(record.Width)});
        item->setData(0, IdRole, record.ColumnID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tree column is shown ticked even when its record says it is hidden, and OK then
        // stores it as visible.
        item->setCheckState(0, record.Visible || record.ColumnID == 0 ? Qt::Checked : Qt::Unchecked);
        if (record.ColumnID == 0) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
            item->setForeground(0, lvColumns->palette().color(QPalette::Highlight));
        }
    }
    if (lvColumns->topLevelItemCount() > 0)
        lvColumns->setCurrentItem(lvColumns->topLevelItem(0));
    UpdateButtons();
}

void TfrmColsCustom::UpdateButtons()
{
    // The row is -1 when nothing is current. With 14 rows, Up is off at row 0 and Down at row 13.
    const int row = lvColumns->currentIndex().row();
    const QTreeWidgetItem* item = lvColumns->currentItem();
    const int count = lvColumns->topLevelItemCount();
    btnUp->setEnabled(item != nullptr && row > 0);
    btnDown->setEnabled(item != nullptr && row < count - 1);
    btnModify->setEnabled(item != nullptr);
    const bool checked = item != nullptr && item->checkState(0) == Qt::Checked;
    // The caption names what the next click will do, so it has to follow every tick change;
    // ItemChanged calls here for that reason.
    btnShow->setText(checked ? u"&Elrejt"_s : u"M&egjelenít"_s);
    btnShow->setEnabled(item != nullptr && item->data(0, IdRole).toInt() != 0);
}

void TfrmColsCustom::ItemChanged(QTreeWidgetItem* item, int column)
{
    // A mouse click can still untick the tree column, so the tick is put back here. The blocker
    // keeps that correction from calling this method again. Width edits arrive with column 1 and
    // only refresh the buttons.
    if (column == 0 && item->data(0, IdRole).toInt() == 0 && item->checkState(0) != Qt::Checked) {
        const QSignalBlocker blocker(lvColumns);
        item->setCheckState(0, Qt::Checked);
    }
    UpdateButtons();
}

bool TfrmColsCustom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvColumns->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop below the last row has no target, which leaves the index at -1 and moves nothing.
        const QTreeWidgetItem* target = lvColumns->itemAt(drop->position().toPoint());
        const int from = lvColumns->indexOfTopLevelItem(lvColumns->currentItem());
        const int to = target ? lvColumns->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(target)) : -1;
        if (from >= 0 && to >= 0 && to != from)
            MoveRow(from, to);
        // The view removes the dragged row itself when a drag ends as a move. Reporting the drop
        // as ignored prevents that, because MoveRow has already placed the row; returning true
        // keeps the view's own drop handling out.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    if (watched == lvColumns && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QTreeWidgetItem* item = lvColumns->currentItem();
        // Space would untick the tree column, so the key is swallowed on that row and passes
        // through on the others.
        if (key->key() == Qt::Key_Space && item && item->data(0, IdRole).toInt() == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmColsCustom::MoveRow(int from, int to)
{
    const int count = lvColumns->topLevelItemCount();
    if (from < 0 || from >= count)
        return;
    // MoveSelected relies on this clamp: Up on row 0 asks for -1, gets 0 and ends as no move. An
    // empty list has already returned above, so the upper bound is never below 0.
    to = std::clamp(to, 0, count - 1);
    if (to == from)
        return;
    const QSignalBlocker blocker(lvColumns);
    // The target index counts rows after the removal, so the row ends exactly there: moving row 0
    // of A, B, C, D to 2 leaves B, C, D, and inserting at 2 gives B, C, A, D. Taking a row out
    // hands its ownership to this method until it is inserted again.
    QTreeWidgetItem* item = lvColumns->takeTopLevelItem(from);
    lvColumns->insertTopLevelItem(to, item);
    lvColumns->setCurrentItem(item);
    // The blocked signals would have done this; without it Up and Down would still reflect the old
    // row.
    UpdateButtons();
}

void TfrmColsCustom::MoveSelected(int delta)
{
    const int row = lvColumns->currentIndex().row();
    if (row >= 0)
        MoveRow(row, row + delta);
}

void TfrmColsCustom::ModifyWidth()
{
    QTreeWidgetItem* item = lvColumns->currentItem();
    if (!item)
        return;
    QInputDialog input(this);
    input.setObjectName(u"dlgWidth"_s);
    input.setWindowTitle(u"Szélesség"_s);
    input.setLabelText(u"Új érték:"_s);
    input.setInputMode(QInputDialog::TextInput);
    input.setTextValue(item->text(1));
    if (ShowModalScripted(&input) != QDialog::Accepted)
        return;
    bool whole = false;
    // " 80 " is stored as 80, while "80px" or an empty field leaves the width as it was. The
    // dialog closes without a message in either case.
    const int width = input.textValue().trimmed().toInt(&whole);
    if (whole)
        item->setText(1, QString::number(width));
}

void TfrmColsCustom::ToggleSelected()
{
    QTreeWidgetItem* item = lvColumns->currentItem();
    // The button is disabled for the tree column, but the method is public and keeps the rule
    // itself. The tick change below raises itemChanged, which updates the button's caption.
    if (!item || item->data(0, IdRole).toInt() == 0)
        return;
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TfrmColsCustom::CheckAll()
{
    for (int row = 0; row < lvColumns->topLevelItemCount(); ++row)
        lvColumns->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

void TfrmColsCustom::ResetDefaults()
{
    if (!helpers::ConfirmYesNo(u"Biztos, hogy vissza kívánja állítani az alapértelmezett nézetet?"_s))
        return;
    // The manager is reset first because FillRows reads its records. Moves, ticks and widths not
    // yet stored are lost with the old rows.
    manager_.ResetToDefaults();
    FillRows();
}

// Builds a fresh set of records from the rows, so the order on screen becomes the order of the
// columns. A row dragged from third to first place is stored with both positions 0, and the rows
// it passed move to 1 and 2.
void TfrmColsCustom::StoreRows()
{
    std::vector<TColumnRecord> records;
    for (int row = 0; row < lvColumns->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvColumns->topLevelItem(row);
        TColumnRecord record;
        record.ColumnID = item->data(0, IdRole).toInt();
        record.Caption = item->text(0).trimmed().left(ColumnCaptionLength);
        record.Width = item->text(1).toInt();
        record.Visible = item->checkState(0) == Qt::Checked;
        record.DefaultPosition = row;
        record.Position = row;
        records.push_back(record);
    }
    manager_.SetRecords(std::move(records));
}

bool TfrmColsCustom::Execute()
{
    if (ShowModalScripted(this) != QDialog::Accepted)
        return false;
    // Only reached on OK; after a Cancel the edited rows are never written to the manager.
    StoreRows();
    return true;
}

}  // namespace kova::tree
