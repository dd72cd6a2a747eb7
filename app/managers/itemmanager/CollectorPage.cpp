#include "app/managers/itemmanager/CollectorPage.h"

#include "app/costs/TKltg.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The index of a collector row in rows_; none on the "SUM" row.
constexpr int kCollectorIndexRole = Qt::UserRole;
constexpr int kCodeColumn = 0, kQuantityColumn = 2, kValueColumn = 3;

QString CollectorQuantity(double value)
{
    return TPrfStd::FloatToFixed(value, Sysr().kpmenytiz).rightJustified(10);
}

QString CollectorValue(double value)
{
    return TPrfStd::FloatToFixed(value, Sysr().kpkerekit).rightJustified(15);
}

QTreeWidget* CollectorList(QWidget* parent, const char* name, const QStringList& captions, int firstNumber)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (int column = firstNumber; column < captions.size(); ++column)
        list->headerItem()->setTextAlignment(column, Qt::AlignRight);
    return list;
}

void AlignNumbers(QTreeWidgetItem* item, int first, int last)
{
    for (int column = first; column <= last; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

TSuperIO* CollectorDateField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    if (!caption.isEmpty())
        field->SetCaption(caption);
    field->SetCaptionWidth(caption.isEmpty() ? 0 : field->fontMetrics().horizontalAdvance(caption) + 8);
    field->SetEditEnabled(true);
    field->SetValueType(u'y');
    field->SetEditWidth(90);
    // The field has no size hint: a row layout squeezes it out of sight.
    field->setFixedSize(field->width(), 22);
    return field;
}

} // namespace

TCollectorPage::TCollectorPage(const TItemManagerContext& context, costs::TKltg* costs, QWidget* parent)
    : TItemPage(context, parent), costs_(costs)
{
    setObjectName(QStringLiteral("GyujtoNezet"));

    CollectorSide = new QWidget(this);
    CollectorSide->setObjectName(QStringLiteral("Gyujtok"));
    auto* side = new QVBoxLayout(CollectorSide);
    side->setContentsMargins(0, 0, 0, 0);
    Gyujtok = CollectorList(CollectorSide, "GyujtoLista",
                            {QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Mennyiség"),
                             QStringLiteral("Érték")},
                            kQuantityColumn);
    Gyujtok->setSelectionMode(QAbstractItemView::ExtendedSelection);
    side->addWidget(Gyujtok);

    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    GyujtoDatTol = CollectorDateField(this, "GyujtoDatTol", QStringLiteral("Dátum:"));
    GyujtoDatIg = CollectorDateField(this, "GyujtoDatIg", QString());
    controls->addWidget(GyujtoDatTol);
    controls->addWidget(GyujtoDatIg);
    controls->addWidget(new QLabel(QStringLiteral("Gyűjtő száma:"), this));
    GyujtoSzama = new QSpinBox(this);
    GyujtoSzama->setObjectName(QStringLiteral("GyujtoSzama"));
    GyujtoSzama->setRange(1, collectors::kLevels);
    controls->addWidget(GyujtoSzama);
    controls->addWidget(new QLabel(QStringLiteral("Raktár:"), this));
    Raktar = new QComboBox(this);
    Raktar->setObjectName(QStringLiteral("GyujtoRaktar"));
    controls->addWidget(Raktar);
    controls->addStretch();
    layout->addLayout(controls);
    GyujtoTabs = new QTabBar(this);
    GyujtoTabs->setObjectName(QStringLiteral("GyujtoTabs"));
    for (const char* caption : {"Készlet", "Értékesítés", "Bevételezés"})
        GyujtoTabs->addTab(QString::fromUtf8(caption));
    layout->addWidget(GyujtoTabs);
    GyujtoCikkek = CollectorList(this, "GyujtoCikkek",
                                 {QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Mennyiség"),
                                  QStringLiteral("Érték"), QStringLiteral("ReMeny"), QStringLiteral("ReÉrték")},
                                 kQuantityColumn);
    layout->addWidget(GyujtoCikkek, 1);

    GyujtokPrint = new QAction(QStringLiteral("Gyujtôk nyomtatása"), this);
    GyujtokPrint->setObjectName(QStringLiteral("GyujtokPrint"));
    CikkekPrint = new QAction(QStringLiteral("Cikkek nyomtatása"), this);
    CikkekPrint->setObjectName(QStringLiteral("CikkekPrint"));
    for (QTreeWidget* list : {Gyujtok, GyujtoCikkek}) {
        list->addAction(GyujtokPrint);
        list->addAction(CikkekPrint);
    }
    connect(GyujtokPrint, &QAction::triggered, this, &TCollectorPage::GyujtokPrintClick);
    connect(CikkekPrint, &QAction::triggered, this, &TCollectorPage::CikkekPrintClick);

    connect(Gyujtok, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* row) { SelectCollector(row); });
    connect(GyujtoSzama, &QSpinBox::valueChanged, this, &TCollectorPage::LoadCollectors);
    connect(Raktar, &QComboBox::currentIndexChanged, this, &TCollectorPage::Reselect);
    connect(GyujtoTabs, &QTabBar::currentChanged, this, &TCollectorPage::Reselect);
    GyujtoDatTol->OnExit = [this](TCustomSuperIO* field) { return DateExit(static_cast<TSuperIO*>(field)); };
    GyujtoDatIg->OnExit = [this](TCustomSuperIO* field) { return DateExit(static_cast<TSuperIO*>(field)); };

    PackedDate from, to;
    BusinessYear().YearStartDatum(from);
    BusinessYear().YearEndDatum(to);
    GyujtoDatTol->SetDate(from);
    GyujtoDatIg->SetDate(to);
}

TCollectorPage::~TCollectorPage() = default;

