/*
 * Builds the common frame of the year-end dialogs: a header band on top, a vertical layout that
 * derived constructors fill below it, and a centred button row at the foot.
 */
#include "app/yearend/TYearEndDialog.h"

#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"

#include <QVBoxLayout>

namespace yearend {

TYearEndDialog::TYearEndDialog(QWidget* owner, const QString& title)
    : QDialog(owner), title_(title), layout_(new QVBoxLayout(this))
{
    BorvikaHeader1 = new TBorvikaHeader(this);
    layout_->addWidget(BorvikaHeader1);
}

void TYearEndDialog::AddProcessButtons(TBtnFeldolg*& run, TBtnPardon*& cancel, std::function<void()> process)
{
    run = new TBtnFeldolg(this);
    run->setObjectName(QStringLiteral("BtnFeldolg1"));
    cancel = new TBtnPardon(this);
    cancel->setObjectName(QStringLiteral("BtnPardon1"));
    layout_->addLayout(CentredButtonRow({run, cancel}));
    // The dialog is the connection's context object, so process can no longer fire once the dialog
    // is destroyed.
    connect(run, &QPushButton::clicked, this, std::move(process));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TYearEndDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    BorvikaHeader1->SetTitle(title_);
}

} // namespace yearend
