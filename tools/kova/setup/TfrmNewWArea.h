// "Új terület" of the project wizard: an area the wizard makes later, with
// its name, type, contact and description. "&Ok" while the name is given
// and a contact chosen; a type chosen names an unnamed area, or one that
// bears a type's name, after itself.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

// An area of the wizard's list (and of the default-area file).
struct TDefaultAreaRecord {
    QString Name;
    int TypeID = -1;
    QString TypeName;
    int ResponsibleID = -1;
    QString ResponsibleName;
    QString Notes;
};

class TfrmNewWArea : public QDialog {
    Q_OBJECT
public:
    TfrmNewWArea(common::TKovaCom& com, QWidget* parent);
    ~TfrmNewWArea() override;

    // The lists read again, the fields set from the area.
    void Load(const TDefaultAreaRecord& area);
    TDefaultAreaRecord Area() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TypeChosen();
    void UpdateOk();

    common::TKovaCom& com_;
    QLineEdit* edName_;
    QComboBox* cbType_;
    QComboBox* cbContact_;
    QPlainTextEdit* mmNotes_;
    QPushButton* btnOk_;
};

// The one dialog on a new area (the responsible preset) or on the area's
// values; true on OK with the area out.
bool ExecuteNewWorkArea(common::TKovaCom& com, TDefaultAreaRecord& area);
bool EditWorkArea(common::TKovaCom& com, TDefaultAreaRecord& area);

}  // namespace kova::setup
