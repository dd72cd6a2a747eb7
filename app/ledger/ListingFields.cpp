#include "app/ledger/ListingFields.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/vouchers/procedures/Lookups.h"
#include "base/controls/TSuperIO.h"
#include "base/tables/BusinessYear.h"

#include <QHBoxLayout>
#include <QLabel>

#include <array>

namespace ledger {

QWidget* MakePeriodFields(QWidget* parent, const char* fromName, const char* toName, TSuperIO*& from,
                          TSuperIO*& to)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    from = MakeListingField(row, fromName, QStringLiteral("Könyvelési dátum:"), 10, true);
    to = MakeListingField(row, toName, QString(), 10, true);
    from->setMinimumWidth(220);
    to->setMinimumWidth(90);
    layout->addWidget(from);
    layout->addWidget(new QLabel(QStringLiteral("-tól"), row));
    layout->addWidget(to);
    layout->addWidget(new QLabel(QStringLiteral("-ig"), row));
    layout->addStretch();
    vouchers::SetYearStartDate(*from);
    vouchers::SetYearEndDate(*to);
    for (TSuperIO* field : {from, to})
        field->OnExit = [field](TCustomSuperIO*) {
            PackedDate date = field->GetDate();
            if (date.Month != 0 && date.Day != 0) {
                TPrfStdBusinessYear::MoveIntoBusinessYear(date);
                field->SetDate(date);
            }
            return true;
        };
    return row;
}

std::function<bool(int)> VoucherTypeFilter()
{
    TManagerForm* manager = ManagerForm();
    if (manager == nullptr)
        return [](int) { return true; };
    std::array<bool, 256> included{};
    for (int kind = 0; kind < 256; ++kind)
        included[kind] = manager->IncludeVoucherType(kind);
    return [included](int kind) { return included[kind & 0xFF]; };
}

} // namespace ledger
