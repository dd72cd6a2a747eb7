/*
 * Builds a dialog of two buttons, each of which stores its answer in TransferOnly before
 * accepting, so the flag is ready when the dialog closes. Closing it another way leaves the flag
 * unchanged, which is false if neither button was pressed before.
 */
#include "app/voucherentry/TFrmFizmoElo.h"

#include "base/controls/FormPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmFizmoElo::TFrmFizmoElo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmFizmoElo"));
    setWindowTitle(QStringLiteral("Fizetés módja"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("A számla kiegyenlítésének módja:"), this));
    BtnKeszpenz = new QPushButton(QStringLiteral("&Készpénz és készpénz helyettesítő eszközökkel"), this);
    BtnUtalas = new QPushButton(QStringLiteral("&Csak utalással"), this);
    layout->addWidget(BtnKeszpenz);
    layout->addWidget(BtnUtalas);
    connect(BtnKeszpenz, &QPushButton::clicked, this, [this] {
        TransferOnly = false;
        accept();
    });
    connect(BtnUtalas, &QPushButton::clicked, this, [this] {
        TransferOnly = true;
        accept();
    });
    CentreForm(this);
}
