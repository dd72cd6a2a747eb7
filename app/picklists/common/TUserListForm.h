// The user-defined field pages with their list buttons: the drop-down of a
// list-type field opens the pick list of its type (or the folder dialog)
// and puts the chosen value into the field.
#pragma once

#include "app/picklists/common/TopSL.h"
#include "base/userfields/TUserForm.h"

#include <map>

class TUserListForm : public TUserForm {
    Q_OBJECT
public:
    explicit TUserListForm(QWidget* parent = nullptr);

    // The component of a list type, made on first use; nullptr for a type
    // without a pick list.
    TCustomSegedLista* PickList(char type);

protected:
    bool ListButtonClick(TSuperIO* field) override;

private:
    TCustomSegedLista* PickListOrError(char type);
    // The value of the record chosen in the list of that type.
    static QString ChosenValue(char type, TCustomSegedLista& pickList);

    std::map<char, TCustomSegedLista*> pickLists_;
};
