#include "app/managers/ordermanager/TRM.h"

#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/tables/TTopMan.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace managers {

namespace {

QTreeWidget* List(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(columns);
    return list;
}

QString Quantity(double value, const QString& unit) { return QString::number(value, 'f', 2) + u' ' + unit; }

QWidget* Page(QWidget* parent, const QString& headersCaption, QTreeWidget* headers, QTreeWidget* items)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* headersLabel = new QLabel(headersCaption, page);
    headersLabel->setBuddy(headers);
    layout->addWidget(headersLabel);
    layout->addWidget(headers, 1);
    auto* itemsLabel = new QLabel(QStringLiteral("&Tételek"), page);
    itemsLabel->setBuddy(items);
    layout->addWidget(itemsLabel);
    layout->addWidget(items, 1);
    return page;
}

} // namespace

TRM::TRM(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("RM"));
    setWindowTitle(QStringLiteral("Rendelés menedzser"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    const QStringList heads{QStringLiteral("Rendelés szám"), QStringLiteral("Partner kódja"),
                            QStringLiteral("Partner neve"), QStringLiteral("Teljesítés")};
    const QStringList rows{QStringLiteral("Cikk"), QStringLiteral("Megnevezés"), QStringLiteral("Rendelt menny."),
                           QStringLiteral("Leszállított menny."), QStringLiteral("Eltérés"),
                           QStringLiteral("Egységár")};
    LVRendFej = List(this, "LVRendFej", heads);
    LVRendTet = List(this, "LVRendTet", rows);
    LVAjanlFej = List(this, "LVAjanlFej", heads);
    LVAjanlTet = List(this, "LVAjanlTet", rows);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(Page(PageControl1, QStringLiteral("&Rendelések"), LVRendFej, LVRendTet),
                         QStringLiteral("&1. Rendelés"));
    PageControl1->addTab(Page(PageControl1, QStringLiteral("&Ajánlatok"), LVAjanlFej, LVAjanlTet),
                         QStringLiteral("&2. Ajánlatok"));
    layout->addWidget(PageControl1, 1);
    LezartRendelesek = new QCheckBox(QStringLiteral("Lezárt rendelések"), this);
    LezartRendelesek->setObjectName(QStringLiteral("LezartRendelesek"));
    layout->addWidget(LezartRendelesek);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({BtnPardon}));
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    connect(LezartRendelesek, &QCheckBox::toggled, this, &TRM::Refresh);
    connect(LVRendFej, &QTreeWidget::currentItemChanged, this,
            [this] { ShowItems(LVRendTet, orders_, LVRendFej->indexOfTopLevelItem(LVRendFej->currentItem())); });
    connect(LVAjanlFej, &QTreeWidget::currentItemChanged, this,
            [this] { ShowItems(LVAjanlTet, offers_, LVAjanlFej->indexOfTopLevelItem(LVAjanlFej->currentItem())); });
    Refresh();
    resize(900, 600);
}

TRM::~TRM() = default;

void TRM::Refresh()
{
    FillHeaders(LVRendFej, kManagedOrder, orders_);
    FillHeaders(LVAjanlFej, kManagedOffer, offers_);
}

void TRM::FillHeaders(QTreeWidget* list, uint8_t kind, std::vector<TManagedVoucher>& vouchers)
{
    list->clear();
    vouchers = ManagedVouchers(*man_, kind, LezartRendelesek->isChecked());
    for (const TManagedVoucher& voucher : vouchers) {
        const vouchers::THeader& header = voucher.header;
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, QString::fromLatin1(header.bszam, 8).trimmed());
        row->setText(1, QString::fromLatin1(header.ugyf, 6).trimmed());
        row->setText(2, voucher.partnerName);
        row->setText(3, TPrfStdDates::DatumToStr(*reinterpret_cast<const PackedDate*>(header.tdatum)));
        // A closed voucher is drawn blue.
        if (header.stat >= 2 && header.stat != 11)
            for (int col = 0; col < list->columnCount(); ++col)
                row->setForeground(col, QColor(Qt::blue));
    }
}

void TRM::ShowItems(QTreeWidget* items, const std::vector<TManagedVoucher>& vouchers, int index)
{
    items->clear();
    if (index < 0 || index >= int(vouchers.size()))
        return;
    for (const TManagedItem& item : ManagedItems(*man_, vouchers[size_t(index)].header)) {
        auto* row = new QTreeWidgetItem(items);
        row->setText(0, QString::fromLatin1(item.article));
        row->setText(1, item.name);
        row->setText(2, Quantity(item.ordered, item.unit));
        row->setText(3, Quantity(item.delivered, item.unit));
        row->setText(4, Quantity(item.ordered - item.delivered, item.unit));
        row->setText(5, QString::number(item.unitPrice, 'f', 2));
        for (int col = 2; col <= 5; ++col)
            row->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QWidget* CreateRM(QWidget* owner) { return new TRM(owner ? owner->window() : nullptr); }

} // namespace managers
