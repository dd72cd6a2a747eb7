/*
 * Lets a field be filled from a pick list. Open makes the list once, places it at the typed code
 * and shows it over a record buffer; TakeChoice later copies the code from that buffer into the
 * field that opened it. The code must be the first codeLength_ bytes of the record.
 */
#include "app/ledger/CodePick.h"

#include "app/ledger/ListingFields.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdFields.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QTimer>

namespace ledger {

TCodePick::TCodePick(QWidget* owner, TTopFile& file, int codeLength, int recordLength, TMakeList makeList)
    : owner_(owner), file_(file), codeLength_(codeLength), recordLength_(recordLength), makeList_(std::move(makeList))
{
}

TCodePick TCodePick::Accounts(QWidget* owner, TTopMan& man)
{
    TTopFile& file = *man.Szamla();
    // file is itself a reference, so the capture refers to the TTopFile of man and not to a local;
    // that file must outlive the pick.
    return TCodePick(owner, file, 8, sizeof(schema::SZAMLA_Record), [&file](QWidget* window) {
        auto* list = new TFokszamok(window);
        list->AllAccounts = true;
        list->lista->AssignTopFile(&file);
        return list->lista;
    });
}

TCodePick TCodePick::Jobs(QWidget* owner, TTopMan& man)
{
    TTopFile& file = *man.Muszam();
    return TCodePick(owner, file, 12, sizeof(schema::MUSZAM_Record), [&file](QWidget* window) {
        auto* list = new TMuszamLis(window);
        list->lista->AssignTopFile(&file);
        return list->lista;
    });
}

void TCodePick::Open(TSuperIO* field)
{
    if (!list_)
        list_ = makeList_(owner_);
    field_ = field;
    // A fresh zeroed buffer for each opening. The list is handed its address, so it must not be
    // resized until the choice is taken.
    chosen_ = QByteArray(recordLength_, '\0');
    // A blank field opens the list at its top.
    const QByteArray key = FieldBytes(field, codeLength_);
    if (!key.trimmed().isEmpty())
        list_->PositionAt(file_, 0, reinterpret_cast<const uint8_t*>(key.constData()), codeLength_, chosen_.data(),
                          uint16_t(chosen_.size()));
    list_->Execute(chosen_.data());
}

void TCodePick::TakeChoice()
{
    // Nothing happens before the first Open, after the field was destroyed (the QPointer is then
    // null), or when the exit code is no choice.
    if (!list_ || !field_ || !TakePickListChoice(list_->ExitCode))
        return;
    TSuperIO* field = field_;
    field->SetText(TPrfStdFields::FromDbText(QByteArrayView(chosen_.constData(), codeLength_)).trimmed());
    // After the activation, which gives the focus back to where it was.
    QTimer::singleShot(0, field, [field] { field->Activate(); });
}

} // namespace ledger
