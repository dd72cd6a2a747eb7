/*
 * Builds the window that asks for voucher types, a period and an optional job number, and hands
 * them to a TVouchersByPartner work. The constructor sets up the controls, the exit check of the
 * job field and its picklist. Ticks and switches are not looked at until PrepareRun reads them,
 * while the job number is looked up through man_ as soon as its field is left.
 */
#include "app/ledger/partnercards/TPBanal.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/partnercards/VouchersByPartner.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include <cstring>

namespace ledger {

TPBanal::TPBanal(QWidget* owner)
    : TListingForm(owner, QStringLiteral("PBanal"), QStringLiteral("Partner szerinti bizonylat analitika"),
                   QStringLiteral("FKV93"), {}, true)
{
    BizTip = new TBizTipBox(ParamGroup);
    BizTip->setObjectName(QStringLiteral("BizTip"));
    BizTip->setFlow(QListView::TopToBottom);
    BizTip->setWrapping(true);
    BizTip->setMinimumHeight(110);
    munkaszamedit = MakeListingField(ParamGroup, "munkaszamedit", QStringLiteral("Munkaszám:"), 12, false);
    tetelek = new QCheckBox(QStringLiteral("&Részletes adat"), ParamGroup);
    tetelek->setObjectName(QStringLiteral("tetelek"));
    noteszlap = new QCheckBox(QStringLiteral("&Noteszlap"), ParamGroup);
    noteszlap->setObjectName(QStringLiteral("noteszlap"));
    osszesit = new QCheckBox(QStringLiteral("Öss&zesítés"), ParamGroup);
    osszesit->setObjectName(QStringLiteral("osszesit"));
    ParamLayout->addWidget(BizTip);
    // The call also sets TolDat and IgDat, which are used by EnableOnEnter and setFocus further
    // down.
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    ParamLayout->addWidget(munkaszamedit);
    ParamLayout->addWidget(tetelek);
    ParamLayout->addWidget(noteszlap);
    ParamLayout->addWidget(osszesit);
    ProcessBar->SetInfoCaption(QStringLiteral("Biz.tip.:"));

    auto* all = new QAction(QStringLiteral("Minden bizonylat"), this);
    auto* none = new QAction(QStringLiteral("Semelyik bizonylat"), this);
    connect(all, &QAction::triggered, this, [this] { TickAllTypes(true); });
    connect(none, &QAction::triggered, this, [this] { TickAllTypes(false); });
    BizTip->addAction(all);
    BizTip->addAction(none);
    // The actions are added to the type box, so the menu that ticks or clears every type opens
    // over that box and not over the whole window.
    BizTip->setContextMenuPolicy(Qt::ActionsContextMenu);

    EnableOnEnter(BtnLista, true, {munkaszamedit});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat});
    munkaszamedit->OnExit = [this](TCustomSuperIO*) { return munkaszameditXExit(); };
    // Only one field has a picklist, so no table of fields is needed. The lambda reads jobPick_
    // when the button is clicked, by which time the constructor has set it.
    connect(BtnLista, &QPushButton::clicked, this, [this] { jobPick_->Open(munkaszamedit); });

    man_ = new TTopMan(this);
    jobPick_ = picklists::TCodePick::Jobs(this, *man_);
    resize(560, 520);
    TolDat->setFocus();
}

TPBanal::~TPBanal() = default;

void TPBanal::TickAllTypes(bool ticked)
{
    for (int i = 0; i < BizTip->count(); ++i)
        BizTip->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TPBanal::munkaszameditXExit()
{
    QWidget* focus = QApplication::focusWidget();
    // Going to BtnPardon or BtnLista skips the lookup, and so does a blank field, which means any
    // job.
    if (focus == BtnPardon || focus == BtnLista || munkaszamedit->Text().trimmed().isEmpty())
        return true;
    const QByteArray code = FieldBytes(munkaszamedit, 12);
    schema::MUSZAM_Record job{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 12);
    // The whole 12-byte code must match a key of the job file. Refuse is reached only when it does
    // not, and its result decides whether the field may be left.
    return QuietOp(*man_->Muszam(), engine::op::kGetEqual, &job, sizeof job, 0, key)
           || Refuse(QStringLiteral("A munkaszám hiányzik a törzsből"), QString::fromLatin1(code));
}

std::unique_ptr<listings::TListingWork> TPBanal::PrepareRun()
{
    TVouchersByPartnerParams params;
    // The row number is the voucher type: row 3 sets types[3], which the work later looks up with
    // a header's btip. Types without a row stay false and are not listed.
    for (int i = 0; i < kVoucherTypes && i < BizTip->count(); ++i)
        params.types[i] = BizTip->item(i)->checkState() == Qt::Checked;
    params.job = FieldBytes(munkaszamedit, 12);
    params.from = TolDat->GetDate();
    params.to = IgDat->GetDate();
    params.itemLines = tetelek->isChecked();
    params.notes = noteszlap->isChecked();
    params.partnerTotals = osszesit->isChecked();
    // The setting is copied into the parameters, so the work need not ask Sysr() while it runs.
    params.movementNames = Sysr().listamegj;
    params.texts = ListTexts;
    // The parameters are moved into the work, which from then on does not depend on the controls
    // of this window.
    return std::make_unique<TVouchersByPartner>(std::move(params));
}

QWidget* CreatePBanal(QWidget* owner)
{
    return new TPBanal(owner ? owner->window() : nullptr);
}

} // namespace ledger
