/*
 * Offers the transaction kinds held by the system settings and hands back the chosen code. Each
 * show restores the placement and refills the list, and done saves the placement again. The caller
 * reads SelectedCode after a result of 1, since the selection also remains after a cancel.
 */
#include "app/voucherentry/TUgyletKodForm.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

TUgyletKodForm::TUgyletKodForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("UgyletKodForm"));
    setWindowTitle(QStringLiteral("Ügyleti kódok"));
    auto* layout = new QVBoxLayout(this);
    XLV = new QTreeWidget(this);
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("Kód")});
    layout->addWidget(XLV);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(560, 420);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { done(2); });
    connect(XLV, &QTreeWidget::itemDoubleClicked, this, [this] { done(1); });
}

void TUgyletKodForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LoadFormPlacement(this, nullptr, 0, false);
    XLV->clear();
    for (const auto& [name, code] : Sysr().TransactionKinds) {
        auto* item = new QTreeWidgetItem(XLV);
        // The first entry stands for no code: it has no name.
        item->setText(0, code == 0 ? QString() : name);
        item->setText(1, QString::number(code));
    }
    XLV->resizeColumnToContents(0);
    XLV->setFocus();
}

// Overridden because the buttons, the double click and QDialog::reject on Escape all end here, so
// one save covers them.
void TUgyletKodForm::done(int result)
{
    SaveFormPlacement(this, nullptr, 0, false);
    QDialog::done(result);
}

int TUgyletKodForm::SelectedCode() const
{
    const QTreeWidgetItem* item = XLV->currentItem();
    // A row can be current without being selected, so both are checked; 0 is also the code of the
    // nameless first entry.
    return item != nullptr && item->isSelected() ? item->text(1).toInt() : 0;
}
