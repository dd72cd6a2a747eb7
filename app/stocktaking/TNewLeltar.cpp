/*
 * Asks for the date and number of a new stock-taking, suggesting today and the next number. The
 * confirming button accepts only a number without sheets. ChosenDate and ChosenNumber take the
 * answer straight from the controls, so the dialog object still has to exist when they are called.
 */
#include "app/stocktaking/TNewLeltar.h"

#include "app/frames/listings/ListingField.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace stocktaking {

TNewLeltar::TNewLeltar(QWidget* owner, TTopFile& counts) : QDialog(owner), counts_(counts)
{
    setObjectName(QStringLiteral("NewLeltar"));
    setWindowTitle(QStringLiteral("Uj leltár"));
    auto* layout = new QVBoxLayout(this);
    Datum = MakeListingField(this, "Datum", QStringLiteral("Leltár dátum:"), 10, true);
    Datum->SetDate(TPrfStdDates::Today);
    // The buttons' row alone would leave the date a sliver of its width.
    Datum->setMinimumWidth(Datum->CaptionWidth() + Datum->EditWidth() + 8);
    layout->addWidget(Datum);
    auto* numberRow = new QHBoxLayout;
    auto* numberLabel = new QLabel(QStringLiteral("Leltár szám:"), this);
    numberLabel->setMinimumWidth(130);
    SpinEdit = new QSpinBox(this);
    SpinEdit->setObjectName(QStringLiteral("SpinEdit"));
    // The range goes in before the value: a spin box starts with an upper limit of 99 and would
    // cut a suggested 150 down to it.
    SpinEdit->setRange(1, kHighestStockTaking);
    SpinEdit->setValue(NextStockTakingNumber(counts_));
    numberLabel->setBuddy(SpinEdit);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(SpinEdit);
    numberRow->addStretch();
    layout->addLayout(numberRow);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

Date3 TNewLeltar::ChosenDate() const
{
    return Datum->GetDate3();
}

int TNewLeltar::ChosenNumber() const
{
    return SpinEdit->value();
}

// The number is looked up at the click, since the user can change the suggestion made in the
// constructor.
void TNewLeltar::BtnRendbenClick()
{
    // A number that has sheets already keeps the dialog open.
    if (!StockTakingExists(counts_, ChosenNumber()))
        accept();
}

} // namespace stocktaking
