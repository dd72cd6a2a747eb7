// "&Bizonylat noteszlap" and "Ü&gyfél notesz": the notes page of the
// voucher and of its partner, on a copy of the record; the page may give
// the record its notes number, so the window takes the copy back.
#include "app/voucherentry/TBizfejForm.h"

#include "app/notes/Tnoteszlap.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"

#include <cstring>

namespace {

template <class Record>
void ShowNotePage(QWidget* owner, TTopMan& man, int mode, const QString& templateName, Record& record)
{
    Tnoteszlap page(owner, man, mode);
    page.TemplateName = templateName;
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
    ShowModalScripted(&page);
    if (page.Page.Owner.size() == qsizetype(sizeof record))
        std::memcpy(&record, page.Page.Owner.constData(), sizeof record);
}

} // namespace

void TBizfejForm::bnoteszClick()
{
    ShowNotePage(this, Tables(), notes::kVoucherNotes, Sysr().bnotesz, Header);
    // The stored voucher now holds the notes number: a save of the voucher
    // being changed compares against it.
    if (std::memcmp(&SavedHeader, &Header, vouchers::kVoucherKeyLength) == 0)
        SavedHeader.extazon = Header.extazon;
}

void TBizfejForm::unoteszClick() { ShowNotePage(this, Tables(), notes::kPartnerNotes, Sysr().pnotesz, Partner); }
