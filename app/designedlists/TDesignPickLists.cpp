/*
 * Opens the pick list that belongs to the code field used last and later hands over the chosen
 * code. ShowPickList creates the list at first use, places it at the typed code and gives it a
 * record buffer; TakeChoice then reads the exit codes and takes the code out of that buffer.
 * Forms, lists and buffers are kept by TCodeKind, and a list pointer is used only while its form
 * still exists.
 */
#include "app/designedlists/TDesignPickLists.h"

#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QtEndian>

namespace designedlists {

namespace {

// In the order of TCodeKind; each buffer must hold a whole record of its table.
constexpr std::array<int, kCodeKinds> kRecordLengths = {
    int(sizeof(schema::CTORZS_Record)), int(sizeof(schema::UGYFEL_Record)), int(sizeof(schema::MUSZAM_Record)),
    int(sizeof(schema::SZAMLA_Record)), int(sizeof(schema::MOZGAS_Record))};

} // namespace

TDesignPickLists::TDesignPickLists(QWidget* owner, TDM& dm) : owner_(owner), dm_(dm) {}

TDesignPickLists::~TDesignPickLists()
{
    // The forms also have an owner that may have deleted them already. The guarded pointer is then
    // null, and deleting null does nothing.
    for (const QPointer<QDialog>& form : forms_)
        delete form.data();
}

TBlstd* TDesignPickLists::List(TCodeKind kind)
{
    // A form is used again as long as it lives; once it has been destroyed its pointer is null and
    // a new one is built.
    if (forms_[kind])
        return lists_[kind];
    switch (kind) {
    case ckArticle: {
        auto* form = new TCikkLista(owner_, dm_.Man());
        forms_[kind] = form;
        lists_[kind] = form->lista;
        break;
    }
    case ckPartner: {
        auto* form = new TUgyfLis(owner_);
        form->lista->AssignTopFile(dm_.Ugyfel());
        forms_[kind] = form;
        lists_[kind] = form->lista;
        break;
    }
    case ckJobNumber: {
        auto* form = new TMuszamLis(owner_);
        form->lista->AssignTopFile(dm_.Muszam());
        forms_[kind] = form;
        lists_[kind] = form->lista;
        break;
    }
    case ckAccount: {
        auto* form = new TFokszamok(owner_);
        form->AllAccounts = true;
        form->lista->AssignTopFile(dm_.Szamla());
        forms_[kind] = form;
        lists_[kind] = form->lista;
        break;
    }
    case ckMovement: {
        auto* form = new TKontirLis(owner_);
        form->lista->AssignTopFile(dm_.Mozgas());
        forms_[kind] = form;
        lists_[kind] = form->lista;
        break;
    }
    case kCodeKinds:
        return nullptr;
    }
    return lists_[kind];
}

bool TDesignPickLists::ShowPickList(const TParamFields& fields)
{
    const QString last = SIOLastName();
    for (int index = 0; index < kCodeKinds; ++index) {
        const auto kind = TCodeKind(index);
        TSuperIO* field = fields.Codes[kind];
        // The field is found by the object name that TParamFields::Build gave it. If the last used
        // field is none of the five, nothing opens and the result is false.
        if (!field || field->objectName() != last)
            continue;
        TBlstd* list = List(kind);
        QByteArray& buffer = chosen_[kind];
        // The list gets the address of this buffer and TakeChoice reads it later, so it is kept in
        // the object and not in a local variable.
        buffer = QByteArray(kRecordLengths[kind], '\0');
        QByteArray key;
        if (kind == ckMovement) {
            // The movement code is searched as a two-byte number, low byte first: 300 becomes the
            // bytes 2C 01.
            key = QByteArray(2, '\0');
            qToLittleEndian<uint16_t>(uint16_t(field->Text().trimmed().toUInt()), key.data());
        } else {
            // The other keys are text and are blank-filled, so that they match the codes as the
            // records hold them.
            key = PrfStd().ToDbText(PaddedCode(kind, field->Text()));
        }
        TTopFile* file = kind == ckArticle ? dm_.Ctorzs() : kind == ckPartner ? dm_.Ugyfel()
                         : kind == ckJobNumber ? dm_.Muszam() : kind == ckAccount ? dm_.Szamla() : dm_.Mozgas();
        list->PositionAt(*file, 0, reinterpret_cast<const uint8_t*>(key.constData()), int(key.size()),
                         buffer.data(), uint16_t(buffer.size()));
        if (kind == ckArticle)
            static_cast<TCikkLista*>(forms_[kind].data())->Execute(buffer.data());
        else
            list->Execute(buffer.data());
        return true;
    }
    return false;
}

bool TDesignPickLists::TakeChoice(const std::array<TCodeKind, kCodeKinds>& order, TCodeKind& kind, QString& code)
{
    bool taken = false;
    // The caller's order decides when several lists hold a choice: the first one wins.
    for (TCodeKind candidate : order) {
        if (!forms_[candidate] || !TakePickListChoice(lists_[candidate]->ExitCode))
            continue;
        const QByteArray& record = chosen_[candidate];
        kind = candidate;
        // The code stands at the start of each record, as a two-byte number for movements and as
        // text of the kind's width otherwise.
        if (candidate == ckMovement)
            code = QString::number(qFromLittleEndian<uint16_t>(record.constData()));
        else
            code = PrfStd().FromDbText(record.left(kCodeWidths[candidate])).trimmed();
        taken = true;
        break;
    }
    // Clears the exit codes of all existing lists, so a choice is taken once and those of lists
    // later in the order are dropped.
    ResetPickResults();
    return taken;
}

void TDesignPickLists::ResetPickResults()
{
    for (int kind = 0; kind < kCodeKinds; ++kind)
        if (forms_[kind])
            lists_[kind]->ExitCode = plNone;
}

void TDesignPickLists::ClosePickLists()
{
    for (const QPointer<QDialog>& form : forms_)
        if (form)
            form->close();
}

} // namespace designedlists
