// The variables list: every user-defined field of every table by its
// three-character code, so that a code can be put into a formula. A code
// defined in several tables shows once, the first in code order.
#pragma once

#include <QByteArray>
#include <QDialog>

class TTopFile;
class TXButton;
class TXListView;

class TVarLis : public QDialog {
    Q_OBJECT
public:
    // fieldDefs: FIELDEF of the data folder; nullptr opens it for the
    // filling only.
    explicit TVarLis(QWidget* owner, TTopFile* fieldDefs = nullptr);

    TXListView* Lista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    bool Chosen = false;

    // The selected row's field code (3 characters), empty without one.
    QString ChosenCode() const;

    void BtnRendben1Click();
    void BtnPardon1Click();

private:
    void Fill(TTopFile& fieldDefs);
};
