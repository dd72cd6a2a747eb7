/*
 * Stacks the header above the process bar in a separate top-level window; the closing stretch
 * takes the spare height, so both stay at the top.
 */
#include "app/menu/TFrmCF.h"

#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"

#include <QVBoxLayout>

TFrmCF::TFrmCF(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FrmCF"));
    setWindowTitle(QStringLiteral("FrmCF"));
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    ProcessBar = new TProcessBar(this);
    layout->addWidget(Header);
    layout->addWidget(ProcessBar);
    layout->addStretch();
}
