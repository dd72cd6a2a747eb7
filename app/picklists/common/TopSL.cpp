/*
 * Connects pick-list forms with the windows that use them. A registry maps kinds to factories; a
 * component gets its form from there, takes it over and hooks the list's filter and OK events.
 * Execute gives the list its file, modality and buffer. A choice comes back through ListOK, which
 * fires OnExecuted, closes the list where due and brings the calling window forward.
 */
#include "app/picklists/common/TopSL.h"

#include "app/picklists/common/TMuszamLis.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <QDialog>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The map is a local static, built on the first call, so a registration during program start-up
// also finds it ready.
std::map<TPickListKind, TPickListFactory>& Factories()
{
    // The job-number list is one of ours; the other kinds are bound by the program.
    static std::map<TPickListKind, TPickListFactory> factories{
        {TPickListKind::JobNumber, [] {
             auto* form = new TMuszamLis;
             return TPickListHandle{form, form->lista, {}};
         }}};
    return factories;
}

}  // namespace

void RegisterPickListForm(TPickListKind kind, TPickListFactory factory)
{
    if (factory)
        Factories()[kind] = std::move(factory);
    else
        Factories().erase(kind);
}

TPickListHandle CreatePickListForm(TPickListKind kind)
{
    const auto found = Factories().find(kind);
    if (found == Factories().end())
        throw EBorvikaException(Tr(QStringLiteral("rsNoPickList=A választólista nem érhető el.")));
    TPickListHandle form = found->second();
    // A handle lacking its form or its list counts as no list at all.
    if (form.Form == nullptr || form.List == nullptr)
        throw EBorvikaException(Tr(QStringLiteral("rsNoPickList=A választólista nem érhető el.")));
    return form;
}

TCustomSegedLista::TCustomSegedLista(QObject* owner)
    : QObject(owner)
    , topMan_(std::make_unique<TTopMan>())
{
}

TCustomSegedLista::~TCustomSegedLista()
{
    delete form_.Form;
}

QWidget* TCustomSegedLista::ListForm() const
{
    return list_ ? list_->window() : nullptr;
}

void TCustomSegedLista::TakeForm(const TPickListHandle& form)
{
    form_ = form;
    AttachList(form.List);
}

void TCustomSegedLista::AttachList(TBlstd* list)
{
    list_ = list;
    // The form's own filter is saved before it is replaced, so Filter can still reach it. Attach a
    // list only once: a second time would save the component's handler as the form's filter, and
    // the two would call each other endlessly.
    formFilter_ = list->OnLsFilter;
    list->OnLsFilter = [this](TLstd*, uint8_t lsFun) { return Filter(lsFun); };
    list->OnLsOK = [this](TLstd* sender) { ListOK(sender); };
}

void TCustomSegedLista::PositionAt(const uint8_t* key, int keyLength)
{
    TTopFile* file = TopFile ? TopFile.data() : GetDefaultTopFile();
    std::vector<uint8_t> record(size_t(std::max(file->RecordLength(), 1)));
    // When nothing is found, the position left from an earlier choice is dropped.
    if (!list_->PositionAt(*file, list_->KeyNumber, key, keyLength, record.data(), uint16_t(record.size())))
        list_->CurrentPos = 0;
}

void TCustomSegedLista::Execute(QWidget* calledForm)
{
    if (calledForm != nullptr)
        CalledForm = calledForm;
    // Assigned on each Execute, so a changed TopFile takes effect; if that file object was
    // deleted, the QPointer is null and the default file is used.
    list_->AssignTopFile(TopFile ? TopFile.data() : GetDefaultTopFile());
    list_->Modal = Modal;
    list_->Execute(GetBuffer());
}

void TCustomSegedLista::ListOK(TLstd* sender)
{
    // The list notes the chosen row's position only after this handler.
    sender->CurrentPos = sender->RowPosition(sender->HighlightedRow());
    if (OnExecuted)
        OnExecuted(sender);
    // A modal list closes on a double-click too: left open it would hold the
    // calling window without a way to take the choice.
    if (sender->ExitCode == 1 || sender->Modal)
        CloseList();
    if (CalledForm) {
        CalledForm->show();
        CalledForm->activateWindow();
    }
}

void TCustomSegedLista::CloseList()
{
    QWidget* form = ListForm();
    if (form == nullptr)
        return;
    // A dialog is ended with Accepted, because a plain close would end it as rejected.
    if (auto* dialog = qobject_cast<QDialog*>(form))
        dialog->done(QDialog::Accepted);
    else
        form->close();
}

bool TCustomSegedLista::Filter(uint8_t lsFun)
{
    // OnFilter replaces the form's filter rather than adding to it. With neither set, each lsFun
    // but lsSelected is answered with true.
    if (OnFilter)
        return OnFilter(lsFun);
    if (formFilter_)
        return formFilter_(list_, lsFun);
    return lsFun != TLstd::lsSelected;
}

// The buffer size is part of the type, so a changed record length must be changed here, in the
// header's declaration and in its alias together.
template <>
TTopFile* TSegedListaOf<TPickListKind::Article, 225>::GetDefaultTopFile() { return TopMan().Ctorzs(); }
template <>
TTopFile* TSegedListaOf<TPickListKind::Partner, 472>::GetDefaultTopFile() { return TopMan().Ugyfel(); }
template <>
TTopFile* TSegedListaOf<TPickListKind::JobNumber, 110>::GetDefaultTopFile() { return TopMan().Muszam(); }
template <>
TTopFile* TSegedListaOf<TPickListKind::Movement, 132>::GetDefaultTopFile() { return TopMan().Mozgas(); }
template <>
TTopFile* TSegedListaOf<TPickListKind::Account, 114>::GetDefaultTopFile() { return TopMan().Szamla(); }
template <>
TTopFile* TSegedListaOf<TPickListKind::Voucher, 161>::GetDefaultTopFile() { return TopMan().Bizfej(); }

bool TUgyfelSegedLista::Filter(uint8_t lsFun)
{
    // Done before the filter, so the status bar shows the partner even when the row is then
    // refused.
    if (Form().ShowPartner)
        Form().ShowPartner(GetBuffer());
    return TSegedListaOf::Filter(lsFun);
}
