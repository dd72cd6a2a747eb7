#include "app/voucherentry/TSameItems.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Text(const char* field, int width) { return FromCp1250(QByteArray(field, width)).trimmed(); }

} // namespace

TSameItems::TSameItems(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SameItems"));
    setWindowTitle(QStringLiteral("Helyettesítő cikkek listája"));
    auto* layout = new QVBoxLayout(this);
    Fejlec = new QLabel(this);
    layout->addWidget(Fejlec);
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Raktár"),
                          QStringLiteral("Mennyiség")});
    layout->addWidget(XLV, 1);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TXButton(this);
    BtnRendben->setText(QStringLiteral("&Rendben"));
    BtnPardon = new TXButton(this);
    BtnPardon->setText(QStringLiteral("&Pardon"));
    buttons->addStretch(1);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(XLV, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    LoadFormPlacement(this);
}

TSameItems::~TSameItems()
{
    SaveFormPlacement(this);
}

void TSameItems::LoadSubstitutes(TTopFile& ctorzs, TTopFile& ugyfel, const QByteArray& article,
                                 const QByteArray& warehouse, TTopFile& akeszl)
{
    XLV->clear();
    schema::CTORZS_Record own{};
    Fejlec->setText(vouchers::ops::ReadEqual(&ctorzs, 0, article.constData(), 8, own)
                        ? Text(own.ckod, 8) + QStringLiteral("  ") + Text(own.cnev, sizeof own.cnev)
                        : FromCp1250(article).trimmed());
    for (const vouchers::TSubstituteArticle& line : vouchers::FillSubstituteArticles(article, warehouse, ctorzs, akeszl)) {
        schema::CTORZS_Record substitute{};
        schema::UGYFEL_Record store{};
        const QString name = vouchers::ops::ReadEqual(&ctorzs, 0, line.article.constData(), 8, substitute)
                                 ? Text(substitute.cnev, sizeof substitute.cnev)
                                 : QString();
        const QString storeName = vouchers::ops::ReadEqual(&ugyfel, 0, line.warehouse.constData(), 6, store)
                                      ? Text(store.nev, sizeof store.nev)
                                      : QString();
        auto* item = new QTreeWidgetItem(XLV, {FromCp1250(line.article).trimmed(), name, storeName,
                                               TPrfStdNumbers::FloatToNumStr(line.stock, Sysr().kpmenytiz)});
        item->setData(0, Qt::UserRole, line.article);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (XLV->topLevelItemCount() > 0)
        XLV->setCurrentItem(XLV->topLevelItem(0));
}

QByteArray TSameItems::SelectedArticle() const
{
    const QTreeWidgetItem* item = XLV->currentItem();
    return item ? item->data(0, Qt::UserRole).toByteArray().leftJustified(8, ' ', true) : QByteArray(8, ' ');
}
