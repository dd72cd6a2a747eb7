// "Új iktatókönyv létrehozása": the voucher types whose registry books of
// the year are to be made, ticked in a list of the fifteen types.
#pragma once

#include <QDialog>

#include <vector>

class QPlainTextEdit;
class TBizTipBox;
class TBtnPardon;
class TBtnRendben;

namespace processes {

class TPrmNewIktatForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrmNewIktatForm(QWidget* owner);

    // The ticked voucher types in type order.
    std::vector<int> TickedTypes() const;

    TBizTipBox* BizTipBox1 = nullptr;
    QPlainTextEdit* Note = nullptr;
    TBtnRendben* BtnRendben = nullptr;
    TBtnPardon* BtnPardon = nullptr;
};

} // namespace processes
