/*
 * Shows two labels above a percent bar in an application-modal window, which its owner fills in
 * step by step.
 */
#include "tools/kbas/download/TfrmBar.h"

#include "base/containers/TProcessBar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kbas {

// Qt::Dialog makes this a window of its own; with a parent alone it would be drawn inside the
// owner.
TfrmBar::TfrmBar(QWidget* owner) : QWidget(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmBar"));
    setWindowTitle(QStringLiteral("Ismerettár"));
    setWindowModality(Qt::ApplicationModal);
    lbCaption = new QLabel(this);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    lbValue = new QLabel(this);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    Bar = new TProcessBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->SetStepping(false);
    Bar->SetMax(100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbCaption);
    layout->addWidget(lbValue);
    layout->addWidget(Bar);
    resize(320, sizeHint().height());
}

void TfrmBar::SetCaption(const QString& text)
{
    lbCaption->setText(text);
    lbCaption->repaint();
}

void TfrmBar::SetValue(const QString& text)
{
    lbValue->setText(text);
    lbValue->repaint();
}

void TfrmBar::SetProgress(int done, int total)
{
    // Multiplied in 64 bits: 30000000 of 40000000 gives 3000000000, too large for an int, before
    // the division makes it 75. A total of 0 shows an empty bar.
    Bar->SetPosition(total > 0 ? qint64(done) * 100 / total : 0);
}

} // namespace kbas
