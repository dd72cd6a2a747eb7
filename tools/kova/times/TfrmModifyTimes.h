// "Munkaidők módosítása": the versions of one event, newest first; the
// current user corrects the minutes of the versions he made, each stored at
// once.
#pragma once

#include <QDialog>

#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::times {

class TfrmModifyTimes : public QDialog {
    Q_OBJECT
public:
    // An unknown event raises and nothing is shown.
    TfrmModifyTimes(kova::common::TKovaCom& com, int reportId, QWidget* owner);
    ~TfrmModifyTimes() override;

private:
    struct TVersionTime {
        int VersionID = -1;
        int UserID = -1;
        int Minutes = 0;
    };

    void ShowSelected();
    void Modify();
    const TVersionTime* Selected() const;

    kova::common::TKovaCom& com_;
    int reportId_;
    QTreeWidget* lv_;
    QLineEdit* edTime_;
    QPushButton* btnModify_;
    std::vector<TVersionTime> versions_;
};

void ExecuteModifyTimes(kova::common::TKovaCom& com, int reportId);

}  // namespace kova::times
