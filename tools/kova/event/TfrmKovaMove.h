// "Áthelyezés": the new place (project and area) and type of an event being
// moved. It only collects the choice; TKovaCom::MoveReport moves.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
struct TKovaMoveRequest;
} // namespace kova::common

namespace kova::event {

class TfrmKovaMove : public QDialog {
    Q_OBJECT
public:
    TfrmKovaMove(common::TKovaCom& com, QWidget* owner);
    ~TfrmKovaMove() override;

    // The area's project and name on the line; an area that cannot be read
    // leaves no place (empty line, area -1). Then RefreshTypes.
    void SetArea(int areaId);
    // The types the area's type allows ("(Nincs)" only without an area),
    // the selected one kept when it is still there, else the first.
    void RefreshTypes();
    void SelectType(int typeId);
    int SelectedType() const;
    int ProjectID() const { return projectId_; }
    int AreaID() const { return areaId_; }
    void SetStartingType(int typeId) { startingType_ = typeId; }

    void accept() override;

private:
    void UpdateOk();

    common::TKovaCom& com_;
    int projectId_ = -1;
    int areaId_ = -1;
    int startingType_ = -1;
    QLineEdit* edLocation_ = nullptr;
    QComboBox* cbType_ = nullptr;
    QPushButton* btnOk_ = nullptr;
};

// The dialog on the request's area and type; on OK the chosen project,
// area and type go into the request.
bool ShowMoveDialog(common::TKovaCom& com, common::TKovaMoveRequest& request);

} // namespace kova::event
