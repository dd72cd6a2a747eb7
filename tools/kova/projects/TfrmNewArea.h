// "Új terület" / "Terület módosítása": the area's fields as the service
// object gave them, answered on OK. A type fills the name while the name is
// empty or still a type's caption. A link on a new area saves it first
// (asked), after which the editor stays in modify mode.
#pragma once

#include "tools/kova/common/KovaWindows.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::projects {

class TfrmNewArea : public QDialog {
    Q_OBJECT
public:
    TfrmNewArea(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmNewArea() override;

    void Load(const kova::common::TKovaAreaRequest& request);
    kova::common::TKovaAreaRequest Request() const;
    bool EnsureSaved();

private:
    void FillTypes(int selectedType);
    void TypeChosen();
    void PickType();
    void MaintainTypes();
    void SetNewMode(bool isNew);
    void UpdateOk();
    void OpenLink(const std::function<void(int id, const QString& name)>& open);

    kova::common::TKovaCom& com_;
    int projectId_ = -1;
    int areaId_ = -1;
    QComboBox* cbType_;
    QPushButton* btnTypeList_;
    QPushButton* btnTypeMaintain_;
    QLineEdit* edName_;
    QLabel* lbProject_;
    QComboBox* cbStatus_;
    QComboBox* cbContact_;
    QLineEdit* edDueDate_;
    QPlainTextEdit* meNotes_;
    QPushButton* btnOk_;
};

bool RunAreaDialog(kova::common::TKovaCom& com, kova::common::TKovaAreaRequest& request);

// The type combo: "(Nincs)" (-1) then the area types, the ID as data.
void FillAreaTypeCombo(kova::common::TKovaCom& com, QComboBox* combo);
// The name after a type was chosen: the type's caption when the name is
// empty or one of the combo's captions; empty for "(Nincs)" then; else the
// name as typed.
QString NameForType(const QComboBox* types, const QString& name);

}  // namespace kova::projects
