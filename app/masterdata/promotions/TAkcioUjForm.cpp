/*
 * Collects what is needed to add promotions in bulk: partners, articles, a period, an amount and a
 * type. Clicking a radio group runs FillPartners or FillArticles, which rebuild the tick list
 * below it from the file through codelists. After the dialog is accepted, the caller reads
 * TickedPartners, TickedArticles and Terms; nothing is written here. The files are borrowed and
 * have to outlive the dialog's use of them.
 */
#include "app/masterdata/promotions/TAkcioUjForm.h"

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/promotions/TickList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>


TAkcioUjForm::TAkcioUjForm(QWidget* owner, TTopFile* ugyfel, TTopFile* ctorzs)
    : QDialog(owner), ugyfel_(ugyfel), ctorzs_(ctorzs)
{
    setObjectName(QStringLiteral("AkcioUjForm"));
    setWindowTitle(QStringLiteral("Új akciók megadása"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    // The place of a choice is the kind FillPartners switches on: 0 all partners, 1 groups, 2
    // paying centres. A new or moved choice needs the same change there.
    UgyfTip = new TRadioGroup(QStringLiteral("Ügyfél lista típus:"),
                              {QStringLiteral("minden ügyfél"), QStringLiteral("ügyfél csoportok"),
                               QStringLiteral("fizetôközpontok")},
                              this, false);
    UgyfTip->setObjectName(QStringLiteral("UgyfTip"));
    // Made in the order Tab takes them: each list right after its kind.
    lvUgyfel = MakeTickList(this, "lvUgyfel", {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Cím")});
    // Here the places are the kinds of FillArticles, 0 for all articles and 1 for groups.
    CikkTip = new TRadioGroup(QStringLiteral("Cikk lista típus:"),
                              {QStringLiteral("minden cikk"), QStringLiteral("gyüjtôk")}, this, false);
    CikkTip->setObjectName(QStringLiteral("CikkTip"));
    lvCtorzs = MakeTickList(this, "lvCtorzs", {QStringLiteral("Kód"), QStringLiteral("Név")});
    lists->addWidget(UgyfTip, 0, 0);
    lists->addWidget(CikkTip, 0, 1);
    lists->addWidget(lvUgyfel, 1, 0);
    lists->addWidget(lvCtorzs, 1, 1);
    layout->addLayout(lists, 1);

    Datumtol = MakeMasterDataField(this, QStringLiteral("Datumtol"), QStringLiteral("Akciós időszak:"), 10, 90, 110);
    // Has no caption of its own, as it stands in one row with Datumtol and shares its caption.
    Datumig = MakeMasterDataField(this, QStringLiteral("Datumig"), QString(), 10, 90, 0);
    for (TSuperIO* date : {Datumtol, Datumig}) {
        date->SetValueType(u'y');
        date->SetDateYearEnabled(true);
        date->SetDateCenturyEnabled(true);
    }
    Datumtol->setMinimumWidth(210);
    Datumig->setMinimumWidth(100);
    Engedmeny = MakeMasterDataField(this, QStringLiteral("Engedmeny"), QStringLiteral("Engedmény:"), 14, 100, 110);
    Engedmeny->setMaximumWidth(220);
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
    // Leads from the start date over the end date to the amount, where the chain ends.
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
    // The constructor fills neither list; both stay empty until a kind is clicked.
    connect(UgyfTip, &TRadioGroup::Clicked, this, &TAkcioUjForm::FillPartners);
    connect(CikkTip, &TRadioGroup::Clicked, this, &TAkcioUjForm::FillArticles);
    resize(900, 600);
}

// Replaces the rows by those of the chosen kind. The new rows start unticked, so ticks made under
// another kind, or before a second click on the same one, are lost. A kind outside 0 to 2 empties
// the list; without a file it stays as it is.
void TAkcioUjForm::FillPartners(int kind)
{
    if (!ugyfel_)
        return;
    switch (kind) {
    // The last argument asks for the address cell, which fits the three columns of lvUgyfel;
    // lvCtorzs has two and gets false.
    case 0: FillTickList(lvUgyfel, codelists::TradingPartners(*ugyfel_), true); break;
    case 1: FillTickList(lvUgyfel, codelists::PartnerCollectors(*ugyfel_), true); break;
    case 2: FillTickList(lvUgyfel, codelists::PayingCentres(*ugyfel_), true); break;
    default: lvUgyfel->clear();
    }
}

// Works like FillPartners, with two kinds; any other value empties the list.
void TAkcioUjForm::FillArticles(int kind)
{
    if (!ctorzs_)
        return;
    if (kind == 0)
        FillTickList(lvCtorzs, codelists::AllArticles(*ctorzs_), false);
    else if (kind == 1)
        FillTickList(lvCtorzs, codelists::ArticleGroups(*ctorzs_), false);
    else
        lvCtorzs->clear();
}

// The codes are those of the kind filled last, so they can be codes of groups or paying centres;
// the kind itself is not returned with them.
QList<QByteArray> TAkcioUjForm::TickedPartners() const { return TickedCodes(lvUgyfel); }

QList<QByteArray> TAkcioUjForm::TickedArticles() const { return TickedCodes(lvCtorzs); }

promotions::TPromotionTerms TAkcioUjForm::Terms() const
{
    // Same order as in TAkcioModForm::Terms. The third type button gives 2, the first gives 0.
    return {Datumtol->GetDate(), Datumig->GetDate(), Engedmeny->GetAsSingle(), sioTipus->ItemIndex()};
}
