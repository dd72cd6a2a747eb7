// "Gyártósor": the name and the capacity of a production line.
#pragma once

#include <QDialog>
#include <QString>

class TSuperIO;
class TXButton;

class TfrmGyartosor03 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGyartosor03(QWidget* owner);
    ~TfrmGyartosor03() override;

    // "&Rendben" only with a name and a capacity above 0.
    void UpdateOk();

    TSuperIO* ioMegnevezes = nullptr;
    TSuperIO* ioKapacitas = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;
};

// Shows the line dialog over the name and capacity; true with the trimmed
// name and the capacity on "&Rendben".
bool EditLineDialog(QWidget* owner, QString& name, double& capacity);
