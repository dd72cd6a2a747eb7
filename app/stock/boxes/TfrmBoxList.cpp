/*
 * Shows the location tree in a modal dialog and hands the chosen box or boxes back to the caller.
 * The two free functions build the dialog, run it and read the tree's rows once it is accepted,
 * while the dialog is still alive. The button, F10 and activating a row all go through one action,
 * whose enabled state follows the current row, so a warehouse row cannot close the dialog as a
 * choice.
 */
#include "app/stock/boxes/TfrmBoxList.h"

#include "app/stock/boxes/TframeTree.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>

namespace stock {

TfrmBoxList::TfrmBoxList(bool multiSelect, QWidget* parent) : QDialog(parent)
{
    // The wait cursor covers the reading of the warehouses and is taken off at the end of the
    // constructor; the two calls must stay paired, because Qt stacks override cursors.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    data_ = std::make_unique<TLokDM>();
    setObjectName(QStringLiteral("frmBoxList"));
    setWindowTitle(QStringLiteral("Boxlista"));
    TLocation& location = data_->Location();
    Frame = new TframeTree(location, this);
    Frame->setObjectName(QStringLiteral("Frame"));
    // A list to choose from: nothing is dragged here.
    Frame->setDragEnabled(false);
    Frame->setAcceptDrops(false);
    Frame->setDragDropMode(QAbstractItemView::NoDragDrop);
    Frame->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    Frame->LoadWarehouses(location.GetWarehouseRoots());

    aOk = new QAction(QStringLiteral("&Rendben"), this);
    aOk->setObjectName(QStringLiteral("aOk"));
    aOk->setShortcut(Qt::Key_F10);
    addAction(aOk);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    connect(aOk, &QAction::triggered, this, [this] {
        if (aOk->isEnabled())
            accept();
    });
    connect(btnOk, &QPushButton::clicked, aOk, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Frame, &QTreeWidget::currentItemChanged, this, &TfrmBoxList::aOkUpdate);
    connect(Frame, &QTreeWidget::itemActivated, aOk, &QAction::trigger);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame, 1);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    // The rows were loaded before the signals were connected, so the first state of the action and
    // the button has to be set by hand.
    aOkUpdate();
    resize(640, 420);
    LoadFormPlacement(this, nullptr, 0, false);
    QApplication::restoreOverrideCursor();
}

TfrmBoxList::~TfrmBoxList() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmBoxList::aOkUpdate()
{
    aOk->setEnabled(TframeTree::IsBoxRow(Frame->currentItem()));
    btnOk->setEnabled(aOk->isEnabled());
}

bool SelectBoxFromList(int32_t& box, QString& code, QString& name)
{
    // On cancel the two strings are left empty, while box keeps the value the caller gave it.
    code.clear();
    name.clear();
    TfrmBoxList dialog(false, QApplication::activeWindow());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    const QTreeWidgetItem* row = dialog.Frame->currentItem();
    box = TframeTree::BoxId(row);
    // The code is padded or cut to exactly 12 characters: "A-12" comes back with eight blanks
    // after it, and a longer text loses its end.
    code = row->text(1).leftJustified(12, u' ', true);
    name = row->text(2);
    return true;
}

bool SelectBoxesFromList(std::vector<TListedBox>& boxes)
{
    boxes.clear();
    TfrmBoxList dialog(true, QApplication::activeWindow());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // The OK test looks at the current row, but this loop walks the selection, so warehouse rows
    // can be among the selected ones and need their own value.
    for (const QTreeWidgetItem* row : dialog.Frame->selectedItems())
        boxes.push_back({TframeTree::IsBoxRow(row) ? TframeTree::BoxId(row) : -1,
                         TframeTree::IsBoxRow(row) ? row->text(1).trimmed() : QString()});
    return true;
}

} // namespace stock