void TCollectorPage::LoadArticle(const schema::CTORZS_Record&)
{
    // The view follows the collector list.
}

void TCollectorPage::LoadCollectors()
{
    const QSignalBlocker quiet(Gyujtok);
    Gyujtok->clear();
    GyujtoCikkek->clear();
    rows_ = collectors::LoadCollectorList(*Context().Tables->Ctorzs(), GyujtoSzama->value());
    for (size_t n = 0; n < rows_.size(); ++n) {
        auto* item = new QTreeWidgetItem(Gyujtok, {PrfStd().FromDbText(rows_[n].Code).trimmed(), rows_[n].Name});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kCodeColumn, Qt::Unchecked);
        item->setData(kCodeColumn, kCollectorIndexRole, int(n));
        AlignNumbers(item, kQuantityColumn, kValueColumn);
    }
    auto* sum = new QTreeWidgetItem(Gyujtok, {QStringLiteral("SUM")});
    AlignNumbers(sum, kQuantityColumn, kValueColumn);
}

void TCollectorPage::FillWarehouses()
{
    const QSignalBlocker quiet(Raktar);
    Raktar->clear();
    Raktar->addItem(QString());
    Raktar->addItems(collectors::WarehouseCodes(*Context().Tables->Ugyfel()));
}

collectors::TCollectorQuery TCollectorPage::Query() const
{
    collectors::TCollectorQuery query;
    query.Level = GyujtoSzama->value();
    query.From = GyujtoDatTol->GetDate();
    query.To = GyujtoDatIg->GetDate();
    query.Warehouse = PrfStd().ToDbText(Raktar->currentText().trimmed());
    query.Tab = collectors::TCollectorTab(GyujtoTabs->currentIndex() < 0 ? 0 : GyujtoTabs->currentIndex());
    return query;
}

void TCollectorPage::SelectCollector(QTreeWidgetItem* row)
{
    if (!Online || !row || !row->data(kCodeColumn, kCollectorIndexRole).isValid())
        return;
    collectors::TCollectorRow& collector = rows_[size_t(row->data(kCodeColumn, kCollectorIndexRole).toInt())];
    if (ShowCollectorName)
        ShowCollectorName(collector.Name);
    GyujtoCikkek->setUpdatesEnabled(false);
    GyujtoCikkek->clear();
    collectors::TCollectorQuery query = Query();
    query.Collector = collector.Code;
    collectors::TCollectorFigures figures;
    if (costs_)
        figures = collectors::CollectCollector(*Context().Tables, *costs_, collectors::TMovementLists::FromTert(), query);
    auto add = [this](const collectors::TArticleFigures& article) {
        auto* item = new QTreeWidgetItem(
            GyujtoCikkek, {PrfStd().FromDbText(article.Code).trimmed(), article.Name, CollectorQuantity(article.Quantity),
                           CollectorValue(article.Value), CollectorQuantity(article.ReturnQuantity),
                           CollectorValue(article.ReturnValue)});
        AlignNumbers(item, 2, 5);
    };
    for (const collectors::TArticleFigures& article : figures.Articles)
        add(article);
    add(figures.Total);
    GyujtoCikkek->setUpdatesEnabled(true);
    collector.Computed = true;
    collector.Quantity = figures.Total.Quantity;
    collector.Value = figures.Total.Value;
    row->setText(kQuantityColumn, CollectorQuantity(collector.Quantity));
    row->setText(kValueColumn, CollectorValue(collector.Value));
}

void TCollectorPage::Reselect()
{
    SelectCollector(Gyujtok->currentItem());
}

bool TCollectorPage::DateExit(TSuperIO* field)
{
    PackedDate date = field->GetDate();
    BusinessYear().MoveIntoBusinessYear(date);
    field->SetDate(date);
    Reselect();
    return true;
}

TF1Form* TCollectorPage::GyujtokPrintClick()
{
    std::vector<bool> ticked;
    QTreeWidgetItem* sumRow = nullptr;
    for (int n = 0; n < Gyujtok->topLevelItemCount(); ++n) {
        QTreeWidgetItem* item = Gyujtok->topLevelItem(n);
        if (!item->data(kCodeColumn, kCollectorIndexRole).isValid()) {
            sumRow = item;
            continue;
        }
        ticked.push_back(item->checkState(kCodeColumn) == Qt::Checked);
        item->setSelected(ticked.back());
    }
    if (sumRow) {
        const collectors::TSum sum = collectors::SumOfTicked(rows_, ticked);
        sumRow->setText(kQuantityColumn, CollectorQuantity(sum.Quantity));
        sumRow->setText(kValueColumn, CollectorValue(sum.Value));
        sumRow->setSelected(true);
    }
    const QString warehouse = Raktar->currentText().trimmed();
    const QString name = warehouse.isEmpty() ? QString() : Context().Tables->UgyfelName(warehouse);
    return ListViewToSheet(*Gyujtok, window(), window()->windowTitle(), QStringLiteral("Fkv504"), QStringLiteral("ssrr"),
                           true,
                           collectors::CollectorPrintLines(QStringLiteral("Dátum:"), GyujtoDatTol->GetDate(),
                                                           GyujtoDatIg->GetDate(), warehouse, name),
                           false);
}

TF1Form* TCollectorPage::CikkekPrintClick()
{
    return ListViewToSheet(*GyujtoCikkek, window(), window()->windowTitle(), QStringLiteral("Fkv504"),
                           QStringLiteral("ssrrrr"), false,
                           collectors::ArticlePrintLines(QStringLiteral("Dátum:"), GyujtoDatTol->GetDate(),
                                                         GyujtoDatIg->GetDate(), Raktar->currentText()),
                           false);
}
