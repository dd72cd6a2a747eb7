#include "app/masterdata/promotions/TAkcioUjForm.h"

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/promotions/rules/CodeLists.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTreeWidget* MakeTickList(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto tick = [list](Qt::CheckState state) {
        for (QTreeWidgetItem* item : list->selectedItems())
            item->setCheckState(0, state);
    };
    auto* mark = new QAction(QStringLiteral("Megjelöltek kiválasztása"), list);
    auto* unmark = new QAction(QStringLiteral("Megjelöltek kitörlése"), list);
    QObject::connect(mark, &QAction::triggered, list, [tick] { tick(Qt::Checked); });
    QObject::connect(unmark, &QAction::triggered, list, [tick] { tick(Qt::Unchecked); });
    list->addActions({mark, unmark});
    return list;
}

void Fill(QTreeWidget* list, const QList<codelists::TCodeRow>& rows, bool withAddress)
{
    list->clear();
    for (const codelists::TCodeRow& row : rows) {
        QStringList cells = {QString::fromLatin1(row.Code).trimmed(), row.Name};
        if (withAddress)
            cells << row.Address;
        auto* item = new QTreeWidgetItem(list, cells);
        item->setData(0, Qt::UserRole, row.Code);
        item->setCheckState(0, Qt::Unchecked);
    }
}

QList<QByteArray> Ticked(const QTreeWidget* list)
{
    QList<QByteArray> codes;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = list->topLevelItem(i); item->checkState(0) == Qt::Checked)
            codes << item->data(0, Qt::UserRole).toByteArray();
    return codes;
}

} // namespace

TAkcioUjForm::TAkcioUjForm(QWidget* owner, TTopFile* ugyfel, TTopFile* ctorzs)
    : QDialog(owner), ugyfel_(ugyfel), ctorzs_(ctorzs)
{
    setObjectName(QStringLiteral("AkcioUjForm"));
    setWindowTitle(QStringLiteral("Új akciók megadása"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    UgyfTip = new TRadioGroup(QStringLiteral("Ügyfél lista típus:"),
                              {QStringLiteral("minden ügyfél"), QStringLiteral("ügyfél csoportok"),
                               QStringLiteral("fizetôközpontok")},
                              this, false);
    UgyfTip->setObjectName(QStringLiteral("UgyfTip"));
    CikkTip = new TRadioGroup(QStringLiteral("Cikk lista típus:"),
                              {QStringLiteral("minden cikk"), QStringLiteral("gyüjtôk")}, this, false);
    CikkTip->setObjectName(QStringLiteral("CikkTip"));
    lvUgyfel = MakeTickList(this, "lvUgyfel", {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Cím")});
    lvCtorzs = MakeTickList(this, "lvCtorzs", {QStringLiteral("Kód"), QStringLiteral("Név")});
    lists->addWidget(UgyfTip, 0, 0);
    lists->addWidget(CikkTip, 0, 1);
    lists->addWidget(lvUgyfel, 1, 0);
    lists->addWidget(lvCtorzs, 1, 1);
    layout->addLayout(lists, 1);

    Datumtol = MakeMasterDataField(this, QStringLiteral("Datumtol"), QStringLiteral("Akciós időszak:"), 10, 90, 110);
    Datumig = MakeMasterDataField(this, QStringLiteral("Datumig"), QString(), 10, 90, 0);
    for (TSuperIO* date : {Datumtol, Datumig}) {
        date->SetValueType(u'y');
        date->SetDateYearEnabled(true);
        date->SetDateCenturyEnabled(true);
    }
    Engedmeny = MakeMasterDataField(this, QStringLiteral("Engedmeny"), QStringLiteral("Engedmény:"), 14, 100, 110);
    Engedmeny->SetValueType(u'n');
    Engedmeny->SetValueDec(4);
    sioTipus = new TRadioGroup(QStringLiteral("Típus:"),
                               {QStringLiteral("alap"), QStringLiteral("bázisár"), QStringLiteral("fix ár")}, this,
                               false);
    sioTipus->setObjectName(QStringLiteral("sioTipus"));
    auto* period = new QHBoxLayout;
    period->addWidget(Datumtol);
    period->addWidget(Datumig);
    period->addStretch(1);
    layout->addLayout(period);
    layout->addWidget(Engedmeny);
    layout->addWidget(sioTipus);
    Datumtol->NextControl = Datumig;
    Datumig->NextControl = Engedmeny;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(UgyfTip, &TRadioGroup::Clicked, this, &TAkcioUjForm::FillPartners);
    connect(CikkTip, &TRadioGroup::Clicked, this, &TAkcioUjForm::FillArticles);
    resize(900, 600);
}

void TAkcioUjForm::FillPartners(int kind)
{
    if (!ugyfel_)
        return;
    switch (kind) {
    case 0: Fill(lvUgyfel, codelists::TradingPartners(*ugyfel_), true); break;
    case 1: Fill(lvUgyfel, codelists::PartnerCollectors(*ugyfel_), true); break;
    case 2: Fill(lvUgyfel, codelists::PayingCentres(*ugyfel_), true); break;
    default: lvUgyfel->clear();
    }
}

void TAkcioUjForm::FillArticles(int kind)
{
    if (!ctorzs_)
        return;
    if (kind == 0)
        Fill(lvCtorzs, codelists::AllArticles(*ctorzs_), false);
    else if (kind == 1)
        Fill(lvCtorzs, codelists::ArticleGroups(*ctorzs_), false);
    else
        lvCtorzs->clear();
}

QList<QByteArray> TAkcioUjForm::TickedPartners() const { return Ticked(lvUgyfel); }

QList<QByteArray> TAkcioUjForm::TickedArticles() const { return Ticked(lvCtorzs); }

promotions::TPromotionTerms TAkcioUjForm::Terms() const
{
    return {Datumtol->GetDate(), Datumig->GetDate(), Engedmeny->GetAsSingle(), sioTipus->ItemIndex()};
}
