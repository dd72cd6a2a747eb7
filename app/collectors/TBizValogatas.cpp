/*
 * Fills a multi-selection list once, at construction, from SelectableVouchers and gives the chosen
 * rows back as identifier texts. The identifier in column 0 is what ties a row to its voucher, so
 * Chosen reads that column back and its place must stay the same in both methods. The dialog moves
 * no voucher itself; it ends accepted or rejected.
 */
#include "app/collectors/TBizValogatas.h"

#include "app/collectors/rules/CollectorVouchers.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

TBizValogatas::TBizValogatas(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TBizValogatas"));
    setWindowTitle(QStringLiteral("Bizonylat válogatás"));
    Bizonylatok = new QTreeWidget;
    Bizonylatok->setObjectName(QStringLiteral("Bizonylatok"));
    Bizonylatok->setRootIsDecorated(false);
    Bizonylatok->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Bizonylatok->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Ügyfél"), QStringLiteral("Érték")});
    // The tree owns the items constructed into it, so nothing here deletes them. ugyf is a
    // fixed-width field, hence the explicit size and the trimming.
    for (const collectors::TVoucherHeader& header : collectors::SelectableVouchers())
        new QTreeWidgetItem(Bizonylatok, {BizIdText(&header, u'b'),
                                          FromCp1250(QByteArrayView(header.ugyf, sizeof header.ugyf)).trimmed(),
                                          TPrfStdNumbers::FloatToNumStr(header.ertek, Sysr().kpkerekit)});
    BtnRendben = new TXButton;
    BtnRendben->setText(QStringLiteral("&Rendben"));
    BtnPardon = new TXButton;
    BtnPardon->setText(QStringLiteral("&Pardon"));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(Bizonylatok, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bizonylatok, 1);
    layout->addLayout(buttons);
    resize(520, 420);
}

QStringList TBizValogatas::Chosen() const
{
    QStringList identifiers;
    // With no row selected the result is an empty list, even when the dialog was accepted.
    for (QTreeWidgetItem* row : Bizonylatok->selectedItems())
        identifiers << row->text(0);
    return identifiers;
}
