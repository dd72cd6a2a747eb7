// "Bizonylat válogatás": the vouchers a collector may take (valid vouchers
// of the current year in no collector), several chosen at once.
#pragma once

#include <QDialog>
#include <QStringList>

class QTreeWidget;
class TXButton;

class TBizValogatas : public QDialog {
    Q_OBJECT
public:
    explicit TBizValogatas(QWidget* owner);

    // The identifiers of the chosen vouchers.
    QStringList Chosen() const;

    QTreeWidget* Bizonylatok = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
};
