/*
 * Offers one spin box per panel, started at the panel's present width, and writes the values back
 * in accept alone, so leaving by the other button changes nothing. The labels are borrowed and
 * must outlive the dialog.
 */
#include "app/picklists/partners/StatSize.h"

#include "base/controls/TXButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TStatSize::TStatSize(QWidget* owner, const std::array<QLabel*, 2>& panels, const std::array<QString, 2>& captions)
    : QDialog(owner), panels_(panels)
{
    setObjectName(QStringLiteral("StatSize"));
    setWindowTitle(QStringLiteral("Státusz sor méretezése"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (size_t i = 0; i < panels_.size(); ++i) {
        Widths[i] = new QSpinBox(this);
        Widths[i]->setRange(0, 2000);
        // The range has to be set first, as the spin box clamps to it: a panel 2400 wide opens as
        // 2000 and gets 2000 on OK.
        Widths[i]->setValue(panels_[i]->width());
        form->addRow(captions[i], Widths[i]);
    }
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new TBtnRendben(this);
    auto* cancel = new TBtnPardon(this);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QAbstractButton::clicked, this, &TStatSize::accept);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TStatSize::accept()
{
    for (size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setFixedWidth(Widths[i]->value());
    QDialog::accept();
}
