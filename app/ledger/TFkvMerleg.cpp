/*
 * Parameter window of the trial balance over a period: the constructor builds the two date fields
 * and names the inherited controls, and PrepareRun copies dates, switches, voucher filter and
 * texts into TTrialParams for a TTrialBalance. With no account fields there is no table access,
 * exit check or pick list here.
 */
#include "app/ledger/TFkvMerleg.h"

#include "app/ledger/ListingFields.h"
#include "app/ledger/TrialBalance.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/helpers/ControlHelpers.h"

#include <QVBoxLayout>

namespace ledger {

TFkvMerleg::TFkvMerleg(QWidget* owner)
    : TListingForm(owner, QStringLiteral("FkvMerleg"), QStringLiteral("Főkönyvi kivonat mérleg-eredmény"),
                   QStringLiteral("FKV18"),
                   {QStringLiteral("Nulla forgalom"), QStringLiteral("Eredmény záró bizonylatok"),
                    QStringLiteral("Mérleg záró bizonylatok")},
                   false)
{
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "SioTol", "SioIg", SioTol, SioIg));
    NameObjects({{CheckGroup, "Kapcsolo"}, {ParamGroup, "GroupBox2"}, {ProcessBar, "ProcBar"}, {Header, "BorvikaHeader1"}});
    CheckGroup->setTitle(QStringLiteral("&Kapcsolók"));
    ProcessBar->SetInfoCaption(QStringLiteral("Számla:"));
    resize(520, 330);
    SioTol->setFocus();
}

std::unique_ptr<listings::TListingWork> TFkvMerleg::PrepareRun()
{
    TTrialParams params;
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    // Rows and switches match by position: 0 is zero turnover, 1 the result-closing vouchers, 2
    // the balance-closing vouchers. A new caption must take the place of its switch.
    for (int i = 0; i < int(params.switches.size()); ++i)
        params.switches[i] = CheckGroup->GetChecked(i);
    params.includeType = VoucherTypeFilter();
    params.texts = ListTexts;
    return std::make_unique<TTrialBalance>(std::move(params));
}

QWidget* CreateFkvMerleg(QWidget* owner)
{
    return new TFkvMerleg(owner ? owner->window() : nullptr);
}

} // namespace ledger
