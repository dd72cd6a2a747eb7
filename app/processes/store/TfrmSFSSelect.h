// "Csatolt álomány típusa": whether a new attachment is an existing file or
// a new store.
#pragma once

#include <QDialog>

class QRadioButton;
class TXButton;

namespace processes {

class TfrmSFSSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSFSSelect(QWidget* owner = nullptr);
    ~TfrmSFSSelect() override;

    // 0: an existing file, 1: a new store; -1 when cancelled.
    int Execute();

    QRadioButton* RbFile;
    QRadioButton* RbStore;
    TXButton* BtnRendben;
    TXButton* BtnPardon;
};

} // namespace processes
