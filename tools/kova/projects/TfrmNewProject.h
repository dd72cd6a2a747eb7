// "Új projekt" / "Projekt módosítása": the project's fields as the service
// object gave them, answered on OK. A link on a new project saves it first
// (asked), after which the editor stays in modify mode.
#pragma once

#include "tools/kova/common/KovaWindows.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::projects {

class TfrmNewProject : public QDialog {
    Q_OBJECT
public:
    TfrmNewProject(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmNewProject() override;

    // The fields shown, new mode for a project without an ID.
    void Load(const kova::common::TKovaProjectRequest& request);
    // The fields as the user left them.
    kova::common::TKovaProjectRequest Request() const;

    // A new project stored at once when the user says so; false when not.
    bool EnsureSaved();

private:
    void SetNewMode(bool isNew);
    void ShowPartnerName();
    void PickPartner();
    void UpdateOk();
    void OpenLink(const std::function<void(int id, const QString& name)>& open);

    kova::common::TKovaCom& com_;
    int projectId_ = -1;
    QLineEdit* edName_;
    QComboBox* cbStatus_;
    QComboBox* cbContact_;
    QLineEdit* edPartner_;
    QLabel* lbPartnerName_;
    QPlainTextEdit* meNotes_;
    QPushButton* btnOk_;
};

bool RunProjectDialog(kova::common::TKovaCom& com, kova::common::TKovaProjectRequest& request);

// "(Nincs)", the combos' none.
extern const QString NoContactText;

// The contact combo: "(Nincs)" then the enabled users, the ID as data.
void FillContacts(kova::common::TKovaCom& com, QComboBox* combo);
void SelectContact(QComboBox* combo, int userId);
int SelectedContact(const QComboBox* combo);

}  // namespace kova::projects
