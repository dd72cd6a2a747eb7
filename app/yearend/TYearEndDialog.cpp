#include "app/yearend/TYearEndDialog.h"

#include "base/containers/TBorvikaHeader.h"

#include <QVBoxLayout>

namespace yearend {

TYearEndDialog::TYearEndDialog(QWidget* owner, const QString& title)
    : QDialog(owner), title_(title), layout_(new QVBoxLayout(this))
{
    BorvikaHeader1 = new TBorvikaHeader(this);
    layout_->addWidget(BorvikaHeader1);
}

void TYearEndDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    BorvikaHeader1->SetTitle(title_);
}

} // namespace yearend
