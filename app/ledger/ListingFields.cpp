/*
 * Builds the shared rows of parameter fields and turns what is typed in them into values a listing
 * can use. The Make functions return a row widget and hand its two fields back through the
 * reference arguments, for the window to read or hook later. AccountFieldAccepted looks the typed
 * code up in the chart through FieldBytes, while VoucherTypeFilter copies the manager window's
 * choice into a function that no longer needs the window.
 */
#include "app/ledger/ListingFields.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/vouchers/procedures/Lookups.h"
#include "base/controls/TSuperIO.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QHBoxLayout>
#include <QLabel>

#include <array>
#include <cstring>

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
    // The hook captures the field pointer by value, since the loop variable and the references are
    // gone by the time a field is left.
    for (TSuperIO* field : {from, to})
        field->OnExit = [field](TCustomSuperIO*) {
            PackedDate date = field->GetDate();
            // A date whose month or day is 0 is left as it stands; the hook returns true either
            // way.
            if (date.Month != 0 && date.Day != 0) {
                TPrfStdBusinessYear::MoveIntoBusinessYear(date);
                field->SetDate(date);
            }
            return true;
        };
    return row;
}

QWidget* ListingRow(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        // Labels and other widgets give a null pointer here and keep their own width.
        if (auto* field = qobject_cast<TSuperIO*>(widget))
            field->setMinimumWidth(field->CaptionWidth() + field->EditWidth());
        layout->addWidget(widget);
    }
    layout->addStretch();
    return row;
}

QWidget* MakeAccountRangeFields(QWidget* parent, const char* fromName, const char* toName, TSuperIO*& from,
                                TSuperIO*& to)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    from = MakeListingField(row, fromName, QStringLiteral("Főkönyvi szla.szám:"), 8, false);
    to = MakeListingField(row, toName, QString(), 8, false);
    from->setMinimumWidth(220);
    to->setMinimumWidth(90);
    layout->addWidget(from);
    layout->addWidget(new QLabel(QStringLiteral("-tól"), row));
    layout->addWidget(to);
    layout->addWidget(new QLabel(QStringLiteral("-ig"), row));
    layout->addStretch();
    return row;
}

QByteArray FieldBytes(TSuperIO* field, int width)
{
    // GetAsField receives no length, so width must cover all that the field writes; bytes it
    // leaves alone stay blank.
    QByteArray buffer(width, ' ');
    field->GetAsField(buffer.data());
    return buffer;
}

bool AccountFieldAccepted(TTopMan& man, TSuperIO* field, TAccountFieldRule rule)
{
    const QByteArray code = FieldBytes(field, 8);
    if (rule.blankAccepted && code.trimmed().isEmpty())
        return true;
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    const QString detail = QString::fromLatin1(code);
    if (!QuietOp(*man.Szamla(), engine::op::kGetEqual, &account, sizeof account, 0, key))
        return Refuse(QStringLiteral("A főkönyvi számla hiányzik a törzsből"), detail);
    if (rule.collectorRefused && account.tipus == 0)
        return Refuse(QStringLiteral("Gyűjtő számlát nem lehet kiválasztani"), detail);
    return true;
}

std::function<bool(int)> VoucherTypeFilter()
{
    TManagerForm* manager = ManagerForm();
    if (manager == nullptr)
        return [](int) { return true; };
    // All 256 answers are asked for now and copied into the lambda, so a choice changed in the
    // window later does not affect a listing that already has its filter.
    std::array<bool, 256> included{};
    for (int kind = 0; kind < 256; ++kind)
        included[kind] = manager->IncludeVoucherType(kind);
    // The mask keeps the index inside the array: 300 asks for entry 44.
    return [included](int kind) { return included[kind & 0xFF]; };
}

} // namespace ledger
