// "Kompenzálások nyomtatása": the compensations made under every mark of
// `kompjel`, and "Nyomtat", the compensation letter ("Kompenzáló levél") of
// the selected one on a sheet.
#pragma once

#include "app/banking/clearing/rules/CompensationLetter.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class TF1Form;
class TTopMan;

namespace clearing {

class TKompPrint : public QDialog {
    Q_OBJECT
public:
    // Shares the compensation window's table manager.
    TKompPrint(QWidget* owner, TTopMan& man);

    QTreeWidget* XLV = nullptr; // "Kompenzálás", "Dátum", "Partner", "Partner neve", "Bizonylatok"
    QPushButton* BtnNyomtat = nullptr;
    QPushButton* BtnPardon = nullptr;

    // The letter of the selected compensation, shown; null without a selection.
    TF1Form* Print();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TTopMan& man_;
    std::vector<TCompensationEntry> entries_;
};

} // namespace clearing
