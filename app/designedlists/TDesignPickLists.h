// The pick lists of the code fields of the runner and its properties
// dialog: articles, partners, job numbers, accounts and movement codes over
// the store's read-only tables. Each list is made at its first use and kept
// while the runner lives; its choice goes into a record buffer of its own.
#pragma once

#include "app/designedlists/DesignFields.h"

#include <QByteArray>
#include <QPointer>

#include <array>

class QDialog;
class TBlstd;

namespace designedlists {

class TDesignPickLists {
public:
    TDesignPickLists(QWidget* owner, TDM& dm);
    ~TDesignPickLists();
    TDesignPickLists(const TDesignPickLists&) = delete;
    TDesignPickLists& operator=(const TDesignPickLists&) = delete;

    // The list of the field of fields that the last data-entry control
    // entered is, opened at that field's code; false when it is none of them.
    bool ShowPickList(const TParamFields& fields);
    // The first list, in the order given, with a chosen record: its kind
    // and its code (trimmed). Every list's result is reset afterwards.
    bool TakeChoice(const std::array<TCodeKind, kCodeKinds>& order, TCodeKind& kind, QString& code);
    void ResetPickResults();
    void ClosePickLists();
    bool Created(TCodeKind kind) const { return forms_[kind] != nullptr; }
    QDialog* Form(TCodeKind kind) const { return forms_[kind]; }

private:
    // The list form of the kind, made when missing, and its record list.
    TBlstd* List(TCodeKind kind);

    QWidget* owner_;
    TDM& dm_;
    std::array<QPointer<QDialog>, kCodeKinds> forms_;
    std::array<TBlstd*, kCodeKinds> lists_{};
    std::array<QByteArray, kCodeKinds> chosen_;
};

} // namespace designedlists
