// Non-visual pick-list components: a window keeps one per list it opens,
// starts the list with Execute and gets the choice through OnExecuted
// instead of polling the list's exit code. The component owns the list's
// form, which stays alive between uses so that the list reopens on the
// record chosen last, and a table manager of its own for the default file.
//
// The article, partner, account, movement-code and voucher list forms live
// in their own libraries; the program registers a factory for each kind
// (RegisterPickListForm) before the first component of that kind is made.
#pragma once

#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

enum class TPickListKind { Article, Partner, JobNumber, Movement, Account, Voucher };

// What a factory hands a component: the list's form (top-level, taken over
// by the component) and the form's list. ShowPartner, when given, shows the
// partner record of the buffer in the form's status bar (partner lists).
struct TPickListHandle {
    QWidget* Form = nullptr;
    TBlstd* List = nullptr;
    std::function<void(const void* partner)> ShowPartner;
};
using TPickListFactory = std::function<TPickListHandle()>;

// Binds the form of a kind; an empty factory unbinds it.
void RegisterPickListForm(TPickListKind kind, TPickListFactory factory);
// The form of a kind from its factory; EBorvikaException when none is bound.
TPickListHandle CreatePickListForm(TPickListKind kind);

class TCustomSegedLista : public QObject {
    Q_OBJECT
public:
    explicit TCustomSegedLista(QObject* owner = nullptr);
    ~TCustomSegedLista() override;

    // The file to list; unset, the default file of the own table manager.
    QPointer<TTopFile> TopFile;
    // Fired with the list when a row was chosen; the record is in GetBuffer().
    std::function<void(TLstd* sender)> OnExecuted;
    // Takes the list's filter over when set.
    std::function<bool(uint8_t lsFun)> OnFilter;
    // Shown again after a choice.
    QPointer<QWidget> CalledForm;
    // Copied to the list on each Execute; a modal list also closes after a
    // double-click choice, a modeless one stays open.
    bool Modal = false;

    TTopMan& TopMan() { return *topMan_; }
    TBlstd* List() const { return list_; }
    QWidget* ListForm() const;

    void AttachList(TBlstd* list);
    // The list starts at the first record at or after the key, in the order
    // of the list's key.
    void PositionAt(const uint8_t* key, int keyLength);
    void Execute(QWidget* calledForm = nullptr);
    void CloseList();
    virtual bool Filter(uint8_t lsFun);
    // The filter of the list's own form, for an OnFilter that adds to it.
    bool FormFilter(uint8_t lsFun) { return formFilter_ ? formFilter_(list_, lsFun) : lsFun != TLstd::lsSelected; }
    virtual TTopFile* GetDefaultTopFile() = 0;
    virtual void* GetBuffer() = 0;

protected:
    // Takes the factory's form over and attaches its list.
    void TakeForm(const TPickListHandle& form);
    const TPickListHandle& Form() const { return form_; }

private:
    void ListOK(TLstd* sender);

    std::unique_ptr<TTopMan> topMan_;
    QPointer<TBlstd> list_;
    TLstd::TFilterEvent formFilter_;
    TPickListHandle form_;
};

// One component per list kind: the default file of its table and a record
// buffer of the table's length.
template <TPickListKind Kind, int BufferSize>
class TSegedListaOf : public TCustomSegedLista {
public:
    explicit TSegedListaOf(QObject* owner = nullptr)
        : TCustomSegedLista(owner)
    {
        TakeForm(CreatePickListForm(Kind));
    }
    void* GetBuffer() override { return buffer_.data(); }
    TTopFile* GetDefaultTopFile() override;
    const char* Record() const { return buffer_.data(); }

private:
    std::array<char, BufferSize> buffer_{};
};

template <>
TTopFile* TSegedListaOf<TPickListKind::Article, 225>::GetDefaultTopFile();
template <>
TTopFile* TSegedListaOf<TPickListKind::Partner, 472>::GetDefaultTopFile();
template <>
TTopFile* TSegedListaOf<TPickListKind::JobNumber, 110>::GetDefaultTopFile();
template <>
TTopFile* TSegedListaOf<TPickListKind::Movement, 132>::GetDefaultTopFile();
template <>
TTopFile* TSegedListaOf<TPickListKind::Account, 114>::GetDefaultTopFile();
template <>
TTopFile* TSegedListaOf<TPickListKind::Voucher, 161>::GetDefaultTopFile();

using TCikkSegedLista = TSegedListaOf<TPickListKind::Article, 225>;
using TMuszamSegedLista = TSegedListaOf<TPickListKind::JobNumber, 110>;
using TMozgasSegedLista = TSegedListaOf<TPickListKind::Movement, 132>;
using TSzamlaSegedLista = TSegedListaOf<TPickListKind::Account, 114>;
using TBizfejSegedLista = TSegedListaOf<TPickListKind::Voucher, 161>;

// The partner list first shows the row's partner in the form's status bar.
class TUgyfelSegedLista : public TSegedListaOf<TPickListKind::Partner, 472> {
public:
    using TSegedListaOf::TSegedListaOf;
    bool Filter(uint8_t lsFun) override;
};
