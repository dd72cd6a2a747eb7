/*
 * Shows the substitutes of an article with warehouse and stock, and lets the user pick one.
 * LoadSubstitutes fills the tree and a list of codes in the same order, and SelectedArticle uses
 * the current row's index to find the code. The dialog ends with 1 for the OK button or a double
 * click and 2 for the cancel button.
 */
#include "app/voucherentry/TSameItems.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

TSameItems::TSameItems(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SameItems"));
    setWindowTitle(QStringLiteral("Helyettesítő cikkek listája"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Helyettesítő cikkek"), this));
    XLV = new QTreeWidget(this);
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels(
        {QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Raktár"), QStringLiteral("Mennyiség")});
    layout->addWidget(XLV);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(600, 360);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { done(2); });
    connect(XLV, &QTreeWidget::itemDoubleClicked, this, [this] { done(1); });
}

void TSameItems::LoadSubstitutes(TTopFile& ctorzs, TTopFile& ugyfel, const QByteArray& article,
                                 const QByteArray& warehouse, TTopFile& akeszl)
{
    XLV->clear();
    articles_.clear();
    for (const vouchers::TSubstituteArticle& line :
         vouchers::FillSubstituteArticles(article, warehouse, ctorzs, akeszl)) {
        schema::CTORZS_Record substitute{};
        schema::UGYFEL_Record store{};
        // A failed lookup only leaves its name cell empty; the row still appears with code and
        // stock.
        const bool named = vouchers::ops::ReadEqual(&ctorzs, 0, line.article.constData(), 8, substitute);
        const bool stored = vouchers::ops::ReadEqual(&ugyfel, 0, line.warehouse.constData(), 6, store);
        auto* item = new QTreeWidgetItem(XLV);
        item->setText(0, FromCp1250(line.article).trimmed());
        item->setText(1, named ? FieldText(substitute.cnev) : QString());
        item->setText(2, stored ? FieldText(store.nev) : QString());
        item->setText(3, TPrfStdNumbers::FloatToFixed(line.stock, Sysr().kpmenytiz));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // Added for every row, found or not, so that tree index and list index agree. Sorting the
        // tree would break this.
        articles_.push_back(line.article);
    }
    // With no substitutes this sets no current item, and SelectedArticle then returns 8 spaces.
    XLV->setCurrentItem(XLV->topLevelItem(0));
}

// Returns the code as it was loaded, not the trimmed text of the first column. It doesn't look at
// how the dialog ended, so the caller must check the result first.
QByteArray TSameItems::SelectedArticle() const
{
    const int row = XLV->indexOfTopLevelItem(XLV->currentItem());
    return row >= 0 ? articles_[size_t(row)] : QByteArray(8, ' ');
}

void TSameItems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LoadFormPlacement(this);
    XLV->setFocus();
}

// Esc comes through here too, with result 0, as QDialog::reject calls done; the placement is
// therefore saved on a cancel as well.
void TSameItems::done(int result)
{
    SaveFormPlacement(this);
    QDialog::done(result);
}
