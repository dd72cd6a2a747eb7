/*
 * Builds the window that asks for partners, period, job and voucher types, and turns its fields
 * into the parameters of a TPartnerVouchers work. The constructor creates the controls, hooks the
 * exit checks and ties the code fields to their picklists. From then on, leaving a code field
 * looks its code up through man_, BtnLista opens the list belonging to the last field, and
 * PrepareRun copies the fields into the work. The checks let a move to BtnPardon or BtnLista pass,
 * so a half-typed code blocks neither of them.
 */
#include "app/ledger/partnercards/TPAnal.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/partnercards/PartnerVouchers.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <cstring>

namespace ledger {

using picklists::TCodePick;

TPAnal::TPAnal(QWidget* owner)
    : TListingForm(owner, QStringLiteral("PAnal"), QStringLiteral("Partner analitika"), QStringLiteral("FKV91"), {},
                   true)
{
    BizTip = new TBizTipBox(ParamGroup);
    BizTip->setObjectName(QStringLiteral("BizTip"));
    // Rows run downwards and wrap into a further column when the height is used up, so the height
    // of the box decides how many types stand in one column.
    BizTip->setFlow(QListView::TopToBottom);
    BizTip->setWrapping(true);
    BizTip->setMinimumHeight(110);
    tolugyf = MakeListingField(ParamGroup, "tolugyf", QStringLiteral("Ügyfél kód:"), 6, false);
    igugyf = MakeListingField(ParamGroup, "igugyf", QString(), 6, false);
    munkaszamedit = MakeListingField(ParamGroup, "munkaszamedit", QStringLiteral("Munkaszám:"), 12, false);
    tetelek = new QCheckBox(QStringLiteral("&Részletes adat"), ParamGroup);
    tetelek->setObjectName(QStringLiteral("tetelek"));
    noteszlap = new QCheckBox(QStringLiteral("&Noteszlap"), ParamGroup);
    noteszlap->setObjectName(QStringLiteral("noteszlap"));
    cikknev = new QCheckBox(QStringLiteral("&Cikk megnevezés"), ParamGroup);
    cikknev->setObjectName(QStringLiteral("cikknev"));
    // The two partner fields share one row: adding them to partnerRow moves them from ParamGroup
    // into this wrapper widget.
    auto* partners = new QWidget(ParamGroup);
    auto* partnerRow = new QHBoxLayout(partners);
    partnerRow->setContentsMargins(0, 0, 0, 0);
    partnerRow->addWidget(tolugyf);
    partnerRow->addWidget(new QLabel(QStringLiteral("-tól"), partners));
    partnerRow->addWidget(igugyf);
    partnerRow->addWidget(new QLabel(QStringLiteral("-ig"), partners));
    partnerRow->addStretch();
    ParamLayout->addWidget(BizTip);
    ParamLayout->addWidget(partners);
    // Besides making the row, the call sets TolDat and IgDat, which have no initial value, so it
    // must come before EnableOnEnter uses them.
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    ParamLayout->addWidget(munkaszamedit);
    ParamLayout->addWidget(tetelek);
    ParamLayout->addWidget(noteszlap);
    ParamLayout->addWidget(cikknev);
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));

    auto* all = new QAction(QStringLiteral("Minden bizonylat"), this);
    auto* none = new QAction(QStringLiteral("Semelyik bizonylat"), this);
    connect(all, &QAction::triggered, this, [this] { TickAllTypes(true); });
    connect(none, &QAction::triggered, this, [this] { TickAllTypes(false); });
    addAction(all);
    addAction(none);
    // The actions belong to the window, so the menu opens on a right click wherever no child
    // widget handles the click itself.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    EnableOnEnter(BtnLista, true, {tolugyf, igugyf, munkaszamedit});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat});
    tolugyf->OnExit = [this](TCustomSuperIO*) { return tolugyfXExit(); };
    igugyf->OnExit = [this](TCustomSuperIO*) { return igugyfXExit(); };
    munkaszamedit->OnExit = [this](TCustomSuperIO*) { return munkaszameditXExit(); };
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });

    man_ = new TTopMan(this);
    TCodePick* partnerPick = TCodePick::Partners(this, *man_);
    picks_ = {{tolugyf, partnerPick}, {igugyf, partnerPick}, {munkaszamedit, TCodePick::Jobs(this, *man_)}};
    resize(560, 560);
    // Focus is set last because leaving the field runs a check through man_, which is null until
    // it is created above.
    tolugyf->setFocus();
}

TPAnal::~TPAnal() = default;

void TPAnal::TickAllTypes(bool ticked)
{
    for (int i = 0; i < BizTip->count(); ++i)
        BizTip->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TPAnal::PartnerExists(TSuperIO* field)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == BtnPardon || focus == BtnLista)
        return true;
    // The lookup copies exactly the 6 bytes asked for here; the rest of the key stays zero.
    const QByteArray code = FieldBytes(field, 6);
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    // The record is read only to learn whether the code exists. Refuse runs only when the lookup
    // fails, and its result is then the answer.
    return QuietOp(*man_->Ugyfel(), engine::op::kGetEqual, &partner, sizeof partner, 0, key)
           || Refuse(QStringLiteral("A partner hiányzik a törzsből"), QString::fromLatin1(code));
}

// The from-partner must exist; the to-partner only when given.
bool TPAnal::tolugyfXExit()
{
    return PartnerExists(tolugyf);
}

bool TPAnal::igugyfXExit()
{
    return igugyf->Text().trimmed().isEmpty() || PartnerExists(igugyf);
}

bool TPAnal::munkaszameditXExit()
{
    QWidget* focus = QApplication::focusWidget();
    // A blank job number passes, as the list can run without one.
    if (focus == BtnPardon || focus == BtnLista || munkaszamedit->Text().trimmed().isEmpty())
        return true;
    const QByteArray code = FieldBytes(munkaszamedit, 12);
    schema::MUSZAM_Record job{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 12);
    return QuietOp(*man_->Muszam(), engine::op::kGetEqual, &job, sizeof job, 0, key)
           || Refuse(QStringLiteral("A munkaszám hiányzik a törzsből"), QString::fromLatin1(code));
}

void TPAnal::BtnListaClick()
{
    // The click may already have moved the focus to the button, so the list is chosen by the last
    // field, not the focused one.
    picks_.OpenForLastField();
}

std::unique_ptr<listings::TListingWork> TPAnal::PrepareRun()
{
    TPartnerVoucherParams params;
    // Row i of the box sets types[i], so the rows must stand in the order of the type numbers.
    // With fewer rows than kVoucherTypes the remaining types keep their initial value.
    for (int i = 0; i < kVoucherTypes && i < BizTip->count(); ++i)
        params.types[i] = BizTip->item(i)->checkState() == Qt::Checked;
    params.fromPartner = FieldBytes(tolugyf, 6);
    params.toPartner = FieldBytes(igugyf, 6);
    params.job = FieldBytes(munkaszamedit, 12);
    params.from = TolDat->GetDate();
    params.to = IgDat->GetDate();
    params.itemLines = tetelek->isChecked();
    params.notes = noteszlap->isChecked();
    params.articleNames = cikknev->isChecked();
    params.texts = ListTexts;
    return std::make_unique<TPartnerVouchers>(std::move(params));
}

QWidget* CreatePAnal(QWidget* owner)
{
    // The form is given the top-level window around owner, not owner itself; a null owner is
    // passed on as null because window() cannot be called on it.
    return new TPAnal(owner ? owner->window() : nullptr);
}

} // namespace ledger
