/*
 * Shows the rows that EuTradeRows makes of one partner list and passes the filled tree on to a
 * sheet. The caller builds the window and then calls FillTermForg; the print button hands over
 * whatever the tree holds at that moment, under the window's title.
 */
#include "app/tax/TfrmTermForg.h"

#include "app/tax/rules/EuTrade.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/sheetform/ListSheets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tax {

TfrmTermForg::TfrmTermForg(QWidget* owner, const QString& title) : QDialog(owner), title_(title)
{
    setObjectName(QStringLiteral("frmTermForg"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels({QStringLiteral("EU"), QStringLiteral("Adószám"), QStringLiteral("Nettó érték eFt")});
    XLV->setColumnWidth(0, 40);
    XLV->setColumnWidth(1, 150);
    XLV->setColumnWidth(2, 120);
    XLV->headerItem()->setTextAlignment(2, Qt::AlignRight);
    layout->addWidget(XLV);
    auto* buttons = new QHBoxLayout;
    MnuPri = new TXButton(this);
    MnuPri->setObjectName(QStringLiteral("MnuPri"));
    MnuPri->setText(QStringLiteral("Nyomtat"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(MnuPri);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(MnuPri, &QPushButton::clicked, this, [this] { MnuPriClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 400);
    // Comes after resize: set later, the fixed size would override one that the placement brings.
    LoadFormPlacement(this);
}

TfrmTermForg::~TfrmTermForg()
{
    SaveFormPlacement(this);
}

void TfrmTermForg::FillTermForg(const std::map<QByteArray, double>& list)
{
    // A second fill replaces the first instead of adding to it.
    XLV->clear();
    for (const TEuTradeRow& row : EuTradeRows(list)) {
        // The tree as parent appends the item and owns it. The header's alignment does not reach
        // the rows, so each sets its own.
        auto* item = new QTreeWidgetItem(XLV, {row.country, row.number, row.amount});
        item->setTextAlignment(2, Qt::AlignRight);
    }
}

void TfrmTermForg::MnuPriClick()
{
    ShowListViewSheet(title_, *XLV);
}

} // namespace tax
