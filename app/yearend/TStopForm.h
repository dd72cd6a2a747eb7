// "!!!!": the confirmation before the new year's files are laid down again
// over a new year that has vouchers. It closes with OK only when the word
// the message names is typed exactly.
#pragma once

#include <QDialog>

class QLabel;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

namespace yearend {

class TStopForm : public QDialog {
    Q_OBJECT
public:
    explicit TStopForm(QWidget* owner);

    QLabel* Text;
    TSuperIO* YesIO;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    const QString& Word() const { return word_; }
    void BtnRendbenClick();

private:
    QString word_;
};

} // namespace yearend
