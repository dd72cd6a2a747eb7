// The value panel of the process-box setting (kind 21): a user or group, a
// process box and the boxes excluded, stored as "user;box;excluded;...".
// The box and the excluded boxes are taken from the process manager's
// selection mode; the remove button drops the ticked excluded boxes.
#pragma once

#include <QGroupBox>

#include <functional>

class QListWidget;
class TSuperIO;
class TTopFile;
class TXButton;

class TParamBoxPanel : public QGroupBox {
public:
    explicit TParamBoxPanel(QWidget* parent);

    // The company's PROFEJ, asked for when a box is named or chosen.
    std::function<TTopFile*()> ProcessFile;

    // Shows the stored value: the user's logon name, the box's name, one
    // ticked-off item "id-name" per excluded box.
    void Show(const QString& value);
    QString Value() const;

    TSuperIO* SioUserName;
    TXButton* BtnUser;
    TSuperIO* SioPrmDoboz;
    TXButton* BtnDoboz;
    QListWidget* CbDobozok;
    TXButton* BtnAdd;
    TXButton* BtnRemove;
    TXButton* BtnSave;

private:
    void PickUser();
    void PickBox();
    void AddBoxes();
    void RemoveTicked();
    QString BoxName(int number) const;
    void AddExcluded(int number, const QString& name);
};
