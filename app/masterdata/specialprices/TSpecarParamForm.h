// "Egyedi árak karbantartása" (ERT01): the order of the special-price grid
// (by code or by name) and whether it lists every sellable article or only
// those with special prices; "&Rendben" opens the grid over the dialog's
// SPECAR and CTORZS files.
#pragma once

#include <QDialog>

#include <memory>

class TRadioGroup;
class TSpecarForm;
class TTopMan;
class TXButton;

class TSpecarParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TSpecarParamForm(QWidget* owner);
    ~TSpecarParamForm() override;

    TRadioGroup* Sorrend = nullptr;
    TRadioGroup* Tulajdonsag = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // Shows the grid modally.
    void BtnRendbenClick();

private:
    std::unique_ptr<TTopMan> man_;
};

QWidget* CreateSpecarParamForm(QWidget* owner);
