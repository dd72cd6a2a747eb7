#include "app/ledger/AccountPick.h"

#include "app/ledger/ListingFields.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdFields.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"
#include "schema/records/SZAMLA.h"

#include <QTimer>

namespace ledger {

void TAccountPick::Open(TSuperIO* field)
{
    if (!list_) {
        list_ = new TFokszamok(owner_);
        list_->AllAccounts = true;
        list_->lista->AssignTopFile(man_.Szamla());
    }
    field_ = field;
    chosen_ = QByteArray(int(sizeof(schema::SZAMLA_Record)), '\0');
    const QByteArray key = FieldBytes(field, 8);
    list_->lista->PositionAt(*man_.Szamla(), 0, reinterpret_cast<const uint8_t*>(key.constData()), 8, chosen_.data(),
                             uint16_t(chosen_.size()));
    list_->lista->Execute(chosen_.data());
}

void TAccountPick::TakeChoice()
{
    if (!list_ || !field_ || !TakePickListChoice(list_->lista->ExitCode))
        return;
    TSuperIO* field = field_;
    field->SetText(TPrfStdFields::FromDbText(QByteArrayView(chosen_.constData(), 8)).trimmed());
    // After the activation, which gives the focus back to where it was.
    QTimer::singleShot(0, field, [field] { field->Activate(); });
}

} // namespace ledger
