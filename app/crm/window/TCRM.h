// What the CRM page does: its filter, its popup menu by mode (all, new,
// delete, edit), adding, changing and deleting values and running a value's
// command. It owns the CRM manager it works through and the partner index
// that takes a partner's words in again after every change.
//
// A card stands for a stored record: it is added only after its value was
// written, and a write that failed leaves the view refilled from the file
// (the record engine has told the user why).
#pragma once

#include "app/crm/TCRMMenedzser.h"

#include <QByteArray>
#include <QIcon>
#include <QString>

#include <memory>

class QMenu;
class TPartnerIndex;
class TTopMan;
class TfrmCRM;
class TllContactViewItem;

class TCRM {
public:
    enum TMenuMode : uint8_t { mmAll = 0, mmNew = 1, mmDelete = 2, mmEdit = 3 };

    explicit TCRM(TfrmCRM& page);
    ~TCRM();
    TCRM(const TCRM&) = delete;
    TCRM& operator=(const TCRM&) = delete;

    TCRMMenedzser& Manager() { return *manager_; }
    const QString& Partner() const { return partner_; }
    void SetPartnerCode(const QString& code) { partner_ = code.trimmed(); }
    bool Editable = true;
    uint8_t MenuMode = mmAll;

    // The top-level groups and "- Nincs -" (all), which is selected.
    void FillFilter();
    // The group filter selected: a group field's id, or all.
    int32_t Filter() const;
    // The partner's cards under the filter, nothing selected; after a
    // failed write the view as the file holds it.
    void FillView();

    // The popup's entries by the menu mode, which then returns to all. A
    // command file names them: "pmCsoport" + the group's id for a group's
    // submenu, "pmMezo" + the field's id for a new value, "pmSzerkeszt" and
    // "pmTorol" for the selected card, with 1, 2, ... for the cards of an
    // instance.
    void BuildMenu();

    // A new value of the field, asked first; groupId the group the field
    // belongs to (0 for a stand-alone field) and groupName its name.
    void AddValue(int32_t mezo, const QString& caption, int32_t groupId, const QString& groupName);
    // The card's value asked again and stored.
    void EditValue(TllContactViewItem* card);
    // The card's value deleted; the last card of an instance takes its
    // group card with it.
    void DeleteValue(TllContactViewItem* card);
    // The value's command (its type's template) run.
    void RunCommand(TllContactViewItem* card);

    // The card selected in the view; nullptr when none.
    TllContactViewItem* SelectedCard() const;
    static bool IsGroupCard(const TllContactViewItem& card);

private:
    QByteArray PartnerBytes() const;
    QIcon FieldIcon(int32_t mezo);
    // A card under parent standing for the record keys.
    TllContactViewItem* AddCard(TllContactViewItem& parent, const QString& caption, const QString& text,
                                const QString& command, int32_t mezo, int32_t azon, int32_t tulaj);
    void AddGroupEntries(QMenu& menu, TllContactViewItem* selected);
    void AddValueEntries(QMenu& menu, int32_t owner, const QString& groupName, TllContactViewItem* selected);
    // The edit or delete entries of the selected card.
    void AddCardEntries(QMenu& menu, TllContactViewItem& selected, bool edit);
    // After a change: the partner's words are taken in again.
    void Reindex();

    TfrmCRM& page_;
    std::unique_ptr<TCRMMenedzser> manager_;
    std::unique_ptr<TTopMan> partnerFiles_;
    std::unique_ptr<TPartnerIndex> index_;
    QString partner_;
};
