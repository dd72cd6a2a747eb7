#include "base/containers/TfrmList.h"

#include "base/containers/ButtonRow.h"

#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ListHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmList::TfrmList(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(QStringLiteral("Lista"));
    auto* layout = new QVBoxLayout(this);
    lbCaption = new QLabel(QStringLiteral("Válasszon elemet:"), this);
    List = new QTreeWidget(this);
    List->setObjectName(QStringLiteral("List"));
    List->setHeaderLabels({QStringLiteral("Megnevezés")});
    List->setColumnWidth(0, 280);
    List->setRootIsDecorated(false);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(lbCaption);
    layout->addWidget(List);
    BtnRendben1 = new TBtnRendben(this);
    BtnPardon1 = new TBtnPardon(this);
    NameObjects({{lbCaption, "lbCaption"}, {BtnRendben1, "BtnRendben1"}, {BtnPardon1, "BtnPardon1"}});
    layout->addLayout(CentredButtonRow({BtnRendben1, BtnPardon1}));
    connect(BtnRendben1, &QPushButton::clicked, this, &TfrmList::Confirm);
    connect(List, &QTreeWidget::itemDoubleClicked, this, &TfrmList::Confirm);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    connect(Popup->addAction(QStringLiteral("Mindenkit kiválaszt")), &QAction::triggered, this,
            [this] { SetAllChecked(List, true); });
    connect(Popup->addAction(QStringLiteral("Kiválasztás törlése")), &QAction::triggered, this,
            [this] { SetAllChecked(List, false); });
    connect(List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup->popup(List->viewport()->mapToGlobal(at)); });
    resize(340, 380);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmList::~TfrmList()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

void TfrmList::SetPrompt(const QString& text) { lbCaption->setText(text); }

void TfrmList::ShowCheckBoxes() { SetAllChecked(List, false); }

QString TfrmList::GetSelectedText() const
{
    return List->currentItem() && List->currentItem()->isSelected() ? List->currentItem()->text(0) : QString();
}

void TfrmList::Confirm()
{
    if (SelectionRequired && List->selectedItems().isEmpty()) {
        PrfStd().ShowMsg(QStringLiteral("Nincs kiválasztott elem"));
        return;
    }
    accept();
}

bool SelectFromList(const QStringList& items, const QList<QVariant>& data, QString& caption, QVariant& chosen,
                    const QString& prompt)
{
    caption.clear();
    TfrmList form;
    form.SetPrompt(prompt.isEmpty() ? QStringLiteral("Válassza ki a kívánt elemet") : prompt);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QTreeWidgetItem(form.List, {items[i]});
        item->setData(0, Qt::UserRole, i < data.size() ? data[i] : QVariant());
    }
    if (form.List->topLevelItemCount() > 0) {
        form.List->setCurrentItem(form.List->topLevelItem(0));
        form.List->topLevelItem(0)->setSelected(true);
    }
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return false;
    QTreeWidgetItem* item = form.List->currentItem();
    caption = item->text(0);
    chosen = item->data(0, Qt::UserRole);
    return true;
}
