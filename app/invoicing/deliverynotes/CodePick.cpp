/*
 * Opens a pick list at the code typed in a field and later hands the chosen record on: Open
 * prepares the buffer and position, Take delivers the choice once the list has one.
 */
#include "app/invoicing/deliverynotes/CodePick.h"

#include "app/picklists/partners/PickListForm.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "engine/btrcall.h"

#include <QTimer>

#include <cstring>

namespace deliverynotes {

TCodePick::TCodePick(TSuperIO* field, int width, int recordLength, TMake make, TChosen chosen)
    : field_(field), width_(width), recordLength_(recordLength), make_(std::move(make)), chosen_(std::move(chosen))
{
}

void TCodePick::Open(TTopFile& file, const QByteArray& prefix)
{
    // The file is assigned only when the list is made, so later calls should pass the same one. A
    // list that was destroyed is made again, because list_ is then null.
    if (!list_) {
        list_ = make_();
        list_->lista->AssignTopFile(&file);
    }
    record_ = QByteArray(recordLength_, '\0');
    uint8_t key[engine::kMaxKeyLength] = {};
    // With width 6, "AB" becomes "AB" and four blanks; the prefix goes before it.
    const QByteArray code = ToCp1250(field_->Text().trimmed()).left(width_).leftJustified(width_, ' ');
    const QByteArray start = prefix + code;
    std::memcpy(key, start.constData(), size_t(start.size()));
    list_->lista->PositionAt(file, 0, key, int(start.size()), record_.data(), uint16_t(recordLength_));
    list_->lista->Execute(record_.data());
}

void TCodePick::Take()
{
    if (!list_ || !TakePickListChoice(list_->lista->ExitCode))
        return;
    chosen_(record_);
    TSuperIO* field = field_;
    // After the activation, which gives the focus back to where it was.
    QTimer::singleShot(0, field, [field] { field->Activate(); });
}

} // namespace deliverynotes
