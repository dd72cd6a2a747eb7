/*
 * Keeps a home and a foreign amount tied by a fixed rate. SetAmounts derives the rate once from
 * the two starting amounts; after that an edit in either field recalculates the other, with
 * updating_ stopping the answer from coming back.
 */
#include "app/picklists/advances/TfrmDevizaCalc.h"

#include "base/controls/TXButton.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <QtGlobal>

namespace {

QDoubleSpinBox* AmountBox(QWidget* parent, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(2);
    // A value set outside 0 to 1e12 is moved to the nearer limit, and values are rounded to two
    // decimals.
    box->setRange(0, 1e12);
    box->setGroupSeparatorShown(true);
    return box;
}

} // namespace

TfrmDevizaCalc::TfrmDevizaCalc(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDevizaCalc"));
    setWindowTitle(QStringLiteral("Előleg megbontás"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edFt = AmountBox(this, QStringLiteral("edFt"));
    edDeviza = AmountBox(this, QStringLiteral("edDeviza"));
    lbArfolyam = new QLabel(this);
    lbArfolyam->setObjectName(QStringLiteral("lbArfolyam"));
    form->addRow(QStringLiteral("Ft:"), edFt);
    form->addRow(QStringLiteral("Deviza:"), edDeviza);
    form->addRow(QStringLiteral("Árfolyam:"), lbArfolyam);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    BtnRendben->setDefault(true);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(edFt, &QDoubleSpinBox::valueChanged, this, &TfrmDevizaCalc::HomeChanged);
    connect(edDeviza, &QDoubleSpinBox::valueChanged, this, &TfrmDevizaCalc::ForeignChanged);
}

void TfrmDevizaCalc::SetAmounts(double home, double foreign)
{
    // 40000 Ft against 100 foreign units gives 400. Without a foreign amount the rate is 0, which
    // both handlers take as "not tied" and which keeps them from dividing by zero.
    rate_ = foreign != 0 ? home / foreign : 0;
    // Both fields are filled under the flag; otherwise setting the first would already overwrite
    // the second.
    updating_ = true;
    edFt->setValue(home);
    edDeviza->setValue(foreign);
    updating_ = false;
    edDeviza->setEnabled(rate_ != 0);
    // Four decimals are for display only; the handlers calculate with the unrounded rate.
    lbArfolyam->setText(rate_ != 0 ? QString::number(rate_, 'f', 4) : QString());
}

double TfrmDevizaCalc::HomeAmount() const { return edFt->value(); }

double TfrmDevizaCalc::ForeignAmount() const { return edDeviza->value(); }

void TfrmDevizaCalc::HomeChanged(double value)
{
    if (updating_ || rate_ == 0)
        return;
    // The flag protects what the user types. At a rate of 390, typing 1000 Ft sets the foreign
    // field to 2.56; without the flag that change would come back as 2.56 * 390 and turn the 1000
    // into 998.40.
    updating_ = true;
    edDeviza->setValue(value / rate_);
    updating_ = false;
}

void TfrmDevizaCalc::ForeignChanged(double value)
{
    if (updating_ || rate_ == 0)
        return;
    // The same guard in the other direction: at 400, typing 25 foreign units sets 10000 Ft, and
    // that change is not divided back.
    updating_ = true;
    edFt->setValue(value * rate_);
    updating_ = false;
}
