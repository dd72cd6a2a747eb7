/*
 * Builds a modal question with three buttons and keeps the answer in choice_, which the caller
 * reads through Choice() once the dialog has closed.
 */
#include "app/masterdata/assortments/TfrmSortimentAOC.h"

#include "base/controls/TXButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmSortimentAOC::TfrmSortimentAOC(QWidget* owner, const QString& code) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSortimentAOC"));
    setWindowTitle(QStringLiteral("Szortiment"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Az alábbi szortimenthez több cikk is kapcsolódik: ") + code, this));
    layout->addWidget(new QLabel(
        QStringLiteral("Töli az összes alá besoroltat, vagy csak a kijelölt szortiment kapcsolatot szüntet meg?"), this));
    auto* buttons = new QHBoxLayout;
    BtnMindet = new TBtnRendben(this);
    BtnMindet->setText(QStringLiteral("&Mindet"));
    BtnKijeloltet = new TBtnRendben(this);
    BtnKijeloltet->setText(QStringLiteral("&Kijelöltet"));
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnMindet, BtnKijeloltet, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // choice_ is set before accept() closes the dialog. Only this button and the next one set it,
    // so BtnPardon, Esc and the window's close button leave it at Nothing, which the caller takes
    // as "change nothing".
    connect(BtnMindet, &QAbstractButton::clicked, this, [this] {
        choice_ = All;
        accept();
    });
    connect(BtnKijeloltet, &QAbstractButton::clicked, this, [this] {
        choice_ = Selected;
        accept();
    });
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
}
