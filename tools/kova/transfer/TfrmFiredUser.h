// "Események átruházása": a leaving user's events, areas and projects
// handed over to another user by TFiredThread under the progress window.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kova {
class TfrmKovaThread;
}

namespace kova::common {
class TKovaCom;
}

namespace kova::transfer {

class TfrmFiredUser : public QDialog {
    Q_OBJECT
public:
    TfrmFiredUser(common::TKovaCom& com, QWidget* owner);

    // The dialog over the service object's window; true once a hand-over
    // was committed.
    static bool ShowUserTransfer(common::TKovaCom& com);

    QComboBox* cbOldUser;
    QComboBox* cbNewUser;
    QPushButton* btnProcess;
    QPushButton* btnExit;
    kova::TfrmKovaThread* Progress;

private:
    void Setup();
    void UpdateProcess();
    void ProcessClick();

    common::TKovaCom& com_;
};

}  // namespace kova::transfer
