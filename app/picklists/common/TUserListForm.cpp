/*
 * Turns the type letter of a field into a pick list, and the chosen record into the field's text.
 * ListButtonClick takes the letter from the field's data, gets the component through
 * PickListOrError, runs it with a temporary OnExecuted handler and stores the result. Components
 * are made on first use and kept in pickLists_, so later clicks on the same type reuse them.
 */
#include "app/picklists/common/TUserListForm.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/VoucherTexts.h"
#include "base/userfields/TSIOData.h"

#include <cstring>

namespace {

// A fixed-width code at the start of the chosen record.
QString LeadingCode(TCustomSegedLista& pickList, int width)
{
    return PrfStd().FromDbText(QByteArray(static_cast<const char*>(pickList.GetBuffer()), width));
}

}  // namespace

TUserListForm::TUserListForm(QWidget* parent)
    : TUserForm(parent)
{
}

TCustomSegedLista* TUserListForm::PickList(char type)
{
    if (const auto found = pickLists_.find(type); found != pickLists_.end())
        return found->second;
    TCustomSegedLista* pickList = nullptr;
    switch (type) {
    case 'b': pickList = new TBizfejSegedLista(this); break;
    case 'c': pickList = new TCikkSegedLista(this); break;
    case 'k': pickList = new TMozgasSegedLista(this); break;
    case 'm': pickList = new TMuszamSegedLista(this); break;
    case 'u': pickList = new TUgyfelSegedLista(this); break;
    case 'z': pickList = new TSzamlaSegedLista(this); break;
    default: return nullptr;
    }
    // ListButtonClick reads the choice as soon as Execute returns, so it relies on the list
    // running modally.
    pickList->Modal = true;
    // Stored only once construction has succeeded: after an exception there is no entry, and the
    // next click tries again.
    pickLists_[type] = pickList;
    return pickList;
}

TCustomSegedLista* TUserListForm::PickListOrError(char type)
{
    try {
        return PickList(type);
    } catch (const Exception& e) {
        // A list the program has not bound: said, and the field kept.
        PrfStd().MessageBox(e.Message(), mtError, mbOK, 0);
        return nullptr;
    }
}

QString TUserListForm::ChosenValue(char type, TCustomSegedLista& pickList)
{
    switch (type) {
    case 'b':
        return BizIdShortText(pickList.GetBuffer(), u'b');
    case 'c':
    case 'z':
        return LeadingCode(pickList, 8);
    case 'k': {
        uint16_t code = 0;
        // Copied bytewise because the char buffer promises no alignment for a 16-bit number; on a
        // little-endian machine the bytes 2C 01 give "300".
        std::memcpy(&code, pickList.GetBuffer(), sizeof code);
        return QString::number(code);
    }
    case 'm':
        return LeadingCode(pickList, 12);
    case 'u':
        return LeadingCode(pickList, 6);
    default:
        return {};
    }
}

bool TUserListForm::ListButtonClick(TSuperIO* field)
{
    const TSIOData* data = SIODataOf(field);
    // A field without data gets a blank type, which matches no list, so the click only selects the
    // text.
    const char type = data != nullptr ? data->Tip : ' ';
    if (type == 'p') {
        QString folder = field->Text();
        if (PrfStd().SelectFolder(field->Caption(), QString(), folder) && !folder.isEmpty())
            field->SetText(folder);
    } else if (TCustomSegedLista* pickList = PickListOrError(type)) {
        QString chosen;
        bool taken = false;
        pickList->OnExecuted = [&](TLstd*) {
            chosen = ChosenValue(type, *pickList);
            taken = true;
        };
        pickList->Execute();
        // The handler captures local variables by reference and must not stay on the component,
        // which outlives this call.
        pickList->OnExecuted = nullptr;
        // A separate flag tells a cancelled list, which keeps the field's text, from a chosen
        // record whose value is empty.
        if (taken)
            field->SetText(chosen);
    }
    field->SelectAll();
    return true;
}
