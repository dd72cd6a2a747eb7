/*
 * Lets the user choose one box from a sorted list and leaves its number, code and name in public
 * members. Fill has to run before the dialog is shown: it sets the heading, keeps the sorted rows
 * and builds the tree, where each item carries the index of its row. Selectable follows that index
 * from the current item; it switches OK on and off and is asked again by Select. A stopped row can
 * be current but not accepted.
 */
#include "app/stock/boxes/TfrmSelBox.h"

#include "app/stock/boxes/PickerFields.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/controls/TSuperIO.h"
#include "base/helpers/ControlHelpers.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stock {

namespace {
constexpr int kRowRole = Qt::UserRole;
} // namespace

TfrmSelBox::TfrmSelBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelBox"));
    setWindowTitle(QStringLiteral("Boxok"));
    auto* layout = new QVBoxLayout(this);
    auto* gb = new QGroupBox(this);
    gb->setObjectName(QStringLiteral("gb"));
    auto* fields = new QVBoxLayout(gb);
    ioLogical = PickerField(gb, fields, "ioLogical", "Logikai raktár:");
    ioPhisycal = PickerField(gb, fields, "ioPhisycal", "Fizikai raktár:");
    ioItem = PickerField(gb, fields, "ioItem", "Cikk:");
    ioQuantity = PickerField(gb, fields, "ioQuantity", "Mennyiség:");
    layout->addWidget(gb);
    LV = new QTreeWidget(this);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setRootIsDecorated(false);
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV->setSortingEnabled(false);
    layout->addWidget(LV);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    btnOk->setDefault(true);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelBox::Select);
    connect(LV, &QTreeWidget::itemDoubleClicked, this, &TfrmSelBox::Select);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(LV, &QTreeWidget::currentItemChanged, this, [this] { btnOk->setEnabled(Selectable()); });
    resize(420, 380);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmSelBox::~TfrmSelBox() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmSelBox::Fill(const TBoxPickerFill& fill, int32_t preselect)
{
    ShowHeading(fill.heading, ioLogical, ioPhisycal, ioItem);
    ioQuantity->SetText(fill.quantityText);
    ioQuantity->SetPostScript(fill.quantityUnit);
    ioItem->setVisible(fill.quantityShown);
    ioQuantity->setVisible(fill.quantityShown);
    QStringList columns{QStringLiteral("Boxkód"), QStringLiteral("Boxnév")};
    if (fill.quantityShown)
        columns += fill.roomColumns;
    LV->clear();
    LV->setColumnCount(int(columns.size()));
    LV->setHeaderLabels(columns);
    LV->setColumnWidth(0, 100);
    LV->setColumnWidth(1, 200);
    // rows_ has to be complete and sorted before the items are made: they store indexes into it,
    // and setCurrentItem below fires currentItemChanged, which reads rows_ through Selectable at
    // once. The stable sort keeps rows of equal code in the order they came.
    rows_ = fill.rows;
    std::stable_sort(rows_.begin(), rows_.end(), [](const TBoxPickRow& a, const TBoxPickRow& b) { return a.code < b.code; });
    ChosenBox = 0;
    ChosenCode.clear();
    ChosenName.clear();
    const QIcon stop(QStringLiteral(":/boxicons/SSTOP16.svg"));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const TBoxPickRow& row = rows_[i];
        auto* item = new QTreeWidgetItem(LV, QStringList{row.code, row.name} + (fill.quantityShown ? row.roomTexts : QStringList()));
        item->setData(0, kRowRole, int(i));
        // The room texts start at column 2: two of them fill columns 2 and 3, and without a
        // quantity there are only two columns and the loop does not run.
        for (int column = 2; column < columns.size(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (row.stopped)
            item->setIcon(0, stop);
        // A preselect of 0 means no preselection, even if a row had box 0.
        if (row.box == preselect && preselect != 0) {
            LV->setCurrentItem(item);
            ChosenBox = preselect;
        }
    }
    btnOk->setEnabled(Selectable());
}

void TfrmSelBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LV->setFocus();
    // Without a preselected row the first one becomes current, stopped or not, and
    // currentItemChanged sets OK to match.
    if (!LV->currentItem() && LV->topLevelItemCount() > 0)
        LV->setCurrentItem(LV->topLevelItem(0));
    if (LV->currentItem())
        LV->scrollToItem(LV->currentItem());
}

bool TfrmSelBox::Selectable() const
{
    const QTreeWidgetItem* item = LV->currentItem();
    return item && !rows_[size_t(item->data(0, kRowRole).toInt())].stopped;
}

void TfrmSelBox::Select()
{
    // Double-clicks arrive here without passing the OK button, so its disabled state alone would
    // not keep a stopped row out.
    if (!Selectable())
        return;
    const TBoxPickRow& row = rows_[size_t(LV->currentItem()->data(0, kRowRole).toInt())];
    ChosenBox = row.box;
    ChosenCode = row.code;
    ChosenName = row.name;
    accept();
}

} // namespace stock
