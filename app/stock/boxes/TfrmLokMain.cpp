/*
 * Runs the main window of the box locations: the tree shows warehouses and their boxes, and the
 * actions work on its current row or its selection. One data object is created with the window,
 * and its location object is shared by the tree, the entry dialogs and the group window. Buttons
 * trigger the actions, so both follow the same enabled state, set again whenever the current row
 * or the selection changes. After a write the box record is taken back from the location object
 * and its row is redrawn.
 */
#include "app/stock/boxes/TfrmLokMain.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/boxes/LocationLabeler.h"
#include "app/stock/boxes/TframeTree.h"
#include "app/stock/boxes/TfrmLokCluster.h"
#include "app/stock/boxes/TfrmNewBox.h"
#include "base/core/CodePage.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace stock {

TfrmLokMain::TfrmLokMain(QWidget* owner) : QMainWindow(owner), data_(std::make_unique<TLokDM>())
{
    // Closing destroys the window, so it has to be created with new; the destructor then saves the
    // placement.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmLokMain"));
    setWindowTitle(QStringLiteral("Lokáció"));
    TLocation& location = data_->Location();
    frameTree = new TframeTree(location);
    frameTree->LoadWarehouses(location.GetWarehouseRoots());

    aNew = new QAction(QStringLiteral("Új box..."), this);
    aNew->setObjectName(QStringLiteral("aNew"));
    aModify = new QAction(QStringLiteral("Módosítás..."), this);
    aModify->setObjectName(QStringLiteral("aModify"));
    aKapacitas = new QAction(QStringLiteral("Kapacitás..."), this);
    aKapacitas->setObjectName(QStringLiteral("aKapacitas"));
    aCluster = new QAction(QStringLiteral("Csoportok..."), this);
    aCluster->setObjectName(QStringLiteral("aCluster"));
    connect(aCluster, &QAction::triggered, this, &TfrmLokMain::aClusterExecute);
    aLabeler = new QAction(QStringLiteral("Cimke..."), this);
    aLabeler->setObjectName(QStringLiteral("aLabeler"));
    connect(aLabeler, &QAction::triggered, this, &TfrmLokMain::aLabelerExecute);
    auto* exit = new QAction(QStringLiteral("Kilépés"), this);
    // New and modify share one handler, so the check, the retry loop and the reselecting are the
    // same for both.
    connect(aNew, &QAction::triggered, this, [this] { aNewExecute(false); });
    connect(aModify, &QAction::triggered, this, [this] { aNewExecute(true); });
    connect(aKapacitas, &QAction::triggered, this, &TfrmLokMain::aKapacitasExecute);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu* functions = menuBar()->addMenu(QStringLiteral("Funkciók"));
    functions->addActions({aNew, aModify, aKapacitas});
    functions->addSeparator();
    functions->addAction(aCluster);
    functions->addSeparator();
    functions->addAction(aLabeler);
    functions->addSeparator();
    functions->addAction(exit);
    // With no capacity unit set up there is nothing to enter, so both the action and its button
    // are hidden; aKapacitasExecute tests the visibility too.
    const bool capacity = location.Room().count > 0;
    aKapacitas->setVisible(capacity);
    addActions({aNew, aModify, aKapacitas});

    BtnKapacitas = new TBtnModos;
    BtnKapacitas->setText(aKapacitas->text());
    BtnKapacitas->setVisible(capacity);
    // The buttons' hot keys are the window's keys (F1, F2, Esc); F2 is the
    // modify's, so the capacity takes Ctrl+F2.
    BtnKapacitas->SetHotKey(Qt::Key_F2, Qt::ControlModifier);
    btnNew = new TBtnUj;
    btnNew->setText(aNew->text());
    btnModify = new TBtnModos;
    btnModify->setText(aModify->text());
    btnCancel = new TBtnPardon;
    NameObjects({{BtnKapacitas, "BtnKapacitas"}, {btnNew, "btnNew"}, {btnModify, "btnModify"},
                 {btnCancel, "btnCancel"}});
    connect(BtnKapacitas, &QPushButton::clicked, aKapacitas, &QAction::trigger);
    connect(btnNew, &QPushButton::clicked, aNew, &QAction::trigger);
    connect(btnModify, &QPushButton::clicked, aModify, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(frameTree, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QWidget* button : {static_cast<QWidget*>(BtnKapacitas), static_cast<QWidget*>(btnNew),
                            static_cast<QWidget*>(btnModify), static_cast<QWidget*>(btnCancel)})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    setCentralWidget(central);
    connect(frameTree, &QTreeWidget::currentItemChanged, this, &TfrmLokMain::UpdateActions);
    // Both signals are needed: modify depends on the current row and on the number of selected
    // rows, and either can change without the other.
    connect(frameTree, &QTreeWidget::itemSelectionChanged, this, &TfrmLokMain::UpdateActions);
    UpdateActions();
    resize(760, 480);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmLokMain::~TfrmLokMain() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmLokMain::UpdateActions()
{
    QTreeWidgetItem* focused = frameTree->currentItem();
    aNew->setEnabled(focused != nullptr);
    // Modify edits a single record and needs exactly one selected row, while the capacity goes to
    // the whole selection. With three boxes selected and one of them current, modify is off and
    // capacity is on.
    aModify->setEnabled(TframeTree::IsBoxRow(focused) && frameTree->selectedItems().size() == 1);
    aKapacitas->setEnabled(TframeTree::IsBoxRow(focused));
    btnNew->setEnabled(aNew->isEnabled());
    btnModify->setEnabled(aModify->isEnabled());
    BtnKapacitas->setEnabled(aKapacitas->isEnabled());
    // Needs a current row, a label path in the settings and a labeler that is present; without any
    // one of these the action stays off.
    aLabeler->setEnabled(focused && !Sysr().LabelPath().isEmpty() && HasLocationLabeler());
}

void TfrmLokMain::aNewExecute(bool modify)
{
    // The method is public and can be called without the action, so the enabled state is tested
    // here again.
    if (!(modify ? aModify : aNew)->isEnabled())
        return;
    QTreeWidgetItem* focused = frameTree->currentItem();
    QTreeWidgetItem* warehouseRow = frameTree->FocusedWarehouseRow();
    if (!focused || !warehouseRow)
        return;
    TLocation& location = data_->Location();
    // Created at the first use and kept. The window is also its Qt parent, but the member is
    // destroyed before the base class deletes the children, so it is not deleted twice.
    if (!newBox_)
        newBox_ = std::make_unique<TfrmNewBox>(location, true, this);
    // Mode 0 empties the fields left from the last use; mode 1 leaves them, and SetBox below
    // overwrites them.
    newBox_->SetMode(modify ? 1 : 0);
    const QByteArray warehouse = TframeTree::WarehouseCode(warehouseRow);
    // Trimmed for display; the bytes from the tree go to AddBox as they are.
    newBox_->SetWarehouse(QString::fromLatin1(warehouse).trimmed(), warehouseRow->text(0));
    schema::LOKBOX_Record box{};
    try {
        if (modify) {
            // Reads the record afresh instead of using the row's text. An EBorvikaException from
            // here lands in the outer catch, before the dialog is shown.
            location.FindBox(TframeTree::BoxId(focused), box);
            newBox_->SetBox(box);
        }
        // A refused code keeps the dialog open with what was typed.
        while (ShowModalScripted(newBox_.get()) == QDialog::Accepted) {
            // The inner catch shows the message and lets the loop open the dialog again; success
            // leaves through the break and cancelling through the loop condition.
            try {
                const QByteArray code = ToCp1250(newBox_->BoxCode()), name = ToCp1250(newBox_->BoxName());
                QTreeWidgetItem* row = focused;
                if (modify) {
                    location.UpdateBox(box.kod, code, name, newBox_->Limits());
                    // Read back after the update, so the row shows the stored record, not the
                    // typed text.
                    location.FindBox(box.kod, box);
                    frameTree->ShowBox(row, box);
                } else {
                    // The row is expanded before AddBox is called, so anything the tree does on
                    // expanding happens while the new box is not stored yet.
                    frameTree->expandItem(warehouseRow);
                    row = frameTree->AddBoxNode(warehouseRow, location.AddBox(code, name, warehouse, newBox_->Limits()));
                }
                // Leaves one selected row, the one just written, which is what modify asks for.
                frameTree->clearSelection();
                frameTree->setCurrentItem(row);
                row->setSelected(true);
                break;
            } catch (const EBorvikaException& error) {
                PrfStd().Alert(error.Message());
            }
        }
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
    frameTree->setFocus();
}

void TfrmLokMain::aKapacitasExecute()
{
    if (!aKapacitas->isEnabled() || !aKapacitas->isVisible())
        return;
    TLocation& location = data_->Location();
    // A second object of the same dialog class, built without the box fields and kept like the
    // other one.
    if (!limits_)
        limits_ = std::make_unique<TfrmNewBox>(location, false, this);
    // The dialog is reused, so the last numbers are put back to zero. Indexes beyond the capacity
    // units are ignored: with two units, 3 and 4 do nothing.
    for (int n = 1; n <= 4; ++n)
        limits_->SetLimit(n, 0);
    if (ShowModalScripted(limits_.get()) != QDialog::Accepted) {
        frameTree->setFocus();
        return;
    }
    std::vector<int32_t> boxes;
    std::vector<QTreeWidgetItem*> rows;
    // Warehouse rows in the selection are dropped. The ids go to the write, and the row pointers
    // are kept for the redraw after it.
    for (QTreeWidgetItem* row : frameTree->selectedItems())
        if (TframeTree::IsBoxRow(row)) {
            boxes.push_back(TframeTree::BoxId(row));
            rows.push_back(row);
        }
    try {
        // One call passes the same four numbers for all the chosen boxes; if it throws, no row is
        // redrawn.
        location.SetBoxLimits(boxes, limits_->Limits());
        for (QTreeWidgetItem* row : rows) {
            schema::LOKBOX_Record box{};
            location.FindBox(TframeTree::BoxId(row), box);
            frameTree->ShowBox(row, box);
        }
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
    frameTree->setFocus();
}

void TfrmLokMain::aLabelerExecute()
{
    QTreeWidgetItem* focused = frameTree->currentItem();
    if (!aLabeler->isEnabled() || !focused)
        return;
    // A warehouse row names no box: the labeler lists nothing for it.
    const int32_t box = TframeTree::IsBoxRow(focused) ? TframeTree::BoxId(focused) : -1;
    try {
        ShowLocationLabeler(box, this);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    frameTree->setFocus();
}

void TfrmLokMain::aClusterExecute()
{
    // The group window does not delete itself on closing, so the pointer stays good and the same
    // window is shown again. Refresh makes it read the groups anew at each opening.
    if (!clusters_)
        clusters_ = new TfrmLokCluster(data_->Location(), this);
    clusters_->Refresh();
    clusters_->show();
    clusters_->activateWindow();
}

} // namespace stock
