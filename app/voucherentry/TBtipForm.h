// "Bizonylattípusok": the modal choice of the voucher type a new voucher of
// an empty voucher header window gets. The caller copies its parameter set
// into ParamSet (its list level decides between the full and the short
// list), sets VoucherType to its current type, and after an OK reads the
// chosen type from VoucherType.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class TXButton;

class TBtipForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kParamSetSize = 267;
    static constexpr int kListLevelOffset = 63;

    explicit TBtipForm(QWidget* owner = nullptr);

    std::array<uint8_t, kParamSetSize> ParamSet{};
    uint8_t VoucherType = 0;

    // The items as shown, each with the type it stands for.
    struct TItem {
        QRadioButton* Button;
        uint8_t Type;
    };
    const std::vector<TItem>& Items() const { return items_; }

    QGroupBox* BtipRadio = nullptr;
    TXButton* BtnRendben1 = nullptr;
    TXButton* BtnPardon1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BtnRendben1Click();
    void FillItems(const std::vector<uint8_t>& types);
    void SetAccelerators();

    QButtonGroup* group_ = nullptr;
    std::vector<TItem> items_;
};
