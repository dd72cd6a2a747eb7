/*
 * Connects a code field to a pick list that is shown at the field's code and answers later. Show
 * makes the list when there is none, positions it and runs it on record_. The choice is not taken
 * there: the event filter sees the owner window activated again and TakeChoice hands record_ to
 * the callback or writes its code into the field. Both ways of opening set field_ and forField_
 * first, as TakeChoice relies on them.
 */
#include "app/picklists/codepick/TCodePick.h"

#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdFields.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QEvent>
#include <QTimer>

#include <cstring>

namespace picklists {

TCodePick::TCodePick(QWidget* owner, int codeLength, int recordLength, TMakeList makeList)
    : QObject(owner), owner_(owner), codeLength_(codeLength), recordLength_(recordLength),
      makeList_(std::move(makeList))
{
    owner->installEventFilter(this);
}

TCodePick* TCodePick::Accounts(QWidget* owner, TTopMan& man)
{
    // The maker runs at the first opening, so it captures the file pointer by value and does not
    // depend on the man reference. The file must live as long as lists may be made.
    TTopFile* file = man.Szamla();
    return new TCodePick(owner, 8, sizeof(schema::SZAMLA_Record), [file](QWidget* window) {
        auto* list = new TFokszamok(window);
        list->AllAccounts = true;
        list->lista->AssignTopFile(file);
        return TPickList(list->lista);
    });
}

TCodePick* TCodePick::Jobs(QWidget* owner, TTopMan& man)
{
    TTopFile* file = man.Muszam();
    return new TCodePick(owner, 12, sizeof(schema::MUSZAM_Record), [file](QWidget* window) {
        auto* list = new TMuszamLis(window);
        list->lista->AssignTopFile(file);
        return TPickList(list->lista);
    });
}

TCodePick* TCodePick::Partners(QWidget* owner, TTopMan& man)
{
    TTopFile* file = man.Ugyfel();
    return new TCodePick(owner, 6, sizeof(schema::UGYFEL_Record), [file](QWidget* window) {
        auto* list = new TUgyfLis(window);
        list->lista->AssignTopFile(file);
        return TPickList(list->lista);
    });
}

void TCodePick::Open(TSuperIO* field)
{
    field_ = field;
    forField_ = true;
    Show(field->Text());
}

void TCodePick::OpenAt(const QString& code)
{
    // With forField_ false, the empty field_ means that no field was asked for, not that the field
    // was destroyed meanwhile.
    field_ = nullptr;
    forField_ = false;
    Show(code);
}

void TCodePick::Show(const QString& code)
{
    // The guarded pointer turns null if the list's form is destroyed, and the next opening then
    // makes a new one.
    if (!grid_) {
        TPickList list = makeList_(owner_);
        grid_ = list.grid;
        show_ = std::move(list.show);
    }
    // A fresh zeroed buffer of full record length, so no bytes of an earlier choice remain.
    record_ = QByteArray(recordLength_, '\0');
    // A blank code leaves the list where it was (at its top the first
    // time): a list started on a record its filter hides shows nothing.
    if (codeLength_ > 0 && grid_->RecordFile() && !(prefix_.isEmpty() && code.trimmed().isEmpty())) {
        // The key has a fixed width: with a code length of 6, "A12" becomes "A12" and three
        // blanks, and a longer code is cut to six bytes. A prefix comes in front and adds to the
        // length.
        const QByteArray key =
            prefix_ + TPrfStdFields::ToDbText(code).left(codeLength_).leftJustified(codeLength_, ' ');
        uint8_t keyBuffer[engine::kMaxKeyLength] = {};
        std::memcpy(keyBuffer, key.constData(), size_t(std::min<qsizetype>(key.size(), sizeof keyBuffer)));
        grid_->PositionAt(*grid_->RecordFile(), 0, keyBuffer, int(key.size()), record_.data(),
                          uint16_t(recordLength_));
    }
    if (show_)
        show_(record_.data());
    else
        grid_->Execute(record_.data());
}

QString TCodePick::Code(const QByteArray& record) const
{
    return TPrfStdFields::FromDbText(QByteArrayView(record.constData(), codeLength_)).trimmed();
}

bool TCodePick::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; the base result is returned, so the window still handles its
    // activation.
    if (watched == owner_ && event->type() == QEvent::WindowActivate)
        TakeChoice();
    return QObject::eventFilter(watched, event);
}

void TCodePick::TakeChoice()
{
    // A field gone meanwhile takes nothing.
    if (!grid_ || (forField_ && !field_) || !TakePickListChoice(grid_->ExitCode))
        return;
    // A callback replaces the writing of the code. The field is looked up again afterwards, since
    // its guarded pointer is null if the callback destroyed it.
    if (chosen_)
        chosen_(record_);
    else if (field_)
        field_->SetText(Code(record_));
    if (TSuperIO* field = field_) {
        // After the activation, which gives the focus back to where it was.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
    }
}

bool TCodePickTable::OpenForLastField() const
{
    const QString& last = SIOLastName();
    // Fields are matched by object name, so the names must be set and distinct: the first match
    // wins. The rows hold plain pointers, and fields and picks must outlive the table.
    for (const auto& [field, pick] : rows_)
        if (field && field->objectName() == last) {
            pick->Open(field);
            return true;
        }
    return false;
}

} // namespace picklists
