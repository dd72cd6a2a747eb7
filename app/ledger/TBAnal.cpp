/*
 * Collects the settings of the voucher listing and starts it. The constructor builds a tickable
 * list of voucher types, a date range, the order choice and two switches, and adds two actions
 * that tick or clear the whole type list. PrepareRun copies all of this into a TAnalyticsParams
 * that the TVoucherAnalytics run takes over.
 */
#include "app/ledger/TBAnal.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/VoucherAnalytics.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"

#include <QAction>
#include <QVBoxLayout>

namespace ledger {

// The two captions follow the order of TAnalyticsSwitch, by which PrepareRun reads them.
TBAnal::TBAnal(QWidget* owner)
    : TListingForm(owner, QStringLiteral("BAnal"), QStringLiteral("Bizonylat analitika"), QStringLiteral("FKV9"),
                   {QStringLiteral("&Részletes adat"), QStringLiteral("&Noteszlap")}, false)
{
    BizTip = new TBizTipBox(ParamGroup);
    ParamLayout->addWidget(BizTip);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    // The captions must keep the order of the TAnalyticsOrder values, since the item index is cast
    // to and from that type.
    Rendezes = new TRadioGroup(QString(),
                               {QStringLiteral("Rögzítés szerint bizonylattípusonként"),
                                QStringLiteral("Bizonylat dátuma szerint bizonylattípusonként"),
                                QStringLiteral("Sorszám szerint (eredeti rögzítés sorrendje)")},
                               ParamGroup);
    Rendezes->SetItemIndex(int(TAnalyticsOrder::ByVoucherDate));
    ParamLayout->addWidget(Rendezes);

    // "F&unkciók": on the window by their keys and on the type list's popup menu.
    Mindenbizonylat1 = new QAction(QStringLiteral("Minden bizonylat"), this);
    Mindenbizonylat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    Semelyikbizonylat1 = new QAction(QStringLiteral("Semelyik bizonylat"), this);
    Semelyikbizonylat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* action : {Mindenbizonylat1, Semelyikbizonylat1}) {
        // With the window as the context, the keys work wherever the focus is in this window, not
        // just in the type list.
        action->setShortcutContext(Qt::WindowShortcut);
        // Added twice for two effects: on the window for the shortcut, on the list for its popup
        // menu, which ActionsContextMenu builds from the list's actions.
        addAction(action);
        BizTip->addAction(action);
    }
    BizTip->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Mindenbizonylat1, &QAction::triggered, this, [this] { SetAllTypes(true); });
    connect(Semelyikbizonylat1, &QAction::triggered, this, [this] { SetAllTypes(false); });

    NameObjects({{BizTip, "BizTip"},
                 {Rendezes, "Rendezes"},
                 {CheckGroup, "GroupBox1"},
                 {ParamGroup, "GroupBox2"},
                 {ProcessBar, "ProcBar"},
                 {Header, "BorvikaHeader1"}});
    ParamGroup->setTitle(QStringLiteral("L&ista paraméterek"));
    ProcessBar->SetInfoCaption(QStringLiteral("Biz.tip:"));
    resize(560, 560);
    BizTip->setFocus();
}

void TBAnal::SetAllTypes(bool ticked)
{
    for (int row = 0; row < BizTip->count(); ++row)
        BizTip->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

std::unique_ptr<listings::TListingWork> TBAnal::PrepareRun()
{
    TAnalyticsParams params;
    // The row in the list is the type's number, so the list must stay in type order. The double
    // bound keeps the loop inside both the array and the list.
    for (int type = 0; type < kVoucherTypeCount && type < BizTip->count(); ++type)
        params.types[type] = BizTip->item(type)->checkState() == Qt::Checked;
    const PackedDate from = TolDat->GetDate();
    const PackedDate to = IgDat->GetDate();
    params.from = {from.Year, from.Month, from.Day};
    params.to = {to.Year, to.Month, to.Day};
    // The item index is the order's value; the constructor has preset one, so there is a choice
    // even if the user touches nothing.
    params.order = TAnalyticsOrder(Rendezes->ItemIndex());
    params.items = CheckGroup->GetChecked(AnalyticsItems);
    params.extensionTexts = CheckGroup->GetChecked(AnalyticsExtensionTexts);
    params.filingNumbers = Sysr().iktatoszam;
    params.texts = ListTexts;
    return std::make_unique<TVoucherAnalytics>(std::move(params));
}

QWidget* CreateBAnal(QWidget* owner)
{
    return new TBAnal(owner ? owner->window() : nullptr);
}

} // namespace ledger
