/*
 * Shows an article's storage boxes, the vouchers of the chosen box and the partner of the chosen
 * voucher, and on a second page the age of its stock. On the first page each selection drives the
 * next: the current box fills the voucher list, the current voucher fills the partner field. The
 * list items carry the box number or voucher key needed for the next lookup. The ageing page is a
 * plain list without such follow-up.
 */
#include "app/managers/itemmanager/ItemLocationsPage.h"

#include "app/managers/itemmanager/ItemLocations.h"
#include "app/managers/itemmanager/ItemPageLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace itemmanager;

namespace {

// Both roles have the same number, which does no harm as they are used on items of different
// lists.
constexpr int kLocationBoxRole = Qt::UserRole;
constexpr int kLocationVoucherRole = Qt::UserRole;

} // namespace

TItemLocationsPage::TItemLocationsPage(const TItemManagerContext& context, QWidget* parent)
    : TItemPage(context, parent)
{
    setObjectName(QStringLiteral("HelyretarolasLap"));
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(this);
    LvTarolohely = PageList(split, "LvTarolohely",
                            {QStringLiteral("Tárolóhely"), QStringLiteral("Raktár"), QStringLiteral("Mennyiség")}, 2);
    LvHelyBizonylat =
        PageList(split, "LvHelyBizonylat", {QStringLiteral("Azonosító"), QStringLiteral("Mennyiség")}, 1);
    layout->addWidget(split, 1);
    auto* partner = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Ügyfél:"), this);
    Ugyfel = new QLineEdit(this);
    Ugyfel->setObjectName(QStringLiteral("HelyUgyfel"));
    Ugyfel->setReadOnly(true);
    label->setBuddy(Ugyfel);
    partner->addWidget(label);
    partner->addWidget(Ugyfel, 1);
    layout->addLayout(partner);
    // The signal also comes when the current item vanishes, so both slots must cope with there
    // being none.
    connect(LvTarolohely, &QTreeWidget::currentItemChanged, this, &TItemLocationsPage::ShowBoxVouchers);
    connect(LvHelyBizonylat, &QTreeWidget::currentItemChanged, this, &TItemLocationsPage::ShowVoucherPartner);
}

void TItemLocationsPage::LoadArticle(const schema::CTORZS_Record& article)
{
    article_ = article;
    // Clearing and filling the lists can change the current item, which would start the slots and
    // their table reads on half-built lists. The blockers last until the function returns.
    const QSignalBlocker boxes(LvTarolohely), vouchers(LvHelyBizonylat);
    LvTarolohely->clear();
    LvHelyBizonylat->clear();
    Ugyfel->clear();
    for (const TArticleLocation& location :
         ArticleLocations(*Context().Tables, QByteArray(article.ckod, sizeof article.ckod)))
        AddPageRow(LvTarolohely, {location.Name, location.Warehouse, QuantityText(location.Quantity)})
            ->setData(0, kLocationBoxRole, location.Box);
}

void TItemLocationsPage::ShowBoxVouchers()
{
    // With the voucher list's signals blocked, ShowVoucherPartner does not run when the list is
    // emptied, so the partner field is cleared by hand below.
    const QSignalBlocker blocker(LvHelyBizonylat);
    LvHelyBizonylat->clear();
    Ugyfel->clear();
    QTreeWidgetItem* box = LvTarolohely->currentItem();
    // Without a current box the voucher list and the partner field simply stay empty.
    if (box == nullptr)
        return;
    // The article comes from the copy made in LoadArticle, as the signal brings none; the box
    // number comes from the item, not from its shown name.
    for (const TBoxVoucher& voucher : BoxVouchers(*Context().Tables, QByteArray(article_.ckod, sizeof article_.ckod),
                                                  box->data(0, kLocationBoxRole).toInt()))
        AddPageRow(LvHelyBizonylat, {voucher.Voucher, QuantityText(voucher.Quantity)})
            ->setData(0, kLocationVoucherRole, voucher.Key);
}

void TItemLocationsPage::ShowVoucherPartner()
{
    QTreeWidgetItem* voucher = LvHelyBizonylat->currentItem();
    // The stored key leads straight to the voucher header, so the item rows need not be read
    // again. With no current voucher the field is emptied.
    Ugyfel->setText(voucher ? VoucherPartnerText(*Context().Tables,
                                                 voucher->data(0, kLocationVoucherRole).toByteArray())
                            : QString());
}

TItemAgeingPage::TItemAgeingPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent)
    : TItemPage(context, parent), costs_(costs)
{
    setObjectName(QStringLiteral("KorositasLap"));
    auto* layout = new QVBoxLayout(this);
    LvKorosites = PageList(this, "LvKorosites",
                           {QStringLiteral("Napok"), QStringLiteral("Mennyiség"), QStringLiteral("Bizonylat azonosító")},
                           0, 1);
    layout->addWidget(LvKorosites, 1);
}

void TItemAgeingPage::LoadArticle(const schema::CTORZS_Record& article)
{
    LvKorosites->clear();
    // The rows keep the order they come in, youngest receipt first. The article is not remembered,
    // since nothing on this page looks anything up later.
    for (const TAgeingLine& line : StockAgeingLines(costs_, article))
        AddPageRow(LvKorosites, {QString::number(line.Days), QuantityText(line.Quantity), line.Voucher});
}
