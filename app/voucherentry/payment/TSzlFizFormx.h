// The payment instruments of a new customer invoice or cash receipt at the
// counter: the cash handed over with its change, and the split of the amount
// over the instruments of the company's FIZESZK parameter file. The voucher
// header window takes the payment mode of row 1 and, after the save, makes a
// settlement voucher for each further row whose instrument names a type.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;
class TXButton;

class TSzlFizFormx : public QDialog {
    Q_OBJECT
public:
    // One FIZESZK line: name / settlement type / movement code / payment mode.
    struct TParaminiData {
        QString name;
        int btip = 0;
        uint16_t kod = 0;
        uint8_t fizmo = 0;
    };
    // One grid row after a confirmation.
    struct TLine {
        QString name;
        double amount = 0;  // read as the dialog sums it
        const TParaminiData* instrument = nullptr;  // null for a name not listed
    };

    explicit TSzlFizFormx(QWidget* owner = nullptr);

    // Shows the dialog for the amount; true when the user confirmed.
    bool Execute(QWidget* owner, uint8_t btip, double amount);
    // The data rows of the grid, from row 1 on (rows without a name skipped).
    std::vector<TLine> Lines() const;
    const std::vector<TParaminiData>& Instruments() const { return instruments_; }

    QLabel* lBrutto = nullptr;
    QLineEdit* sioKp = nullptr;
    QLabel* lVissza = nullptr;
    QTableWidget* sgFiz = nullptr;
    QLabel* lElter = nullptr;
    TXButton* BtnRendben1 = nullptr;
    TXButton* BtnPardon1 = nullptr;

    // Cash handed over less the amount, as money text.
    void sioKpExit();
    // The difference of the amount and the rows; Rendben only at zero.
    void sgFizCellExit();

private:
    void FormCreate();
    void AddRow(const QString& name, const QString& amount);
    // The last row filled: an empty one follows for the next instrument.
    void KeepEmptyLastRow();

    std::vector<TParaminiData> instruments_;
    double amount_ = 0;
    bool confirmed_ = false;
};
