// "Felhasználók": picks a user or a group of the data module's cached list.
#pragma once

#include "tools/kova/data/KovaUsers.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace kova::dialogs {

enum TSelectUserKinds { SelectUsers = 1, SelectGroups = 2 };

class TfrmSelectUser : public QDialog {
    Q_OBJECT
public:
    TfrmSelectUser(kova::data::TKovaUsers& users, int kinds, QWidget* owner);
    ~TfrmSelectUser() override;

    // The selected row's record; none selected raises EKovaException
    // "Nincs kiválasztott felhasználó".
    kova::data::TKovaUser SelectedUser() const;

private:
    void UpdateOk();

    QTreeWidget* lvUsers_;
    QPushButton* btnOk_;
};

// True with the chosen record on OK.
bool ExecuteSelectUser(kova::data::TKovaUsers& users, int kinds, QWidget* owner, kova::data::TKovaUser& user);

}  // namespace kova::dialogs
