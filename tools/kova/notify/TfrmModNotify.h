// "Értesítés módosítása": one notification's user and actions, for the
// place the captions name. Made per call and released after it.
#pragma once

#include "tools/kova/common/KovaWindows.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::notify {

class TNotifyActionBoxes;

class TfrmModNotify : public QDialog {
    Q_OBJECT
public:
    TfrmModNotify(common::TKovaCom& com, QWidget* owner);

    // Modal on the request; true on OK with the user (when selectable) and
    // the actions in it.
    static bool Execute(common::TKovaCom& com, common::TKovaNotifyRequest& request);

    TNotifyActionBoxes* Actions() const { return actions_; }

private:
    void Load(const common::TKovaNotifyRequest& request);
    void UpdateOk();
    void OkClicked();

    common::TKovaCom& com_;
    QLabel* lbProject_;
    QLabel* lbArea_;
    QLabel* lbReport_;
    QComboBox* cbUser_;
    TNotifyActionBoxes* actions_;
    QPushButton* btnOk_;
};

}  // namespace kova::notify
