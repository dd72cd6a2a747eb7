/*
 * Shows one radio button per bank event and hands back the event whose button is checked. Load
 * fills the event list and the button list in step, and Chosen uses a button's position to find
 * its event. Until Load has run, both lists are empty and Chosen returns a default event.
 */
#include "app/banking/statements/TBankSelect.h"

#include "base/controls/TXButton.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

TBankSelect::TBankSelect(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BankSelect"));
    setWindowTitle(QStringLiteral("BankSelect"));
    auto* layout = new QVBoxLayout(this);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setMinimumSize(320, 200);
    layout->addWidget(ScrollBox);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TBankSelect::Load()
{
    events_ = banking::LoadBankEvents();
    // The old buttons belong to the old box, which setWidget deletes below, so their pointers are
    // dropped first.
    buttons_.clear();
    auto* box = new QWidget;
    // The box's own width: its viewport has none before the first show.
    const int width = ScrollBox->minimumWidth() - 2 * ScrollBox->frameWidth() - 10;
    for (qsizetype n = 0; n < events_.size(); ++n) {
        // The buttons share box as parent, which makes Qt keep them mutually exclusive.
        auto* button = new QRadioButton(events_[n].caption, box);
        button->setObjectName(QStringLiteral("Esemeny%1").arg(n + 1));
        button->setGeometry(4, 10 + int(n) * 20, width, 18);
        buttons_ << button;
    }
    // With three events the last button starts at 50 and ends at 68, inside a height of 20 + 3 *
    // 20 = 80.
    box->setMinimumSize(width + 10, 20 + int(events_.size()) * 20);
    ScrollBox->setWidget(box);
    if (!buttons_.isEmpty())
        buttons_.first()->setChecked(true);
}

banking::TBankEvent TBankSelect::Chosen() const
{
    for (qsizetype n = 0; n < buttons_.size(); ++n)
        if (buttons_[n]->isChecked())
            return events_[n];
    return {};
}
