// "CITIBANK": the CitiBank parameters of the transfer window, the date format
// and the ten pairs of a CitiBank identifier and a GIRO number.
#pragma once

#include "app/banking/transfers/rules/CitiParameters.h"

#include <QDialog>

#include <array>

class QLineEdit;
class TXButton;

namespace transfers {

class TCitiForm : public QDialog {
    Q_OBJECT
public:
    explicit TCitiForm(QWidget* owner);

    QLineEdit* datumformatum = nullptr;  // "Dátum formátum:"
    std::array<QLineEdit*, CitiParameters::kPairs> citi{};
    std::array<QLineEdit*, CitiParameters::kPairs> giro{};
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void SetParameters(const CitiParameters& parameters);
    CitiParameters Parameters() const;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the stored parameters (empty fields before the first) and stores
// them on "&Rendben"; true then.
bool EditCitiParameters(QWidget* owner);

} // namespace transfers
