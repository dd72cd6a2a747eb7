#include "app/designedlists/TDesignWindowCom.h"

#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/TfrmRecurs.h"

namespace designedlists {

TDesignWindowCom::TDesignWindowCom() = default;

TDesignWindowCom::~TDesignWindowCom()
{
    delete notes_.data();
}

void TDesignWindowCom::ShowFunctionNotes()
{
    if (!notes_) {
        notes_ = new TfrmFuncNote();
        notes_->Fill(*this);
    }
    notes_->show();
    notes_->raise();
}

void TDesignWindowCom::ShowRecursiveCells()
{
    TfrmRecurs::ShowPending(Book(), Pending());
}

} // namespace designedlists
