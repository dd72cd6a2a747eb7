/*
 * Replaces the owner's set of voucher keys once a search by job number or by mask returns, both
 * entry points forcing byMask on a copy of the choice before the shared loader runs it behind a
 * progress dialog.
 */
#include "app/ledger/jobs/TMMLoader.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ledger::jobs {

TMMLoader::TMMLoader(QWidget* owner, TTopMan& man, std::set<TVoucherKey>& bizMem)
    : QDialog(owner), man_(man), bizMem_(bizMem)
{
    setObjectName(QStringLiteral("MMLoader"));
    setWindowTitle(QStringLiteral("Bizonylatok keresése"));
    auto* layout = new QVBoxLayout(this);
    Header = new QLabel(this);
    Header->setObjectName(QStringLiteral("Header"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    layout->addWidget(Header);
    layout->addWidget(ProgressBar);
    resize(360, 90);
}

void TMMLoader::MuszamBizLoad1(const TJobChoice& choice)
{
    TJobChoice one = choice;
    one.byMask = false;
    Load(one);
}

void TMMLoader::MuszamBizLoad2(const TJobChoice& choice)
{
    TJobChoice mask = choice;
    mask.byMask = true;
    Load(mask);
}

void TMMLoader::Load(const TJobChoice& choice)
{
    Header->setText(QString::fromLatin1(choice.code).trimmed());
    ProgressBar->setValue(0);
    if (parentWidget() && parentWidget()->isVisible())
        show();
    bizMem_ = LoadJobVouchers(man_, choice, [this](int done, int total) {
        // A maximum of 0 would turn the bar into a busy indicator, so a total of 0 gives a range
        // up to 1.
        ProgressBar->setMaximum(std::max(total, 1));
        ProgressBar->setValue(std::min(done, std::max(total, 1)));
        // Repaints the dialog during the search while user input waits, so no click starts a
        // second load.
        if (isVisible())
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    hide();
}

} // namespace ledger::jobs
