// "Jogosultságok megadása": the users' rights on one project, area or event.
// The service object loads the rows, runs the dialog and writes what it
// answers; the dialog is made once and reused for every object.
#pragma once

#include "tools/kova/common/KovaWindows.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::rights {

class TfrmSecurity : public QDialog {
    Q_OBJECT
public:
    TfrmSecurity(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmSecurity() override;

    // The rights of the kind (0 project, 1 area with "Események olvasása", 2
    // event), unchecked and disabled.
    void SetObjectKind(int kind);
    // The user list made the rows, by name, the first selected; a user
    // without a record raises and nothing is shown.
    void FillRows(const std::vector<kova::common::TKovaRightRow>& rows);
    // The listed rows, the selected one's checks included.
    std::vector<kova::common::TKovaRightRow> Rows();

    void accept() override;

private:
    void ShowUser(QTreeWidgetItem* item);
    void StoreChecks(QTreeWidgetItem* item);
    void AddUser();
    void DeleteUser();
    QTreeWidgetItem* AppendUser(const kova::common::TKovaRightRow& row, const QString& name);

    kova::common::TKovaCom& com_;
    int kind_ = 0;
    QTreeWidget* lvUsers_;
    QTreeWidget* lvRights_;
    QPushButton* btnDelete_;
    QTreeWidgetItem* shown_ = nullptr;
};

// The dialog on the request's rows: true on OK with the rows out.
bool RunRightsDialog(kova::common::TKovaCom& com, kova::common::TKovaRightsRequest& request);

}  // namespace kova::rights
