/*
 * Lets the user pick one box from a list. Fill keeps a copy of the rows and shows them; Select,
 * reached from the OK button or a double click, copies the current row to the public Chosen fields
 * and accepts the dialog. The caller has to call Fill before showing the window and read the
 * Chosen fields after acceptance, as a cancel leaves them at their initial values.
 */
#include "app/stock/boxes/TfrmBoxCikk.h"

#include "app/stock/boxes/PickerFields.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"

#include <QGroupBox>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stock {

TfrmBoxCikk::TfrmBoxCikk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBoxCikk"));
    setWindowTitle(QStringLiteral("Cikkhez tartozó boxok"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* fields = new QVBoxLayout(group);
    ioCikk = PickerField(group, fields, "ioCikk", "Cikk:");
    ioPhisycal = PickerField(group, fields, "ioPhisycal", "Fizikai raktár:");
    ioLogical = PickerField(group, fields, "ioLogical", "Logikai raktár:");
    layout->addWidget(group);
    lvCikk = new QTreeWidget(this);
    lvCikk->setObjectName(QStringLiteral("lvCikk"));
    lvCikk->setRootIsDecorated(false);
    lvCikk->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvCikk->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvCikk->setHeaderLabels({QStringLiteral("Boxkód"), QStringLiteral("Boxnév"), QStringLiteral("Mennyiség")});
    lvCikk->setColumnWidth(0, 100);
    lvCikk->setColumnWidth(1, 200);
    layout->addWidget(lvCikk);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    btnOk->setDefault(true);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &TfrmBoxCikk::Select);
    connect(lvCikk, &QTreeWidget::itemDoubleClicked, this, &TfrmBoxCikk::Select);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps OK in step with the selection, so it is disabled while no row is current.
    connect(lvCikk, &QTreeWidget::currentItemChanged, this,
            [this] { btnOk->setEnabled(lvCikk->currentItem() != nullptr); });
    resize(440, 360);
    // Comes after the resize, so that a stored placement can replace the default size.
    LoadFormPlacement(this, nullptr, 0, false);
}

// Saves with the same arguments as the load in the constructor, whether the dialog was accepted or
// cancelled.
TfrmBoxCikk::~TfrmBoxCikk() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmBoxCikk::Fill(const TArticleBoxesFill& fill)
{
    ShowHeading(fill.heading, ioLogical, ioPhisycal, ioCikk);
    lvCikk->clear();
    rows_ = fill.rows;
    for (size_t i = 0; i < rows_.size(); ++i) {
        auto* item = new QTreeWidgetItem(lvCikk, {rows_[i].code, rows_[i].name, rows_[i].quantityText});
        // The item carries its index in rows_, so the third row holds 2 and Select finds the full
        // record, including the unformatted quantity.
        item->setData(0, Qt::UserRole, int(i));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (lvCikk->topLevelItemCount() > 0)
        lvCikk->setCurrentItem(lvCikk->topLevelItem(0));
    // Needed for an empty list: the current item then never changes, no signal comes, and OK would
    // stay enabled.
    btnOk->setEnabled(lvCikk->currentItem() != nullptr);
}

void TfrmBoxCikk::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Puts the focus on the list so the arrow keys work at once.
    lvCikk->setFocus();
}

void TfrmBoxCikk::Select()
{
    const QTreeWidgetItem* item = lvCikk->currentItem();
    if (!item)
        return;
    // The index stays valid because Fill replaces the items and rows_ together.
    const TArticleBoxRow& row = rows_[size_t(item->data(0, Qt::UserRole).toInt())];
    ChosenBox = row.box;
    ChosenCode = row.code;
    ChosenName = row.name;
    ChosenQuantity = row.quantity;
    accept();
}

} // namespace stock
