/*
 * Asks which prices go into the sheet: the kind and order, the articles, and the partners or the
 * currency terms. The handlers show, enable and fill the controls that fit the current choice, and
 * Choice() turns the controls into a TSheetChoice at the moment of the call. No copy of the
 * choices is kept, so a caller that needs them unchanged has to store the result. The partner list
 * is opened from here and its answer taken up in changeEvent.
 */
#include "app/masterdata/pricesheets/TArlisParForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/promotions/TickList.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/grids/PickListProtocol.h"
#include "engine/btrcall.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

using pricesheet::TSheetChoice;

// Both tables are borrowed and never deleted here. The tick lists check them for null and then
// stay empty.
TArlisParForm::TArlisParForm(QWidget* owner, TTopFile* ugyfel, TTopFile* ctorzs)
    : QDialog(owner), ugyfel_(ugyfel), ctorzs_(ctorzs)
{
    setObjectName(QStringLiteral("ArlisParForm"));
    setWindowTitle(QStringLiteral("Cikkek beolvasása"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Choice() casts the index to TPriceKind and KindChanged compares it with the kinds, so the
    // entries must keep the order of that enumeration.
    rgArmod = new TRadioGroup(QStringLiteral("Árazás"),
                              {QStringLiteral("Árazás cikktörzsben"), QStringLiteral("Árazás Vevő állományban"),
                               QStringLiteral("Árazás Szállító állományban "), QStringLiteral("Devizás árak")},
                              this);
    rgArmod->setObjectName(QStringLiteral("rgArmod"));
    rgSorrend = new TRadioGroup(QStringLiteral("Rendezettség"),
                                {QStringLiteral("Kódra rendezetten"), QStringLiteral("Névre rendezetten")}, this);
    rgSorrend->setObjectName(QStringLiteral("rgSorrend"));
    top->addWidget(rgArmod);
    top->addWidget(rgSorrend);
    layout->addLayout(top);

    auto* articles = new QGroupBox(QStringLiteral("Cikkek"), this);
    auto* articleLayout = new QVBoxLayout(articles);
    rbMindenCikk = new QRadioButton(QStringLiteral("Minden cikk"), articles);
    rbMindenCikk->setObjectName(QStringLiteral("rbMindenCikk"));
    rbCikkcsoportok = new QRadioButton(QStringLiteral("Cikkcsoportok"), articles);
    rbCikkcsoportok->setObjectName(QStringLiteral("rbCikkcsoportok"));
    lvCikk = MakeTickList(articles, "lvCikk", {QStringLiteral("Kód"), QStringLiteral("Név")});
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* part : {static_cast<QWidget*>(rbMindenCikk), static_cast<QWidget*>(rbCikkcsoportok),
                          static_cast<QWidget*>(lvCikk)})
        articleLayout->addWidget(part);
    layout->addWidget(articles, 1);

    Ugyfelek = new QGroupBox(QStringLiteral("Ügyfelek"), this);
    Ugyfelek->setObjectName(QStringLiteral("Ugyfelek"));
    auto* partnerLayout = new QVBoxLayout(Ugyfelek);
    // These entries follow the order of TPartnerChoice in the same way, as their index is cast to
    // it.
    sioUgyf = new TRadioGroup(QString(),
                              {QStringLiteral("Minden nem gyűjtô ügyfél"), QStringLiteral("Minden gyjűtô ügyfél"),
                               QStringLiteral("Kiválasztott ügyfél csoportokl")},
                              Ugyfelek);
    sioUgyf->setObjectName(QStringLiteral("sioUgyf"));
    lvUgyf = MakeTickList(Ugyfelek, "lvUgyf", {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Cím")});
    partnerLayout->addWidget(sioUgyf);
    partnerLayout->addWidget(lvUgyf);
    layout->addWidget(Ugyfelek, 1);

    Devizas = new QGroupBox(this);
    Devizas->setObjectName(QStringLiteral("Devizas"));
    auto* currencyLayout = new QHBoxLayout(Devizas);
    SioUgyfel = MakeMasterDataField(Devizas, QStringLiteral("SioUgyfel"), QStringLiteral("Ügyfél:"), 6, 60, 60);
    LblUgyfel = new QLabel(Devizas);
    LblUgyfel->setObjectName(QStringLiteral("LblUgyfel"));
    SioTol = MakeMasterDataField(Devizas, QStringLiteral("SioTol"), QStringLiteral("Érvényesség:"), 10, 90);
    SioIg = MakeMasterDataField(Devizas, QStringLiteral("SioIg"), QString(), 10, 90, 0);
    for (TSuperIO* date : {SioTol, SioIg}) {
        date->SetValueType(u'y');
        date->SetDateYearEnabled(true);
        date->SetDateCenturyEnabled(true);
    }
    BtnLista = new TBtnLista(Devizas);
    BtnLista->setAutoDefault(false);
    for (QWidget* part : {static_cast<QWidget*>(SioUgyfel), static_cast<QWidget*>(BtnLista),
                          static_cast<QWidget*>(LblUgyfel), static_cast<QWidget*>(SioTol),
                          static_cast<QWidget*>(SioIg)})
        currencyLayout->addWidget(part);
    layout->addWidget(Devizas);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    // The two radio buttons exclude each other, so the signal of one reports a change in both
    // directions.
    connect(rbMindenCikk, &QRadioButton::toggled, this, &TArlisParForm::ArticleChoiceChanged);
    connect(sioUgyf, &TRadioGroup::Clicked, this, &TArlisParForm::PartnerChoiceChanged);
    connect(rgArmod, &TRadioGroup::Clicked, this, &TArlisParForm::KindChanged);
    connect(BtnLista, &QAbstractButton::clicked, this, [this] {
        if (!partnerList_) {
            partnerList_ = new TUgyfLis(this);
            partnerList_->lista->AssignTopFile(ugyfel_);
        }
        partnerList_->lista->Execute(&chosenPartner_);
    });
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);

    // The starting values are set after the connections, so signals they cause already reach the
    // handlers.
    rgArmod->SetItemIndex(0);
    rgSorrend->SetItemIndex(0);
    sioUgyf->SetItemIndex(0);
    rbMindenCikk->setChecked(true);
    lvCikk->setEnabled(false);
    lvUgyf->setEnabled(false);
    // Called outright, so the partner and currency groups start hidden whether or not setting the
    // index sent a signal.
    KindChanged(0);
    resize(640, 640);
}

void TArlisParForm::ArticleChoiceChanged()
{
    // The groups are read from the article table each time they are chosen. Going back to all
    // articles empties the list and its ticks, so Choice() then has no groups to return.
    const bool groups = rbCikkcsoportok->isChecked();
    lvCikk->setEnabled(groups);
    if (groups && ctorzs_)
        FillTickList(lvCikk, codelists::ArticleGroups(*ctorzs_), false);
    else
        lvCikk->clear();
}

void TArlisParForm::PartnerChoiceChanged(int choice)
{
    // Only the choice by ticked collectors needs the list. The other entries clear it, so earlier
    // ticks cannot reach Choice().
    const bool collectors = choice == pricesheet::kOfTickedCollectors;
    lvUgyf->setEnabled(collectors);
    if (collectors && ugyfel_)
        FillTickList(lvUgyf, codelists::PartnerCollectors(*ugyfel_), true);
    else
        lvUgyf->clear();
}

void TArlisParForm::KindChanged(int kind)
{
    // Customer and supplier prices show the partner group, currency prices the currency group, and
    // the remaining kind neither. Hiding a group does not clear its controls.
    Ugyfelek->setVisible(kind == pricesheet::kCustomerPrices || kind == pricesheet::kSupplierPrices);
    Devizas->setVisible(kind == pricesheet::kCurrencyPrices);
}

// Fills the fields of hidden groups too, so whoever uses the result must go by Kind. Currencies
// and Decimals are left for the caller to set.
TSheetChoice TArlisParForm::Choice() const
{
    TSheetChoice choice;
    // An index of -1, when nothing is selected, is raised to 0, so the first entry applies and the
    // cast never gets a negative value.
    choice.Kind = pricesheet::TPriceKind(std::max(rgArmod->ItemIndex(), 0));
    choice.Order = uint8_t(std::max(rgSorrend->ItemIndex(), 0));
    choice.AllArticles = rbMindenCikk->isChecked();
    choice.Groups = TickedCodes(lvCikk);
    choice.Partners = pricesheet::TPartnerChoice(std::max(sioUgyf->ItemIndex(), 0));
    choice.Collectors = TickedCodes(lvUgyf);
    // The result is six bytes long whatever was typed: "12" becomes 12 and four spaces, and an
    // empty field becomes six spaces.
    choice.CurrencyPartner = ToCp1250(SioUgyfel->Text()).left(6).leftJustified(6, ' ');
    choice.From = SioTol->GetDate3();
    choice.To = SioIg->GetDate3();
    return choice;
}

void TArlisParForm::changeEvent(QEvent* event)
{
    // Without partnerList_ no list has been opened yet, so there is nothing to take; otherwise its
    // ExitCode decides.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && partnerList_
        && TakePickListChoice(partnerList_->lista->ExitCode)) {
        // The stored code is read by its length of six and shown without padding, which Choice()
        // puts back.
        SioUgyfel->SetText(FromCp1250(QByteArrayView(chosenPartner_.kod, 6)).trimmed());
        LblUgyfel->setText(ledger::GetText(chosenPartner_.nev, sizeof chosenPartner_.nev));
        // The field is activated only after this activation event has been handled, and not at all
        // if it is destroyed before that.
        QTimer::singleShot(0, SioUgyfel, [field = SioUgyfel] { field->Activate(); });
    }
    QDialog::changeEvent(event);
}
