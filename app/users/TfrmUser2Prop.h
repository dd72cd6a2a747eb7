// The properties window of a user or group: its fields on the "Adatok" page
// and its direct memberships of view 0 on the "Csoport tagságok" page. The
// users editor edits records through it; the lists show it read-only.
#pragma once

#include "schema/records/USERSNAM.h"

#include <QDialog>

class QCheckBox;
class QTabWidget;
class QTreeWidget;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

class TfrmUser2Prop : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUser2Prop(QWidget* parent = nullptr);

    // Fills the window from the record, the memberships included.
    void ShowUser(const schema::USERSNAM_Record& record);
    // Writes the fields back into the record; its kind and password stay.
    void ReadUser(schema::USERSNAM_Record& record) const;
    // Every field editable or none; the id only with idEditable.
    void SetEditable(bool editable, bool idEditable);

    QTabWidget* Pages;
    TSuperIO* sioID;
    TSuperIO* sioLogonName;
    TSuperIO* sioLongName;
    TSuperIO* sioTitle;
    TSuperIO* sioProfile;
    TSuperIO* sioEmail;
    TSuperIO* sioPhone;
    TSuperIO* sioNotes;
    TSuperIO* sioOut;
    QCheckBox* cbEnabled;
    QTreeWidget* GroupListView;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

protected:
    // Every opening starts on the data page, in its first field the user may change.
    void showEvent(QShowEvent* event) override;

private:
    void FillMemberships(const schema::USERSNAM_Record& record);
    void AddMemberships(const schema::USERSNAM_Record& record);
};
