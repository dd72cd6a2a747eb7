// "Szortiment": the question when a member with members of its own is
// removed from its assortment: all below it ("&Mindet"), only its own link
// ("&Kijelöltet"), or nothing ("&Pardon").
#pragma once

#include <QDialog>

class TXButton;

class TfrmSortimentAOC : public QDialog {
    Q_OBJECT
public:
    enum TChoice { Nothing = 0, All = 1, Selected = 2 };

    TfrmSortimentAOC(QWidget* owner, const QString& code);

    TXButton* BtnMindet = nullptr;
    TXButton* BtnKijeloltet = nullptr;
    TXButton* BtnPardon = nullptr;
    TChoice Choice() const { return choice_; }

private:
    TChoice choice_ = Nothing;
};
