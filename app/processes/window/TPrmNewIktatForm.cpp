/*
 * A dialog that lists the voucher types with check boxes next to a short instruction and closes
 * through its accept or reject button. It creates nothing itself: the caller runs it and then
 * reads the choice with TickedTypes.
 */
#include "app/processes/window/TPrmNewIktatForm.h"

#include "app/picklists/common/TBorvikaSIO.h"
#include "base/controls/TXButton.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace processes {

TPrmNewIktatForm::TPrmNewIktatForm(QWidget* owner)
    : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("PrmNewIktatForm"));
    setWindowTitle(QStringLiteral("Új iktatókönyv létrehozása"));
    BizTipBox1 = new TBizTipBox(this);
    BizTipBox1->setObjectName(QStringLiteral("BizTipBox1"));
    Note = new QPlainTextEdit(this);
    Note->setObjectName(QStringLiteral("Note"));
    Note->setReadOnly(true);
    Note->setFrameShape(QFrame::NoFrame);
    Note->setPlainText(QStringLiteral("Válassza ki azokat a bizonylat \ntípusokat, amelyeket \nautomatikusan iktatni kíván."));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(Note, 1);
    side->addWidget(BtnRendben);
    side->addWidget(BtnPardon);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BizTipBox1, 3);
    layout->addLayout(side, 2);
    // The size must be set before the move, which subtracts half of it from the screen's centre.
    // With a free area of 1920 x 1040 at the origin, the 540 x 330 window goes to 959 - 269 = 690
    // and 519 - 164 = 355.
    resize(540, 330);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The row number serves as the type number, so the list must keep its rows in type order. Ticks in
// rows 0 and 3 give {0, 3}, no ticks an empty vector. The dialog's result is not considered here.
std::vector<int> TPrmNewIktatForm::TickedTypes() const
{
    std::vector<int> types;
    for (int row = 0; row < BizTipBox1->count(); ++row)
        if (BizTipBox1->item(row)->checkState() == Qt::Checked)
            types.push_back(row);
    return types;
}

} // namespace processes
