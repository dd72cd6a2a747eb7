/*
 * Asks for a job-number code and a name, and leaves both in its public fields for the caller to
 * read after it is accepted. It checks nothing itself, so a blank code is the caller's concern.
 */
#include "app/ledger/jobs/TMuszamDialog.h"

#include "app/frames/listings/ListingField.h"
#include "base/controls/TSuperIO.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ledger::jobs {

TMuszamDialog::TMuszamDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("MuszamDialog"));
    setWindowTitle(QStringLiteral("Munkaszámok"));
    auto* layout = new QVBoxLayout(this);
    Muszam = MakeListingField(this, "Muszam", QStringLiteral("Munkaszám:"), 12, false, 90);
    Nev = MakeListingField(this, "Nev", QStringLiteral("Megnevezés:"), 40, false, 90);
    BtnRendben = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->setDefault(true);
    // A code field asks for no width of its own.
    Muszam->setMinimumWidth(240);
    Nev->setMinimumWidth(420);
    layout->addWidget(Muszam);
    layout->addWidget(Nev);
    layout->addWidget(BtnRendben, 0, Qt::AlignRight);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
}

void TMuszamDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring waits for the show event, when the dialog has its final size. An 800x600 owner at
    // 100,100 has its centre at 499,399; a 440x140 dialog has its own at 219,69, so it moves to
    // 280,330.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    Muszam->setFocus();
}

} // namespace ledger::jobs
